/*
 * Checks the daily bonus calendar: scheduling a cycle, offering a day, claiming and finishing it,
 * and storing the records. A table of timed steps replays whole histories against a fixed time
 * zone and compares states, due times and whether the last step saved. Further tests cover the
 * rewards, the countdown, the settings block and the main loop that calls the check. A record
 * moves from scheduled to available to claimed to done, in that order. Time comes from the test
 * clock, which has to be set before each operation because scheduling, checking, loading and
 * claiming all depend on it.
 */
#include "game/dialogs/DailyBonuses.h"

#include "Engine/Desc/DescNode.h"
#include "game/profile/Analytics.h"
#include "game/profile/ProfileTestSupport.h"
#include "game/profile/RecordingAnalyticsListener.h"
#include "game/scenes/SceneManager.h"
#include "game/shell/MainLoop.h"
#include "game/values/GameplaySettings.h"
#include "game/values/LevelId.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using ProfileTesting::kNow;

constexpr int64_t kDay = 86400;
// Times in the test zone (CET, CEST from the last Sunday of March).
constexpr int64_t k0301At2000 = 1709319600;     // 2024-03-01 20:00 CET
constexpr int64_t k0301At235959 = 1709333999;   // 2024-03-01 23:59:59 CET
constexpr int64_t k0302At000001 = 1709334001;   // 2024-03-02 00:00:01 CET
// A day scheduled from here has its successor due 86400 seconds later, at 00:30 on 1 April, since
// the night in between loses an hour. The two times below lie on either side of that day's
// midnight and both before the due time, so only the change of date can tell them apart.
constexpr int64_t k0330At2330 = 1711837800;     // 2024-03-30 23:30 CET
constexpr int64_t k0331At2350 = 1711921800;     // 2024-03-31 23:50 CEST, 23 h 20 min later
constexpr int64_t k0401At0010 = 1711923000;     // 2024-04-01 00:10 CEST, before the 24 hours
constexpr int64_t kYesterday = kNow - kDay;     // 2024-02-29 13:00 CET
constexpr int64_t kEarlierToday = kNow - 43000; // 2024-03-01 01:03 CET

// The two Schedule entries differ only in the second argument passed on: whether the cycle begins
// today or a day later.
enum class Op
{
    Schedule,
    ScheduleFromTomorrow,
    Load,
    Check,
    Claim,
    Finish,
};

// Times within a case do not go backwards. The clock stands still between steps, so steps with the
// same time happen at the same second.
struct Step
{
    int64_t at;
    Op op;
};

// One history of the calendar and its expected end. Cases with an empty stored text begin with a
// Schedule step; the others begin with Load, which also checks for a due day, so a stored
// "scheduled" day may come back as available. When all stored days are done, the date of the last
// one decides: yesterday starts a new cycle at once, today leaves the finished one in place.
struct CalendarCase
{
    const char* name;
    // The "<DailyBonuses>" block that a Load step reads.
    const char* stored;
    // The offer goes by local date, not by due time. After a claim at 20:00 the next day is due at
    // 20:00 on the following evening; a check at 23:59:59 offers nothing, while one at 00:00:01
    // does, 71999 seconds early. At most one day is on offer: with one still waiting, a check five
    // days later adds none. Missed days are not made up together either, as after four days only
    // the next one becomes available.
    std::vector<Step> steps;
    // One letter per record: S scheduled, A available, C claimed, D done.
    const char* states;
    // A claim leaves its own record's due time alone and counts the later ones from the moment of
    // the claim, one day apart. Day 2 claimed at kNow + 4 days + 100 thus keeps kNow + 1 day, and
    // day 3 moves to kNow + 5 days + 100. Claiming the last day replaces them all: the new first
    // day is due one day after that claim.
    std::vector<int64_t> dues;
    // Whether the last step wrote "settings.txt".
    bool lastStepSaves;
};

