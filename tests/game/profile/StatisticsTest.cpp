/*
 * The statistics are tested as three things at once: a set of counters, a JSON file and a source
 * of analytics events. Loading merges a file into the counters by taking the larger value, so
 * reading into a fresh object restores the file and reading twice changes nothing. During a level
 * the counters and a session record are updated by calls from start to end, and the listener notes
 * each event as a line of text. Comparing those lines checks content and order together.
 */
#include "game/board/LevelDesc.h"
#include "game/profile/ProgressFunnel.h"
#include "game/profile/StatsTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{

using StatsTesting::Fixture;
using StatsTesting::kNow;
using StatsTesting::StatsTest;

class StatisticsTest : public StatsTest
{
protected:
    // A state with every kind of counter set, as the exact-file fixture holds it.
    static void FillKnownState(Statistics& stats)
    {
        // The slots are scattered over the arrays, so a shifted index or a swapped array changes
        // the saved text.
        stats.Chains[3] = 12;
        stats.Chains[16] = 1;
        stats.ChainsInARow[3] = 4;
        stats.Bonuses[6] = 2;
        stats.BonusesInChain[0] = 3;
        stats.ScorePerTurn[10] = 5;
        stats.ScorePerLevel = 48210;
        stats.TotalScore = 912345;
        stats.Obstacles[4] = 7;
        stats.InGameActions[3] = 2;
        stats.InGameActionsPerLevel[9] = 1;
        TheStatistics().MoneyEarned[2] = 6;
        TheStatistics().MoneySpent[0] = 150;
        stats.Boosters[12] = 8;
        stats.BoostersPerLevel[4] = 9;
        stats.FBConnected = 1;
        stats.OutscoredFriends = 2;
        stats.SentRequests[1] = 3;
        stats.AcceptedRequests[2] = 4;
        stats.CurrentGameSession = 5;
    }

    // Tests hand its address to the statistics, which makes it valid there only as long as this
    // fixture object lives.
    SessionRecord record;
};

TEST_F(StatisticsTest, SavesTheStyledJsonFile)
{
    FillKnownState(TheStatistics());
    TheStatistics().Save();
    EXPECT_EQ(SavedText("statistics.txt"), Fixture("statistics.txt"));
}

TEST_F(StatisticsTest, SavedFileLoadsIntoFreshCounters)
{
    FillKnownState(TheStatistics());
    TheStatistics().Save();
    // Taken before the reset below, as the text that the reloaded counters have to reproduce.
    const std::string saved = TheStatistics().ToText();
    TheStatistics() = Statistics();
    Engine::FileSystem::Init();
    // Loading keeps the larger of two values, so it gives back the file exactly only because the
    // counters were reset to zero first.
    TheStatistics().Load();
    EXPECT_EQ(TheStatistics().ToText(), saved);
}

// One JSON text merged into the start values, with a function that picks out what to compare, so
// that counters of different arrays fit into one table.
struct MergeCase
{
    const char* name;
    const char* json;
    // Reads the counter the case is about.
    int32_t (*read)(const Statistics&);
    // Some cases pack two counters into one number as first * 100 + second: 705 means that the
    // first became 7 and the other kept its 5, and 9 for the bonuses means that kind 0 stayed at
    // 0.
    int32_t expected;
};

// Each case starts from Chains[2] = 5, Bonuses[1] = 5, ScorePerLevel = 5, the session counter 3.
const MergeCase kMergeCases[] = {
    {"higher value wins", R"({"Chains":[0,0,9]})", [](const Statistics& s) { return s.Chains[2]; },
     9},
    {"lower value keeps", R"({"Chains":[0,0,1]})", [](const Statistics& s) { return s.Chains[2]; },
     5},
    {"entries past 16 ignored", R"({"Chains":[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,50,50,50]})",
     [](const Statistics& s) { return s.Chains[16]; }, 1},
    {"string counter changes nothing", R"({"Chains":"many"})",
     [](const Statistics& s) { return s.Chains[2]; }, 5},
    {"wrong element type is 0", R"({"Chains":[7,"x",[3]]})",
     [](const Statistics& s) { return s.Chains[0] * 100 + s.Chains[2]; }, 705},
    {"object members merge by position", R"({"Chains":{"a":0,"b":0,"c":8}})",
     [](const Statistics& s) { return s.Chains[2]; }, 8},
    {"bonus kind 0 never loads", R"({"Bonuses":[9,9]})",
     [](const Statistics& s) { return s.Bonuses[0] * 100 + s.Bonuses[1]; }, 9},
    {"in-level actions below 3 ignored", R"({"InGameActions":[4,4,4,4]})",
     [](const Statistics& s) { return s.InGameActions[2] * 100 + s.InGameActions[3]; }, 4},
    {"requests of type 0 ignored", R"({"SentRequests":[6,6]})",
     [](const Statistics& s) { return s.SentRequests[0] * 100 + s.SentRequests[1]; }, 6},
    {"scalar takes the maximum", R"({"ScorePerLevel":70000})",
     [](const Statistics& s) { return s.ScorePerLevel; }, 70000},
    {"scalar of the wrong type keeps", R"({"ScorePerLevel":[70000]})",
     [](const Statistics& s) { return s.ScorePerLevel; }, 5},
    {"integer too large for 32 bits is 0", R"({"ScorePerLevel":99999999999})",
     [](const Statistics& s) { return s.ScorePerLevel; }, 5},
    {"session counter takes the maximum", R"({"CurrentGameSession":7})",
     [](const Statistics& s) { return s.CurrentGameSession; }, 7},
    {"lower session counter keeps", R"({"CurrentGameSession":1})",
     [](const Statistics& s) { return s.CurrentGameSession; }, 3},
    {"session counter as text keeps", R"({"CurrentGameSession":"9"})",
     [](const Statistics& s) { return s.CurrentGameSession; }, 3},
};

