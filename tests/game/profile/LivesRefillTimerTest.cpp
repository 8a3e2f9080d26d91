#include "game/profile/LivesRefillTimer.h"

#include "game/profile/ProfileTestSupport.h"
#include "game/profile/RecordingAnalyticsListener.h"

#include "game/profile/Analytics.h"
#include "game/values/LevelId.h"

#include <gtest/gtest.h>

namespace
{
using ProfileTesting::kNow;

class LivesRefillTimerTest : public ProfileTesting::ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        GameplaySettings::LivesMaxValue = 5;
        GameplaySettings::LivesRefillTime = 1800;
    }

    LivesRefillTimer& timer = TheLivesRefillTimer();
};

TEST_F(LivesRefillTimerTest, FirstTickRefillsWholePeriodsAndCarriesTheRemainder)
{
    struct Case
    {
        int32_t lives;
        int64_t startedAgo;
        int32_t livesAfter;
        int64_t timeAfter;
    };
    const Case cases[] = {
        // Two periods and 400 s: two lives, the running period started 400 s ago.
        {2, 4000, 4, kNow - 400},
        // Exactly one period to the full purse: the timer stops.
        {4, 1800, 5, 0},
        // Closed for a day: capped at the maximum.
        {0, 86400, 5, 0},
        // Lives from other sources above the maximum stay; the timer stops.
        {7, 1800, 7, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lives);
        Settings::Money[2] = c.lives;
        TheStatistics().MoneyEarned[2] = 0;
        timer.Time = kNow - c.startedAgo;
        timer.Tick();
        EXPECT_EQ(Settings::Money[2], c.livesAfter);
        EXPECT_EQ(TheStatistics().MoneyEarned[2], std::max(0, c.livesAfter - c.lives));
        EXPECT_EQ(timer.Time, c.timeAfter);
        EXPECT_TRUE(SettingsSaved());
    }
}

TEST_F(LivesRefillTimerTest, NothingHappensBeforeAPeriodHasPassed)
{
    Settings::Money[2] = 3;
    timer.Time = kNow - 1799;
    timer.Tick();
    EXPECT_EQ(Settings::Money[2], 3);
    EXPECT_EQ(timer.Time, kNow - 1799);
    EXPECT_EQ(timer.Now, kNow);
    EXPECT_FALSE(SettingsSaved());

    // A stopped timer never refills.
    timer.Time = 0;
    Engine::TestClock::AdvanceMs(100000000);
    timer.Tick();
    EXPECT_EQ(Settings::Money[2], 3);
}

TEST_F(LivesRefillTimerTest, LivesComeBackForTheTimeTheGameWasClosed)
{
    PutSave("settings.txt", "Money={ 0, 0, 1 }\n<LivesRefillTimer>\n{\n   Time=" +
                                std::to_string(kNow - 3 * 1800 - 5) + "\n}\n");
    Settings::Load();
    timer.Tick();
    EXPECT_EQ(Settings::Money[2], 4);
    EXPECT_EQ(timer.Time, kNow - 5);
    EXPECT_NE(SavedText().find("Money={ 0, 0, 4, 0, 0, 0, 0 }"), std::string::npos);
}

TEST_F(LivesRefillTimerTest, SecondsUntilFull)
{
    timer.Now = kNow;
    Settings::Money[2] = 3;
    timer.Time = kNow - 1200;
    EXPECT_EQ(timer.SecondsToNextLife(), 600);
    EXPECT_EQ(timer.SecondsUntilFull(), 2400);

    // Full lives and a stopped timer: minus one period.
    Settings::Money[2] = 5;
    timer.Time = 0;
    EXPECT_EQ(timer.SecondsToNextLife(), 0);
    EXPECT_EQ(timer.SecondsUntilFull(), -1800);
}

} // namespace

namespace
{
// Every life the timer gives is reported as gained by the timer (reason 13), at the current
// level or, with none, the last open one.
TEST_F(LivesRefillTimerTest, EveryRefilledLifeIsReportedWithTheTimersReason)
{
    StatsTesting::RecordingAnalyticsListener listener;
    Analytics::Listeners().push_back(&listener);
    CurrentLevelId = LevelId{6, 0};
    Settings::Money[2] = 2;
    timer.Time = kNow - 4000;
    timer.Tick();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"ResourceGained 2 1 13 (6,0)",
                                                        "ResourceGained 2 1 13 (6,0)"}));
    Analytics::Listeners().clear();
    CurrentLevelId = LevelId{};
}
} // namespace