// Three days: lives, diamonds, a shuffle; day 3 is a big day with two extra lives.
const CalendarCase kCases[] = {
    {"scheduling today, then the first check",
     "",
     {{kNow, Op::Schedule}, {kNow, Op::Check}},
     "ASS",
     {kNow, kNow + kDay, kNow + 2 * kDay},
     true},
    {"scheduling from tomorrow offers nothing today",
     "",
     {{kNow, Op::ScheduleFromTomorrow}, {k0301At235959, Op::Check}},
     "SSS",
     {kNow + kDay, kNow + 2 * kDay, kNow + 3 * kDay},
     false},
    {"a claim at 20:00: the next day is not offered before local midnight",
     "",
     {{kNow, Op::Schedule},
      {kNow, Op::Check},
      {k0301At2000, Op::Claim},
      {k0301At2000, Op::Finish},
      {k0301At235959, Op::Check}},
     "DSS",
     {kNow, k0301At2000 + kDay, k0301At2000 + 2 * kDay},
     false},
    {"... and is offered just after it, hours before its due time",
     "",
     {{kNow, Op::Schedule},
      {kNow, Op::Check},
      {k0301At2000, Op::Claim},
      {k0301At2000, Op::Finish},
      {k0302At000001, Op::Check}},
     "DAS",
     {kNow, k0301At2000 + kDay, k0301At2000 + 2 * kDay},
     true},
    {"the short day of the clock change: 23 h 20 min later is still the same day",
     "",
     {{k0330At2330, Op::Schedule},
      {k0330At2330, Op::Check},
      {k0330At2330, Op::Claim},
      {k0330At2330, Op::Finish},
      {k0331At2350, Op::Check}},
     "DSS",
     {k0330At2330, k0330At2330 + kDay, k0330At2330 + 2 * kDay},
     false},
    {"... and after its midnight the next day is offered",
     "",
     {{k0330At2330, Op::Schedule},
      {k0330At2330, Op::Check},
      {k0330At2330, Op::Claim},
      {k0330At2330, Op::Finish},
      {k0401At0010, Op::Check}},
     "DAS",
     {k0330At2330, k0330At2330 + kDay, k0330At2330 + 2 * kDay},
     true},
    {"three missed days offer the next day, and its claim re-times the rest",
     "",
     {{kNow, Op::Schedule},
      {kNow, Op::Check},
      {kNow, Op::Claim},
      {kNow, Op::Finish},
      {kNow + 4 * kDay, Op::Check},
      {kNow + 4 * kDay + 100, Op::Claim}},
     "DCS",
     {kNow, kNow + kDay, kNow + 5 * kDay + 100},
     true},
    {"a second check offers nothing more while a day waits",
     "",
     {{kNow, Op::Schedule}, {kNow, Op::Check}, {kNow + 5 * kDay, Op::Check}},
     "ASS",
     {kNow, kNow + kDay, kNow + 2 * kDay},
     false},
    {"claiming the last day starts a new cycle from tomorrow",
     "",
     {{kNow, Op::Schedule},
      {kNow, Op::Check},
      {kNow, Op::Claim},
      {kNow, Op::Finish},
      {kNow + kDay, Op::Check},
      {kNow + kDay, Op::Claim},
      {kNow + kDay, Op::Finish},
      {kNow + 2 * kDay, Op::Check},
      {kNow + 2 * kDay, Op::Claim}},
     "SSS",
     {kNow + 3 * kDay, kNow + 4 * kDay, kNow + 5 * kDay},
     true},
    {"finishing with nothing claimed changes nothing",
     "",
     {{kNow, Op::Schedule}, {kNow, Op::Finish}},
     "SSS",
     {kNow, kNow + kDay, kNow + 2 * kDay},
     false},
    {"claiming with nothing available changes nothing",
     "",
     {{kNow, Op::Schedule}, {kNow, Op::Claim}},
     "SSS",
     {kNow, kNow + kDay, kNow + 2 * kDay},
     false},
    {"every day done, the last one yesterday: a new cycle from today, without a save",
     "   Number=3\n   DailyBonus0={ 1, 5, 1709035200, 3 }\n"
     "   DailyBonus1={ 2, 10, 1709121600, 3 }\n   DailyBonus2={ 4, 1, 1709208000, 3 }\n",
     {{kNow, Op::Load}},
     "ASS",
     {kNow, kNow + kDay, kNow + 2 * kDay},
     false},
    {"every day done, the last one today: nothing until a later start",
     "   Number=2\n   DailyBonus0={ 1, 5, 1709121600, 3 }\n"
     "   DailyBonus1={ 2, 10, 1709251400, 3 }\n",
     {{kNow, Op::Load}},
     "DD",
     {1709121600, 1709251400},
     false},
    {"a stored claim reads back as done; the next day comes available on reading",
     "   Number=3\n   DailyBonus0={ 1, 5, 1709208000, 2 }\n"
     "   DailyBonus1={ 2, 10, 1709294000, 0 }\n   DailyBonus2={ 4, 1, 1709380400, 0 }\n",
     {{kNow, Op::Load}},
     "DAS",
     {1709208000, 1709294000, 1709380400},
     false},
    {"the stub's empty block stays empty",
     "   Number=0\n",
     {{kNow, Op::Load}, {kNow + 3 * kDay, Op::Check}, {kNow + 3 * kDay, Op::Claim}},
     "",
     {},
     false},
    {"a negative count is an empty list",
     "   Number=-4\n   DailyBonus0={ 1, 5, 1709208000, 0 }\n",
     {{kNow, Op::Load}},
     "",
     {},
     false},
    {"lines that run out before the count leave default days, due now",
     "   Number=4\n   DailyBonus0={ 1, 5, 1709208000, 3 }\n"
     "   DailyBonus1={ 2, 10, 1709380400, 0 }\n",
     {{kNow, Op::Load}},
     "DSAS",
     {1709208000, 1709380400, kNow, kNow},
     false},
    {"a gap is a default day, due now",
     "   Number=3\n   DailyBonus0={ 1, 5, 1709208000, 3 }\n"
     "   DailyBonus2={ 4, 1, 1709380400, 0 }\n",
     {{kNow, Op::Load}},
     "DAS",
     {1709208000, kNow, 1709380400},
     false},
    {"a count below the lines present reads only that many",
     "   Number=1\n   DailyBonus0={ 1, 5, 1709208000, 0 }\n"
     "   DailyBonus1={ 2, 10, 1709380400, 0 }\n",
     {{kNow, Op::Load}},
     "A",
     {1709208000},
     false},
    {"short lines keep the default values for the rest",
     "   Number=3\n   DailyBonus0={ 1, 5 }\n   DailyBonus1={ }\n"
     "   DailyBonus2={ 4, 1, 1709380400 }\n",
     {{kNow, Op::Load}},
     "ASS",
     {kNow, kNow, 1709380400},
     false},
    {"a garbled count or line leaves the records' defaults",
     "   Number=two\n   DailyBonus0={ 1, 5, 1709208000, 0 }\n",
     {{kNow, Op::Load}},
     "",
     {},
     false},
    {"a due time outside the saved range is held to it",
     "   Number=2\n   DailyBonus0={ 1, 5, -99999999999, 3 }\n"
     "   DailyBonus1={ 1, 5, 99999999999999, 0 }\n",
     {{kNow, Op::Load}},
     "DS",
     {0, 253402300799},
     false},
};