// The purse counters belong to the statistics object like every other counter: making another
// object (a file read into a fresh one, say) leaves them alone.
TEST_F(StatisticsTest, PurseCountersBelongToTheirObject)
{
    TheStatistics().MoneyEarned[2] = 3;
    TheStatistics().MoneySpent[0] = 40;
    // Made after the counters were set: if the purses were shared, either the new object would
    // show 3 or the old one would have lost it.
    const Statistics other;
    EXPECT_EQ(other.MoneyEarned[2], 0);
    EXPECT_EQ(TheStatistics().MoneyEarned[2], 3);
    EXPECT_EQ(TheStatistics().MoneySpent[0], 40);
}

TEST_F(StatisticsTest, LoadingMergesByMaxima)
{
    for (const MergeCase& c : kMergeCases)
    {
        SCOPED_TRACE(c.name);
        // A new object for each case, so that no maximum from an earlier case carries over.
        Statistics stats;
        stats.Chains[2] = 5;
        stats.Bonuses[1] = 5;
        stats.ScorePerLevel = 5;
        stats.CurrentGameSession = 3;
        // Wrong types inside the object do not fail the parse. They count as 0 or are skipped, and
        // the maximum then keeps the counter: the number too large for 32 bits becomes 0 and loses
        // against 5.
        EXPECT_TRUE(stats.ParseJson(c.json));
        EXPECT_EQ(c.read(stats), c.expected);
        // The same file again changes nothing.
        const std::string once = stats.ToText();
        // Taking maxima makes the merge repeatable; adding the values up would show here as
        // doubled counters.
        EXPECT_TRUE(stats.ParseJson(c.json));
        EXPECT_EQ(stats.ToText(), once);
    }
}

TEST_F(StatisticsTest, BadFilesLeaveTheCounters)
{
    const std::string whole = Fixture("statistics.txt");
    // The list mixes text that is no JSON, JSON whose root is not an object, and objects with
    // values of the wrong kind. The 20000 brackets test deep nesting. Half of a good file must not
    // be merged in part, which the zero total score below confirms.
    const std::vector<std::string> files = {
        "",
        "{",
        "[1, 2, 3]",
        "\"text\"",
        "42",
        "null",
        "{\"Chains\": {\"deep\": {\"x\": 1}}}",
        "{\"Chains\": [[[[[[1]]]]]], \"Bonuses\": null, \"MoneyEarned\": {}}",
        std::string(20000, '['),
        whole.substr(0, whole.size() / 2),
        "\x01\xff garbled {]",
    };
    for (const std::string& text : files)
    {
        // Shortened because one of the texts is 20000 characters long.
        SCOPED_TRACE(text.substr(0, 40));
        PutScrambled("user/statistics.txt", text);
        Statistics stats;
        stats.Chains[4] = 2;
        stats.CurrentGameSession = 3;
        // Some of these texts are well-formed JSON, so the result is left unchecked and only the
        // counters are compared.
        static_cast<void>(stats.ReadFile("statistics.txt"));
        EXPECT_EQ(stats.Chains[4], 2);
        EXPECT_EQ(stats.Chains[0], 0);
        EXPECT_EQ(stats.CurrentGameSession, 3);
        EXPECT_EQ(stats.TotalScore, 0);
    }
}

TEST_F(StatisticsTest, MissingFileKeepsDefaults)
{
    // No file was written before, so there is nothing to merge and the counters must equal those
    // of a new object.
    TheStatistics().Load();
    EXPECT_EQ(TheStatistics().ToText(), Statistics().ToText());
}

