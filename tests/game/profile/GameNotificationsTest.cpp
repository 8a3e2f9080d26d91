/*
 * Checks which calls GameNotifications makes on its platform layer, with a recorder in place of
 * the real one. The recorder keeps each call as a line of text, so a test compares the exact calls
 * and their order. The delay of the lives notice comes from shared state: the lives in
 * Settings::Money[2], the refill timer and the two lives settings.
 */
#include "game/profile/GameNotifications.h"

#include "game/profile/ProfileTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using ProfileTesting::kNow;

class GameNotificationsTest : public ProfileTesting::ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        notifications.Impl = std::make_unique<ProfileTesting::RecordingNotifications>();
        // Impl owns the recorder and this pointer only borrows it, so Impl must not be replaced
        // while a test still reads platform.
        platform = static_cast<ProfileTesting::RecordingNotifications*>(notifications.Impl.get());
        GameplaySettings::LivesMaxValue = 5;
        GameplaySettings::LivesRefillTime = 1800;
        // No test here ticks the timer, so its Now is set by hand.
        TheLivesRefillTimer().Now = kNow;
    }

    GameNotifications notifications;
    ProfileTesting::RecordingNotifications* platform = nullptr;
};

TEST_F(GameNotificationsTest, EnablingSchedulesThePingsAndTheLivesNotice)
{
    struct Case
    {
        int32_t lives;
        std::vector<std::string> scheduled;
    };
    const std::vector<Case> cases = {
        {5, {"schedule ping1 86400", "schedule ping2 172800"}},
        {4, {"schedule ping1 86400", "schedule ping2 172800", "schedule lives_full 100"}},
        {3, {"schedule ping1 86400", "schedule ping2 172800", "schedule lives_full 1900"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lives);
        platform->calls.clear();
        Settings::Money[2] = c.lives;
        // The period began 1700 s ago, so 100 s of its 1800 remain. With 4 lives the purse is full
        // in 100 s, with 3 in 100 + 1800 = 1900 s. At 5 lives the timer is stopped and no lives
        // notice is expected.
        TheLivesRefillTimer().Time = c.lives < 5 ? kNow - 1700 : 0;
        notifications.SetEnabled(true);
        std::vector<std::string> expected = {"listener", "callback"};
        expected.insert(expected.end(), c.scheduled.begin(), c.scheduled.end());
        EXPECT_EQ(platform->calls, expected);
    }
}

TEST_F(GameNotificationsTest, DisablingCancelsAllTwelveAndSchedulesNothing)
{
    notifications.SetEnabled(false);
    ASSERT_EQ(platform->calls.size(), 12u);
    EXPECT_EQ(platform->calls.front(), "cancel lives_full");
    EXPECT_EQ(platform->calls[3], "cancel outscored");
    EXPECT_EQ(platform->calls.back(), "cancel set_wildcard_ready");

    platform->calls.clear();
    notifications.Schedule(1, 60);
    EXPECT_TRUE(platform->calls.empty());
}

TEST_F(GameNotificationsTest, TextsReachThePlatformAsUtf8WithEscapesDecoded)
{
    // The doubled backslash puts the escape into the text as plain characters. Its eight hex
    // digits are the UTF-8 bytes F0 9F 98 80, while the real é becomes C3 A9.
    Engine::StringTable::Set("notify_ping2", u"Caf\u00e9 \\uF09F9880 waits");
    notifications.Enabled = true;
    notifications.Schedule(2, 5);
    // Index 12 is one past the twelve notifications, so only the ping2 call may be recorded.
    notifications.Schedule(12, 5);
    ASSERT_EQ(platform->bodies.size(), 1u);
    EXPECT_EQ(platform->bodies[0], "Caf\xC3\xA9 \xF0\x9F\x98\x80 waits");
    EXPECT_EQ(platform->calls, std::vector<std::string>{"schedule ping2 5"});
}

} // namespace