class DailyBonusesTest : public ProfileTesting::ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        // The three lists are read by position: day 1 gives 5 lives, day 2 gives 10 diamonds, day
        // 3 gives one shuffle. BigRewardDay counts from 1, so 3 means the last day, which adds two
        // lives.
        GameplaySettings::DailyBonusSequenceType = {1, 2, 4};
        GameplaySettings::DailyBonusSequenceNum = {5, 10, 1};
        GameplaySettings::DailyBonusBigRewardDay = {3};
        GameplaySettings::DailyBonusBigRewardType = {1};
        GameplaySettings::DailyBonusBigRewardNum = {2};
        // The level goes into the analytics events, where it shows up as "(12,0)" in the expected
        // texts.
        CurrentLevelId = LevelId{12, 0};
        Analytics::Listeners().push_back(&listener);
    }

    void TearDown() override
    {
        // The listener is a member of the fixture, so the global list must drop its pointer before
        // the fixture is destroyed.
        Analytics::Listeners().clear();
        CurrentLevelId = LevelId{};
        ProfileTest::TearDown();
    }

    static void SetNow(int64_t seconds) { Engine::TestClock::Set(Engine::UnixTime{seconds, 0}); }

    // Sets the clock first, since the operations read the current time. Both Schedule steps ask
    // for a save, so a missing file after a later step cannot be blamed on them.
    void Run(const Step& step, const char* stored)
    {
        SetNow(step.at);
        switch (step.op)
        {
        case Op::Schedule:
            DailyBonuses::Schedule(true, false);
            break;
        case Op::ScheduleFromTomorrow:
            DailyBonuses::Schedule(true, true);
            break;
        case Op::Load:
            DailyBonuses::Load(ReadBlock(stored));
            break;
        case Op::Check:
            DailyBonuses::CheckDue();
            break;
        case Op::Claim:
            DailyBonuses::Claim();
            break;
        case Op::Finish:
            DailyBonuses::FinishClaim();
            break;
        }
    }

    // The body of a "<DailyBonuses>" block.
    static Engine::DescNode ReadBlock(const std::string& lines) { return Engine::DescNode(lines); }

    static std::string States()
    {
        std::string states;
        for (const DailyBonus& record : DailyBonuses::List())
        {
            // The stored state is the index into the letters: 0 S, 1 A, 2 C, 3 D. The range is
            // tested first because any other number would read outside the literal.
            states.push_back(record.State >= 0 && record.State <= 3 ? "SACD"[record.State] : '?');
        }
        return states;
    }

    static std::vector<int64_t> Dues()
    {
        std::vector<int64_t> dues;
        for (const DailyBonus& record : DailyBonuses::List())
        {
            dues.push_back(record.Due);
        }
        return dues;
    }

    // Offers depend on local midnight, so the zone is fixed; with the machine's own zone the cases
    // around 23:59:59 and the clock change would give varying results. As a member it holds for
    // the whole test, SetUp included.
    Engine::Testing::ScopedTimeZone zone{Engine::Testing::kZoneWithClockChanges};
    StatsTesting::RecordingAnalyticsListener listener;
};