TEST_F(StatisticsTest, ChainsCountByLengthAndRuns)
{
    Statistics& stats = TheStatistics();
    // Chains without bonuses, so only the lengths matter in this test.
    const std::array<int32_t, 7> none{};
    stats.RecordChain(20, none);
    // Longer chains share the last slot: a length of 20 is counted under 16.
    EXPECT_EQ(stats.Chains[16], 1);

    // Clears the history, so the chain of 20 above does not take part in the runs below.
    stats.OnLevelStart();
    for (int length : {5, 6, 3, 7})
    {
        stats.RecordChain(length, none);
    }
    // Each slot holds the longest run of neighbouring chains at least that long. In 5, 6, 3, 7 the
    // 3 breaks the run for 5 after two chains, all four reach 3, and only the last reaches 7.
    EXPECT_EQ(stats.ChainsInARow[5], 2);
    EXPECT_EQ(stats.ChainsInARow[3], 4);
    EXPECT_EQ(stats.ChainsInARow[7], 1);

    // A new level starts a new history: the runs never join across levels.
    stats.OnLevelStart();
    stats.RecordChain(5, none);
    // The new run is only one chain long, so the best of 2 stands. Joined to the 7 of the level
    // before, the history would hold more than one entry.
    EXPECT_EQ(stats.ChainsInARow[5], 2);
    EXPECT_EQ(stats.ChainHistory, std::vector<int32_t>{5});
}

TEST_F(StatisticsTest, BonusesOfAChain)
{
    Statistics& stats = TheStatistics();
    // The array has one entry for each bonus kind, holding how many of that kind the chain had.
    stats.RecordChain(6, {0, 1, 0, 2, 0, 1, 1});
    EXPECT_EQ(stats.Bonuses, (std::array<int32_t, 7>{0, 1, 0, 2, 0, 1, 1}));
    EXPECT_EQ(stats.BonusesInChain[1], 3);
    EXPECT_EQ(stats.BonusesInChain[6], 1);
    EXPECT_EQ(stats.BonusesInChain[0], 4);
    stats.RecordChain(6, {0, 1, 0, 0, 0, 0, 0});
    // A chain with a single bonus leaves this at 4, so the slot keeps the best chain and does not
    // add them up.
    EXPECT_EQ(stats.BonusesInChain[0], 4);
}

TEST_F(StatisticsTest, TurnsScoreAtLeast)
{
    Statistics& stats = TheStatistics();
    for (size_t bucket = 0; bucket < stats.ScorePerTurn.size(); ++bucket)
    {
        // Each bucket gets a different amount, so the sum shows exactly which buckets were
        // counted.
        stats.ScorePerTurn[bucket] = static_cast<int32_t>(bucket + 1);
    }
    // A bucket covers 1000 points and the limit is rounded down to its start: 2500 begins at
    // bucket 2, whose value is 3. A limit past the last bucket gives 0, and a negative one counts
    // all eleven buckets, 66 in total.
    EXPECT_EQ(stats.TurnsScoreAtLeast(2500), 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11);
    EXPECT_EQ(stats.TurnsScoreAtLeast(10000), 11);
    EXPECT_EQ(stats.TurnsScoreAtLeast(11000), 0);
    EXPECT_EQ(stats.TurnsScoreAtLeast(-5000), 66);
}

TEST_F(StatisticsTest, ProgressMilestonesOncePerLevel)
{
    Statistics& stats = TheStatistics();
    record.LevelName = "level012.lvl";
    stats.Record = &record;
    stats.OnLevelStart();
    // Drops the event of the level start, so that only progress events remain to compare.
    listener.calls.clear();
    // 40 reaches no mark. The jump to 92 passes 50, 80 and 90 in one call, so all three are sent
    // with the progress of that moment. The repeated 92 sends nothing, 95 sends its own mark, and
    // 100 has none left.
    for (int percent : {40, 92, 92, 95, 100})
    {
        record.ProgressPercent = percent;
        stats.OnProgress();
    }
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"LevelProgress 50 level012.lvl@92 0",
                                                        "LevelProgress 80 level012.lvl@92 0",
                                                        "LevelProgress 90 level012.lvl@92 0",
                                                        "LevelProgress 95 level012.lvl@95 0"}));
    // The next level starts from 0 again.
    stats.OnLevelStart();
    listener.calls.clear();
    stats.OnProgress();
    // The record still stands at 100 percent, so a single call after the restart sends all four
    // marks again.
    EXPECT_EQ(listener.calls.size(), 4u);
}

