/*
 * Checks how boosters are counted, unlocked, refilled over time, saved and reported. The slots
 * live in the static BoosterHost, and the gameplay lists give refill minutes and levels by booster
 * id. A typical test uses up a booster or sets its timer, moves the test clock, and calls
 * CheckTimers, which hands out what has become due. A second fixture adds loaded level packs,
 * because there the passed levels decide which timers may run.
 */
#include "game/profile/BoosterHost.h"

#include "game/profile/ProfileTestSupport.h"
#include "game/profile/RecordingAnalyticsListener.h"

#include "Engine/Desc/DescNode.h"
#include "game/map/LevelPack.h"
#include "game/map/LevelPacks.h"
#include "game/profile/Analytics.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace
{
using ProfileTesting::kNow;

// Starts each test with known gameplay lists and the clock already sampled. Ids 3 to 7 have a
// refill time and unlock at level 1; the rest hold 0 in both lists.
class BoosterHostTest : public ProfileTesting::ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        // Minutes by booster id: id 3 takes 10, id 5 takes 30 and id 7 takes 50.
        GameplaySettings::BoosterRefillTime = {0, 0, 0, 10, 20, 30, 40, 50, 0, 0, 0, 0, 0};
        GameplaySettings::BoosterUnlockLevel = {0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
        // The frame check samples the clock first.
        BoosterHost::CheckTimers();
    }

    // The long long factor keeps the multiplication out of int range problems for long spans.
    void AdvanceMinutes(int minutes) { Engine::TestClock::AdvanceMs(minutes * 60000LL); }

    // Dereferences the result at once, so it may only be given ids from 0 to 12.
    BoosterSlot& Slot(int id) { return *BoosterHost::Find(id); }
};

TEST_F(BoosterHostTest, UsingTheLastBoosterStartsOneRefill)
{
    BoosterHost::Add(5, 1);
    BoosterHost::Use(5);
    EXPECT_EQ(Slot(5).Count, 0);
    EXPECT_EQ(Slot(5).RefillTimer.Time, kNow);
    // Booster 5 refills in 30 minutes, which is 1800 seconds.
    EXPECT_EQ(BoosterHost::GetTimeLeft(5), 1800);

    AdvanceMinutes(15);
    BoosterHost::CheckTimers();
    EXPECT_EQ(BoosterHost::GetTimeLeft(5), 900);
    EXPECT_FLOAT_EQ(BoosterHost::GetTimeLeftFraction(5), 0.5f);
    // A check that refills nothing writes nothing.
    EXPECT_FALSE(SettingsSaved());

    // Closed for three periods: still one booster.
    AdvanceMinutes(90);
    // By now 105 minutes have passed, three and a half periods of 30, yet the count rises by one
    // and the timer stops.
    BoosterHost::CheckTimers();
    EXPECT_EQ(Slot(5).Count, 1);
    EXPECT_FALSE(Slot(5).RefillTimer.IsRunning());
    // The saved record holds the count, the received flag, the bought unlock and the timer's start
    // time, with 0 for a stopped timer.
    EXPECT_NE(SavedText().find("Booster5={ 1, 1, 0, 0 }"), std::string::npos);
}

TEST_F(BoosterHostTest, RefillsOfOneFrameAreSavedOnce)
{
    // Exactly 10 minutes ago, so booster 3 is due on the boundary itself. Booster 4 has waited one
    // of its 20 minutes, and booster 6 exactly its 40.
    Slot(3).RefillTimer.Time = kNow - 600;
    Slot(4).RefillTimer.Time = kNow - 60;
    Slot(6).RefillTimer.Time = kNow - 2400;
    BoosterHost::CheckTimers();
    EXPECT_EQ(Slot(3).Count, 1);
    EXPECT_EQ(Slot(4).Count, 0);
    EXPECT_TRUE(Slot(4).RefillTimer.IsRunning());
    EXPECT_EQ(Slot(6).Count, 1);
    EXPECT_TRUE(SettingsSaved());
}