TEST_F(DailyBonusesTest, TheCalendarFollowsTheLocalDays)
{
    for (const CalendarCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Profile and settings are reset for each case, as all cases run within one test and would
        // otherwise inherit the calendar of the one before.
        ResetProfile();
        Settings::SetDefaults();
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            if (i + 1 == c.steps.size())
            {
                // Earlier steps may have saved, so the file is deleted just before the last one
                // and its presence afterwards tells about that step alone. Removing a file that
                // does not exist is no error, which covers cases with a single step.
                std::filesystem::remove(Root / "user/settings.txt");
            }
            Run(c.steps[i], c.stored);
        }
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(Dues(), c.dues);
        EXPECT_EQ(SettingsSaved(), c.lastStepSaves);
    }
}

// A huge stored count would make the list that long: "Number" is held to 0 .. max(31, the cycle's
// length). Reading the block writes nothing, the next save does
// (DailyBonusesTest.ReadingTheSettingsWritesNothingAndTheNextSaveKeepsEverything); no countdown
// runs while no day is scheduled
// (DailyBonusSceneTest.NoCountdownWhileNothingIsScheduledOrTheNextDayIsDue); a stored due time is
// held to the saved range; a stored type outside 0..8 shows and grants nothing
// (DailyBonusesTest.ClaimingAnUnknownTypeGrantsNothingAndStillMovesOn).
TEST_F(DailyBonusesTest, AHugeCountIsHeldToAMonthOfDaysOrTheCycleIfLonger)
{
    const char* stored = "   Number=2000000000\n   DailyBonus0={ 1, 5, 1709208000, 3 }\n";
    for (const size_t cycle : {3u, 40u})
    {
        SCOPED_TRACE(cycle);
        // The type list sets the length of the cycle, so lengthening it alone is enough: with 3
        // entries the limit stays at 31 records, with 40 it rises to 40.
        GameplaySettings::DailyBonusSequenceType.assign(cycle, 1);
        SetNow(kNow);
        DailyBonuses::Load(ReadBlock(stored));
        const std::vector<DailyBonus>& list = DailyBonuses::List();
        ASSERT_EQ(list.size(), std::max<size_t>(31, cycle));
        // The one line present is read as usual; the records past it are filled with defaults,
        // type 0 and due at the time of loading.
        EXPECT_EQ(list[0].Type, 1);
        EXPECT_EQ(list.back().Type, 0) << "a default day";
        EXPECT_EQ(list.back().Due, kNow);
    }
}