// The level state's frame fills its record before the check, so a milestone fires in the frame
// the progress reaches it, not a move later.
TEST_F(StatisticsTest, AMilestoneFiresInTheFrameTheLevelReachesIt)
{
    // The level is a global object, so it is replaced by a fresh one before the test and again
    // after it.
    TheLevelDesc = LevelDesc();
    TheLevelDesc.StatRecord.LevelName = "level002.lvl";
    TheLevelDesc.Mode = 0;
    TheLevelDesc.SetFullMoves(10);
    TheLevelDesc.CompleteScore = 1000;
    // Links this level's record to the statistics. It has to come before the start and the update,
    // or the event would not carry the level's name.
    TheLevelDesc.ConnectStatistics();
    TheStatistics().OnLevelStart();
    listener.calls.clear();
    // 500 of the 1000 points needed are 50 percent, exactly the first mark.
    TheLevelDesc.AddScore(500, 1);
    TheLevelDesc.Update();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"LevelProgress 50 level002.lvl@50 0"}));
    // Unhooks the global statistics from the level's record, so that events sent later do not
    // carry it.
    TheStatistics().Record = nullptr;
    TheLevelDesc = LevelDesc();
}

TEST_F(StatisticsTest, LevelFlowSendsEventsAndFunnelSteps)
{
    Statistics& stats = TheStatistics();
    record.LevelName = "level003.lvl";
    stats.Record = &record;
    // Called to refresh the record before events go out: the goal event already shows 100 percent,
    // while the start event still shows 0.
    stats.FillRecord = [](SessionRecord& r)
    {
        LevelSnapshot level;
        // 4200 lies between the second limit, 4000, and the third, 8000, which gives the two stars
        // checked below.
        level.Score = 4200;
        level.Progress = 1.0f;
        level.StarScores[0] = 1000;
        level.StarScores[1] = 4000;
        level.StarScores[2] = 8000;
        r.Fill(level);
    };
    RfmData::Payments.push_back(Payment{kNow - 10, 4.99f, 0});
    // Funnel steps carry whole seconds: 59999 milliseconds are sent as 59.
    Settings::TotalGameTime = 59999;

    // Left over from before the level, so the start has to clear it.
    stats.LevelActions[4] = 9;
    stats.OnLevelStart();
    EXPECT_EQ(stats.LevelActions[4], 0);
    // Counted within the level. It becomes the per-level record of 3 once the level is over.
    stats.LevelActions[4] = 3;
    stats.OnGoalReached();
    // Recording the score is what completes the level: reaching the goal alone sends only the goal
    // event.
    stats.RecordLevelScore(4200);

    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"LevelStarted level003.lvl@0 1", "FTUEStep 34 59",
                                        "LevelGoalComplete level003.lvl@100 1",
                                        "LevelComplete level003.lvl@100 1", "FTUEStep 36 59"}));
    EXPECT_EQ(record.Stars, 2);
    EXPECT_EQ(record.Time, kNow);
    EXPECT_EQ(stats.ScorePerLevel, 4200);
    EXPECT_EQ(stats.InGameActionsPerLevel[4], 3);

    // Losing sends the failure and the same funnel step as a win.
    record.LevelName = "level002.lvl";
    listener.calls.clear();
    // The fill function is still installed, so even the failed level reports 100 percent.
    stats.OnLevelEnd(false);
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"LevelFailed level002.lvl@100 1", "FTUEStep 23 59"}));
}

TEST_F(StatisticsTest, EventsWithoutALevelCarryAnEmptyRecord)
{
    // No record is attached here, so the events go out with an empty name and zeros, and no funnel
    // step is sent.
    TheStatistics().OnLevelStart();
    TheStatistics().OnGoalReached();
    TheStatistics().OnLevelEnd(false);
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"LevelStarted @0 0", "LevelGoalComplete @0 0",
                                        "LevelFailed @0 0"}));
}

TEST_F(StatisticsTest, GameSessionSlots)
{
    Statistics& stats = TheStatistics();
    Engine::TestClock::Set(Engine::UnixTime{kNow + 50, 0});
    // While the session counter is 0 an app start only stamps the time; it neither counts a
    // session nor writes the file.
    stats.OnAppStart();
    EXPECT_EQ(stats.SessionStartTime, kNow + 50);
    EXPECT_EQ(stats.CurrentGameSession, 0);
    EXPECT_TRUE(Get("user/statistics.txt").empty());

    // Opens the count, from 0 to 1, and saves at once.
    stats.OnNewSession();
    EXPECT_EQ(stats.CurrentGameSession, 1);
    EXPECT_NE(SavedText("statistics.txt").find("\"CurrentGameSession\" : 1"), std::string::npos);
    // With the counter above 0 the same call now counts a further session and saves it.
    stats.OnAppStart();
    EXPECT_EQ(stats.CurrentGameSession, 2);
    EXPECT_NE(SavedText("statistics.txt").find("\"CurrentGameSession\" : 2"), std::string::npos);
}

} // namespace