TEST_F(BoosterHostTest, UseAndAddHandleTheTimer)
{
    // Using with none left keeps 0 and (re)starts the refill.
    BoosterHost::Use(7);
    EXPECT_EQ(Slot(7).Count, 0);
    EXPECT_TRUE(Slot(7).RefillTimer.IsRunning());

    // A grant stops it; using one of several stops it too.
    BoosterHost::Add(7, 3);
    EXPECT_TRUE(Slot(7).Received);
    EXPECT_FALSE(Slot(7).RefillTimer.IsRunning());
    // Set by hand, because the grant has just stopped the timer and the next use could not show
    // that it stops one.
    Slot(7).RefillTimer.Time = kNow;
    BoosterHost::Use(7);
    EXPECT_EQ(Slot(7).Count, 2);
    EXPECT_FALSE(Slot(7).RefillTimer.IsRunning());

    // Ids outside 0..12 do nothing.
    BoosterHost::Add(13, 1);
    BoosterHost::Use(-1);
    EXPECT_FALSE(BoosterHost::IsUnlocked(13));
    EXPECT_EQ(BoosterHost::GetTimeLeft(13), 0);
}

// The lists may be shorter than the 13 slots; an id past the end reads as 0 for both the refill
// time and the unlock level.
TEST_F(BoosterHostTest, ShortGameplayListsCountAsZero)
{
    GameplaySettings::BoosterRefillTime = {0, 0, 0, 10};
    GameplaySettings::BoosterUnlockLevel = {5};
    // Unlock level 0 from a missing entry: open with no level open.
    EXPECT_TRUE(BoosterHost::IsUnlocked(12));
    EXPECT_FALSE(BoosterHost::IsUnlocked(0));
    // A bought unlock opens the booster whatever its level, here 5, says.
    Slot(0).BoughtUnlock = true;
    EXPECT_TRUE(BoosterHost::IsUnlocked(0));

    // A refill period of 0 shows no elapsed part and refills at the next check.
    Slot(9).RefillTimer.Time = kNow - 5;
    // The period is 0 here, so the fraction needs its own answer instead of a division by it.
    EXPECT_FLOAT_EQ(BoosterHost::GetTimeLeftFraction(9), 0.0f);
    BoosterHost::CheckTimers();
    EXPECT_EQ(Slot(9).Count, 1);
}

TEST_F(BoosterHostTest, RandomBoosterComesFromTheUnlockedActions)
{
    // Ids with unlock level 0 are open even now, so the refusal shows that only ids 3 to 7 can be
    // drawn.
    EXPECT_FALSE(BoosterHost::GiveRandom());
    for (int id = 3; id <= 7; ++id)
    {
        EXPECT_EQ(Slot(id).Count, 0);
    }

    Slot(4).BoughtUnlock = true;
    Slot(6).BoughtUnlock = true;
    Slot(6).RefillTimer.Time = kNow;
    int given = 0;
    // With two candidates drawn evenly, 20 rounds miss one of them about twice in a million runs.
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_TRUE(BoosterHost::GiveRandom());
        ++given;
    }
    EXPECT_EQ(Slot(4).Count + Slot(6).Count, given);
    EXPECT_GT(Slot(4).Count, 0);
    EXPECT_GT(Slot(6).Count, 0);
    // Unlike Add, a random gift leaves the received flag alone. It does stop the refill, and it
    // does not save the settings itself.
    EXPECT_FALSE(Slot(6).Received);
    EXPECT_FALSE(Slot(6).RefillTimer.IsRunning());
    EXPECT_FALSE(SettingsSaved());
}

// Values missing from a short list are read as 0 or false, so { 7 } sets only the count.
TEST_F(BoosterHostTest, RecordsReadFromTheirLines)
{
    const Engine::DescNode block(
        "Booster4={ 7 }\nBooster5={ }\nBooster6={ 1, 1, 1, 1709290000 }\n");
    // A value the block does not contain, to show whether the empty list for booster 5 overwrites
    // it.
    Slot(5).Count = 9;
    BoosterHost::Read(block);
    EXPECT_EQ(Slot(4).Count, 7);
    EXPECT_FALSE(Slot(4).Received);
    EXPECT_FALSE(Slot(4).BoughtUnlock);
    EXPECT_FALSE(Slot(4).RefillTimer.IsRunning());
    // An empty list changes nothing.
    EXPECT_EQ(Slot(5).Count, 9);
    EXPECT_TRUE(Slot(6).BoughtUnlock);
    EXPECT_EQ(Slot(6).RefillTimer.Time, 1709290000);
}