TEST_F(DailyBonusesTest, LoadKeepsTypesAndAmountsAsStored)
{
    SetNow(kNow);
    // Record 1 gives only its type, so its amount stays at the default 0. Neither 12 nor -1 is a
    // known type, yet both are kept as they are; it is Grant that ignores them.
    DailyBonuses::Load(ReadBlock(("   Number=3\n   DailyBonus0={ 12, 5, 1709208000, 3 }\n"
                                  "   DailyBonus1={ -1 }\n"
                                  "   DailyBonus2={ 4, 4294967297, 1709380400, 0 }\n")));
    const std::vector<DailyBonus>& list = DailyBonuses::List();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Type, 12);
    EXPECT_EQ(list[0].Amount, 5);
    EXPECT_EQ(list[1].Type, -1);
    EXPECT_EQ(list[1].Amount, 0);
    // 4294967297 is 2^32 + 1. Cutting it to 32 bits would leave 1, so this tells holding the value
    // at the largest int32 from wrapping it.
    EXPECT_EQ(list[2].Amount, 2147483647);
}

TEST_F(DailyBonusesTest, ClaimingAnUnknownTypeGrantsNothingAndStillMovesOn)
{
    SetNow(kNow);
    DailyBonuses::Load(ReadBlock(("   Number=2\n   DailyBonus0={ 12, 5, 1709208000, 0 }\n"
                                  "   DailyBonus1={ 1, 5, 1709380400, 0 }\n")));
    // Loading has already offered day 1, whose due time is a day back, so no separate check is
    // needed before the claim.
    DailyBonuses::Claim();
    // The day counts as claimed although nothing was paid, so an unknown type cannot block the
    // days behind it.
    EXPECT_EQ(States(), "CS");
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(Settings::Money[2], 5);
}

// Amounts and expected results of one Grant call on a fresh profile. Types 4 to 8 belong to the
// boosters with ids 3 to 7, one less than the type; type 1 adds lives and type 2 diamonds. Types
// 0, 3, 9 and -2 give nothing.
struct GrantCase
{
    int32_t type;
    int32_t amount;
    int32_t diamonds;
    int32_t lives;
    // The booster and its count afterwards, or -1.
    int booster;
    int boosterCount;
    // Empty when no event is sent. A life grant of 0 or -4 leaves the balance as it was but still
    // reports the amount as passed.
    const char* event;
};

// Lives start at 5, the maximum; a grant may pass it.
const GrantCase kGrants[] = {
    {1, 3, 0, 8, -1, 0, "ResourceGained 2 3 3 (12,0)"},
    {1, 0, 0, 5, -1, 0, "ResourceGained 2 0 3 (12,0)"},
    {1, -4, 0, 5, -1, 0, "ResourceGained 2 -4 3 (12,0)"},
    {2, 40, 40, 5, -1, 0, "ResourceGained 0 40 3 (12,0)"},
    {4, 2, 0, 5, 3, 2, "BoosterGained 3 2 3 (12,0)"},
    {5, 1, 0, 5, 4, 1, "BoosterGained 4 1 3 (12,0)"},
    {6, 1, 0, 5, 5, 1, "BoosterGained 5 1 3 (12,0)"},
    {7, 1, 0, 5, 6, 1, "BoosterGained 6 1 3 (12,0)"},
    {8, 3, 0, 5, 7, 3, "BoosterGained 7 3 3 (12,0)"},
    {0, 9, 0, 5, -1, 0, ""},
    {3, 9, 0, 5, -1, 0, ""},
    {9, 9, 0, 5, -1, 0, ""},
    {-2, 9, 0, 5, -1, 0, ""},
};

TEST_F(DailyBonusesTest, GrantFollowsTheTypeTable)
{
    for (const GrantCase& g : kGrants)
    {
        SCOPED_TRACE(testing::Message() << "type " << g.type << " amount " << g.amount);
        ResetProfile();
        Settings::SetDefaults();
        listener.calls.clear();
        DailyBonuses::Grant(g.type, g.amount);
        EXPECT_EQ(Settings::Money[0], g.diamonds);
        EXPECT_EQ(Settings::Money[2], g.lives);
        EXPECT_EQ(TheStatistics().MoneyEarned[0], g.diamonds);
        // Statistics count what was really added, so the 5 lives from the defaults are taken off
        // and a negative grant adds 0.
        EXPECT_EQ(TheStatistics().MoneyEarned[2], g.lives - 5);
        // Looks at all five boosters, so a grant that reached a wrong one as well would be
        // noticed.
        for (int id = 3; id <= 7; ++id)
        {
            EXPECT_EQ(BoosterHost::Find(id)->Count, id == g.booster ? g.boosterCount : 0) << id;
        }
        // An expected empty list also shows that types without a reward stay silent.
        const std::vector<std::string> events =
            *g.event != '\0' ? std::vector<std::string>{g.event} : std::vector<std::string>{};
        EXPECT_EQ(listener.calls, events);
        // Grant alone never saves.
        EXPECT_FALSE(SettingsSaved());
    }
}

TEST_F(DailyBonusesTest, ABigDayGrantsBothRewardsAndIsBigOnlyWhileAvailable)
{
    SetNow(kNow);
    DailyBonuses::Schedule(false, false);
    for (int day = 1; day <= 3; ++day)
    {
        SCOPED_TRACE(day);
        // Day n is visited n - 1 days after the start, and each claim re-times the next day to
        // exactly the following visit.
        SetNow(kNow + (day - 1) * kDay);
        DailyBonuses::CheckDue();
        EXPECT_EQ(DailyBonuses::IsBigRewardAvailable(), day == 3);
        // Cleared in each round, so after the loop only the events of day 3 are left: its regular
        // booster first, then the extra lives.
        listener.calls.clear();
        DailyBonuses::Claim();
        EXPECT_FALSE(DailyBonuses::IsBigRewardAvailable());
        // Needed on days 1 and 2 to bring the claim to done. On day 3 the claim has already begun
        // a new cycle, so no record is claimed and the call changes nothing.
        DailyBonuses::FinishClaim();
    }
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"BoosterGained 3 1 3 (12,0)",
                                                        "ResourceGained 2 2 3 (12,0)"}));
    // 5 lives from the defaults, 5 from day 1 and 2 from the big reward.
    EXPECT_EQ(Settings::Money[2], 5 + 5 + 2);
    EXPECT_EQ(Settings::Money[0], 10);
    EXPECT_EQ(BoosterHost::Find(3)->Count, 1);
}

TEST_F(DailyBonusesTest, SecondsToNextCountsToTheNearestScheduledDueTime)
{
    SetNow(kNow);
    // An empty calendar gives a value of its own, so it can be told from 0, which means that a day
    // is due now.
    EXPECT_EQ(DailyBonuses::SecondsToNext(), DailyBonuses::NoneScheduledSeconds);
    DailyBonuses::Schedule(false, false);
    // Due now but not yet checked.
    EXPECT_EQ(DailyBonuses::SecondsToNext(), 0);
    // The check makes day 1 available, and only scheduled days count, so the nearest due time
    // becomes that of day 2.
    DailyBonuses::CheckDue();
    EXPECT_EQ(DailyBonuses::SecondsToNext(), kDay);
    SetNow(k0301At2000);
    DailyBonuses::Claim();
    // Day 2 was 17 hours away by now; the claim moves it to a full day from this moment.
    EXPECT_EQ(DailyBonuses::SecondsToNext(), kDay);
    SetNow(k0302At000001);
    DailyBonuses::CheckDue();
    // Shortly after midnight day 2 is on offer and no longer counted. Day 3 is due two days after
    // the claim, of which 14401 seconds have passed: 172800 - 14401 = 158399.
    EXPECT_EQ(DailyBonuses::SecondsToNext(), 2 * kDay - (k0302At000001 - k0301At2000));
}

TEST_F(DailyBonusesTest, TheBlockIsWrittenAsCountThenOneLinePerRecord)
{
    SetNow(kNow);
    DailyBonuses::Schedule(false, false);
    DailyBonuses::CheckDue();
    DailyBonuses::Claim();
    Engine::DescWriter writer;
    DailyBonuses::Save(writer, "<DailyBonuses>");
    // Each line holds type, amount, due time and state. The claim at kNow leaves day 1 with state
    // 2 and places the other two 86400 and 172800 seconds later.
    EXPECT_EQ(writer.Text(), "<DailyBonuses>\n{\n"
                             "   Number=3\n"
                             "   DailyBonus0={ 1, 5, 1709294400, 2 }\n"
                             "   DailyBonus1={ 2, 10, 1709380800, 0 }\n"
                             "   DailyBonus2={ 4, 1, 1709467200, 0 }\n"
                             "}\n");
}

TEST_F(DailyBonusesTest, ScheduleResetsTheMainLoopCountdownAndSavesOnlyWhenAsked)
{
    SetNow(kNow);
    // Any value above 0 will do; it has to differ from the expected 0 to make the reset visible.
    MainLoop::DailyCheckCountdown = 1234.0f;
    DailyBonuses::Schedule(false, false);
    // A countdown of 0 makes the main loop check on its next frame, so a new cycle's first day
    // does not wait for half an hour.
    EXPECT_EQ(MainLoop::DailyCheckCountdown, 0.0f);
    EXPECT_FALSE(SettingsSaved());
    DailyBonuses::Schedule(true, false);
    EXPECT_NE(SavedText().find("DailyBonus2={ 4, 1, 1709467200, 0 }"), std::string::npos);
}