TEST_F(BoosterHostTest, ReadyNotificationFollowsTheRefill)
{
    // The recorder must be installed before the cast below, which relies on this exact type.
    TheGameNotifications().Impl = std::make_unique<ProfileTesting::RecordingNotifications>();
    auto& platform =
        static_cast<ProfileTesting::RecordingNotifications&>(*TheGameNotifications().Impl);
    TheGameNotifications().Enabled = true;

    BoosterHost::Use(5);
    BoosterHost::Add(5, 1);
    // The start boosters have no notification.
    BoosterHost::Use(0);
    // Using booster 5 with none left starts its 30 minute refill and schedules the notice 1800
    // seconds ahead; the grant stops the refill and cancels it.
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"schedule swap_chips_ready 1800",
                                                        "cancel swap_chips_ready"}));
    // The notifications object is global, so the recorder is removed before other tests run.
    TheGameNotifications().Impl.reset();
}

} // namespace

namespace
{
// With the level packs loaded: a refill runs only for an empty booster whose refill level is
// passed, and every refilled booster is reported with the timer's reason.
class BoosterRefillLevelTest : public BoosterHostTest
{
protected:
    void SetUp() override
    {
        BoosterHostTest::SetUp();
        // The packs are loaded from the test's own data, so the fixture file has to be put there
        // first.
        PutScrambledData("levelpacks.desc", Engine::Testing::ReadFixture("map/levelpacks.desc"));
        LevelPacks::Load("levelpacks.desc");
        LevelPacks::ReadProgress(Engine::DescNode(std::string()));
        // Levels 1 and 2 passed.
        for (int32_t number = 1; number <= 2; ++number)
        {
            const LevelId level{number, 0};
            // The stars mark the level as passed; advancing then opens the next one. After level 2
            // the last open level is (2,1).
            LevelPacks::FindByLevelId(number)->SetStars(level, 1);
            LevelId opened;
            LevelPacks::AdvanceAfterPass(level, opened);
        }
        // By booster id: 3 needs level 1, 4 needs level 2, and 5 and 6 need level 3, which is not
        // passed here.
        GameplaySettings::BoosterRefillLevel = {0, 0, 0, 1, 2, 3, 3, 0, 0, 0, 0, 0, 0};
        Analytics::Listeners().push_back(&listener);
    }
    void TearDown() override
    {
        // The shared list holds a pointer to this fixture's member, so it is emptied before the
        // member goes away.
        Analytics::Listeners().clear();
        LevelPacks::Clear();
        BoosterHostTest::TearDown();
    }
    StatsTesting::RecordingAnalyticsListener listener;
};

TEST_F(BoosterRefillLevelTest, TimersRunForEmptyBoostersWhoseRefillLevelIsPassed)
{
    Slot(3).Count = 0;
    Slot(4).Count = 0;
    Slot(5).Count = 0;
    Slot(6).Count = 0;
    Slot(6).RefillTimer.Time = kNow - 60;
    Slot(7).Count = 2;
    // Only starts or stops timers; the boosters themselves are handed out by CheckTimers below.
    BoosterHost::UpdateTimers();
    EXPECT_TRUE(Slot(3).RefillTimer.IsRunning()) << "refill level 1 passed";
    EXPECT_TRUE(Slot(4).RefillTimer.IsRunning()) << "refill level 2 passed";
    EXPECT_FALSE(Slot(5).RefillTimer.IsRunning()) << "refill level 3 not passed";
    EXPECT_FALSE(Slot(6).RefillTimer.IsRunning()) << "a running timer stops when not allowed";
    EXPECT_FALSE(Slot(7).RefillTimer.IsRunning()) << "a booster that is not empty";

    // 10 minutes refill booster 3, 20 booster 4; each is reported with reason 13 at the last
    // open level, the alchemy level after level 2.
    AdvanceMinutes(20);
    listener.calls.clear();
    BoosterHost::CheckTimers();
    EXPECT_EQ(Slot(3).Count, 1);
    EXPECT_EQ(Slot(4).Count, 1);
    // Each line gives the id, the amount, the reason and the level. Boosters 5 and 6 have no
    // running timer and so are not reported.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"BoosterGained 3 1 13 (2,1)",
                                                        "BoosterGained 4 1 13 (2,1)"}));
}
} // namespace