TEST_F(DailyBonusesTest, AShorterAmountListGivesZeroForTheRest)
{
    SetNow(kNow);
    // Only the type list sets the number of days. Where the amount list ends early the days remain
    // and get amount 0, and no element past its end is read.
    GameplaySettings::DailyBonusSequenceNum = {5};
    GameplaySettings::DailyBonusBigRewardType = {};
    DailyBonuses::Schedule(false, false);
    ASSERT_EQ(DailyBonuses::List().size(), 3u);
    EXPECT_EQ(DailyBonuses::List()[1].Amount, 0);
    // Day 3 is still listed as a big day but has no reward type to go with it, while day 2 is not
    // listed at all. Both give the same answer, so callers need not tell them apart.
    EXPECT_EQ(DailyBonuses::BigRewardType(3), DailyBonusNothing);
    EXPECT_EQ(DailyBonuses::BigRewardType(2), DailyBonusNothing);
}

} // namespace

TEST_F(DailyBonusesTest, ReadingTheSettingsWritesNothingAndTheNextSaveKeepsEverything)
{
    SetNow(kNow);
    // Both days are done and the last was due exactly one day before kNow, so reading starts a new
    // cycle from today.
    const std::string text = "Money={ 25, 0, 4 }\n<DailyBonuses>\n{\n   Number=2\n"
                             "   DailyBonus0={ 1, 5, 1709121600, 3 }\n"
                             "   DailyBonus1={ 2, 10, 1709208000, 3 }\n}\n";
    PutSave("settings.txt", text);
    Settings::Read("settings.txt");
    // The new cycle exists in memory only. Reading must not save, because the rest of the settings
    // may not have been read yet and would be overwritten with defaults.
    EXPECT_EQ(SavedText(), text);
    EXPECT_EQ(States(), "ASS");

    Settings::Save();
    const std::string saved = SavedText();
    EXPECT_NE(saved.find("Money={ 25, 0, 4"), std::string::npos);
    // Day 1 is now saved with today's time and state 1, in place of the finished record that was
    // read.
    EXPECT_NE(saved.find("   DailyBonus0={ 1, 5, 1709294400, 1 }\n"), std::string::npos);
    // The order of the blocks is part of the check. Were <BoosterHost> absent, find would return
    // npos, the largest value, and the comparison would fail too.
    EXPECT_LT(saved.find("<BoosterHost>"), saved.find("<DailyBonuses>"));
}

TEST_F(DailyBonusesTest, TheMainLoopChecksOnTheFrameAfterScheduleThenEveryHalfHour)
{
    SceneManager::CurrentScene = nullptr;
    // Makes the first Update start the clock afresh, so no frame time carried over from another
    // test runs down the countdown. That Update comes before Schedule, which leaves the next one
    // to show the effect of the reset.
    MainLoop::ClockStarted = false;
    SetNow(kNow);
    MainLoop::Update();
    DailyBonuses::Schedule(false, false);
    EXPECT_EQ(States(), "SSS");
    MainLoop::Update();
    EXPECT_EQ(States(), "ASS");
    DailyBonuses::Claim();
    // Finishes the claim, so day 2 is the next to be offered and only the countdown holds it back.
    DailyBonuses::FinishClaim();

    // The next day has come, but the half hour of frame time has not run out.
    SetNow(kNow + kDay + 1);
    MainLoop::Update();
    EXPECT_EQ(States(), "DSS");
    // Shortening the countdown to 10 ms and advancing by 20 stands in for half an hour of frames;
    // the check runs once the countdown is used up.
    MainLoop::DailyCheckCountdown = 10.0f;
    Engine::TestClock::AdvanceMs(20);
    MainLoop::Update();
    EXPECT_EQ(States(), "DAS");
    // 30 * 60 * 1000 ms. The countdown starts again at the full half hour, without taking off the
    // 10 ms by which the frame overran it.
    EXPECT_FLOAT_EQ(MainLoop::DailyCheckCountdown, 1800000.0f);
}
