/*
 * Holds the level record's own bookkeeping to worked numbers: target score and stars, progress and
 * goal checks for the level modes, the window of shown tasks, and the limits on moves and time.
 * The tests write the global TheLevelDesc directly, call its counting methods as play would, and
 * read back the fields or the goal list. Because that record, the playing field, the obstacle
 * descriptions and the colour permutation are shared by the whole program, the fixture resets them
 * around the tests. Within a test the steps build on one another, so moving one changes the
 * numbers expected further down.
 */
#include "game/board/LevelDesc.h"

#include "game/board/QSField.h"

#include "game/board/DescObstacle.h"
#include "game/scenes/GameTextures.h"
#include "game/values/GameplaySettings.h"
#include "support/RecordingSoundImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using Ints = std::vector<int32_t>;

class LevelStateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // An assignment refills the global record in place, so the `level` reference, bound before
        // SetUp runs, stays valid.
        TheLevelDesc = LevelDesc();
        level.Subset = {"3", "5", "1", "2"};
        level.CompleteScore = 1000;
        level.SilverScore = 2000;
        level.GoldScore = 3000;
        level.SetFullMoves(20);
        // As the level loader does: colours shown in their own slots.
        GameTextures::ResetColorPermutation();
    }
    void TearDown() override
    {
        GameTextures::ChipColorPermutation.clear();
        DeleteTheField();
        DescObstacle::Clear();
        TheLevelDesc = LevelDesc();
    }
    // Rebuilds the goals from the record's present state, then flattens them to
    // "name:current/target", so one comparison covers order, names and counts.
    std::vector<std::string> GoalNames()
    {
        level.BuildGoals();
        std::vector<std::string> names;
        for (const LevelGoal& goal : level.Goals.Items)
        {
            names.push_back(goal.GoalName + ":" + std::to_string(goal.GoalCurrent) + "/" +
                            std::to_string(goal.GoalTarget));
        }
        return names;
    }

    LevelDesc& level = TheLevelDesc;
};

TEST_F(LevelStateTest, TargetScoreAndStars)
{
    level.Mode = 0;
    // 1000 is the last move count that still acts as a limit and asks for the complete score; from
    // 1001 on the gold score is the target.
    level.SetFullMoves(1000);
    EXPECT_EQ(level.TargetScore(), 1000);
    level.SetFullMoves(1001);
    EXPECT_EQ(level.TargetScore(), 3000);

    level.SetFullMoves(20);
    level.SetMovesUsed(4);
    // From 0 to 3500 crosses 1000, 2000 and 3000 in a single call; the skipped stars keep -1, the
    // mark for not reached.
    level.AddScore(3500, 1);
    EXPECT_EQ(level.StarMoves[0], -1);
    EXPECT_EQ(level.StarMoves[1], -1);
    EXPECT_EQ(level.StarMoves[2], 4) << "one jump past gold sets only the third star";
    EXPECT_TRUE(level.IsGoalReached());
    // With 20 moves the target is 1000, so 3500 / 1000 gives 3.5.
    EXPECT_FLOAT_EQ(level.GetProgress(), 3.5f) << "mode 0 stays unclamped";
}

// Each threshold counts from the score that equals it: the star is reached there, with its
// effect's sound, and the move it came on is kept.
TEST_F(LevelStateTest, EachStarIsReachedAtItsThresholdWithItsSound)
{
    struct Step
    {
        int32_t score;
        int32_t stars;
        int32_t soundsSoFar;
    };
    // Sounds are running totals. The index of a step is also its move number, so the thresholds
    // fall on moves 1, 3 and 5.
    const Step steps[] = {{999, 0, 0},  {1000, 1, 1}, {1999, 1, 1},
                          {2000, 2, 2}, {2999, 2, 2}, {3000, 3, 3}};
    for (const bool enabled : {true, false})
    {
        SCOPED_TRACE(enabled ? "scores shown" : "scores off");
        RecordingSoundImpl::Log sounds;
        RecordingSoundImpl::Install(sounds);
        TheLevelDesc = LevelDesc();
        level.CompleteScore = 1000;
        level.SilverScore = 2000;
        level.GoldScore = 3000;
        level.ScoreEnabled = enabled;
        for (int32_t move = 0; move < static_cast<int32_t>(std::size(steps)); ++move)
        {
            const Step& step = steps[move];
            level.SetMovesUsed(move);
            // Adds only the difference, which lands the score exactly on the step: from 999 to
            // 1000 adds 1. The score rises with scores off too; only the kept moves and the sounds
            // stay away.
            level.AddScore(step.score - level.Score, 1);
            SoundHost::Update(100.0f);
            EXPECT_EQ(level.Stars(level.Score), step.stars) << step.score;
            const auto played = std::count(sounds.playedNames.begin(), sounds.playedNames.end(),
                                           std::string("m3_star_achieved.ogg"));
            EXPECT_EQ(played, enabled ? step.soundsSoFar : 0) << step.score;
        }
        const Ints starMoves(std::begin(level.StarMoves), std::end(level.StarMoves));
        EXPECT_EQ(starMoves, enabled ? (Ints{1, 3, 5}) : (Ints{-1, -1, -1}));
        // The recorder writes into this pass's local log, so it must go before the log leaves
        // scope.
        RecordingSoundImpl::Remove();
    }
}

// A progress whose denominator is 0 would divide by 0: it is 1 when the goal holds and 0 otherwise.
// Refill lists, their weights and the bonus credit are never read past their ends
// (LevelFileTest.ExtremeNumbersStayInRange, BoardCellTest.RefillAndDropTokensTakeFromTheLevel).
TEST_F(LevelStateTest, ZeroDenominatorsGiveAllOrNothing)
{
    struct Case
    {
        int32_t mode;
        int32_t completeScore;
        int32_t score;
        float progress;
    };
    // Score 0 meets a complete score of 0, and the emptied or untouched task lists of modes 2 to 5
    // leave nothing to do, hence 1. Modes -1 and 6 have no goal that can hold, so even 5000 points
    // give 0.
    const Case cases[] = {
        {0, 0, 0, 1.0f},    {2, 1000, 0, 1.0f},     {3, 1000, 0, 1.0f}, {4, 1000, 0, 1.0f},
        {5, 1000, 0, 1.0f}, {-1, 1000, 5000, 0.0f}, {6, 1000, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        level.Mode = c.mode;
        level.CompleteScore = c.completeScore;
        level.Score = c.score;
        level.ChipsToCut.clear();
        level.ChipTaskProgress.clear();
        const float progress = level.GetProgress();
        EXPECT_FALSE(std::isnan(progress)) << c.mode;
        EXPECT_FLOAT_EQ(progress, c.progress) << c.mode;
    }
    level.Mode = 4;
    level.ScoreRequired = true;
    level.CompleteScore = 0;
    level.GoldScore = 0;
    // A chain entry of 0 is a finished task. The 5 still standing keeps the goal open although the
    // required score of 0 is already met.
    level.ChainsToCut = {0, 5};
    EXPECT_FLOAT_EQ(level.GetProgress(), 0.5f);
    EXPECT_FALSE(level.IsGoalReached());
}

// A level that also requires a score is won only once its mode's goal holds and the score has
// reached the target: the complete score, or the gold score without a real move limit.
TEST_F(LevelStateTest, AScoreRequiredGoalAlsoNeedsTheTargetScore)
{
    struct Row
    {
        const char* what;
        bool required;
        bool chainsDone;
        int32_t fullMoves;
        int32_t score;
        bool reached;
    };
    // The last two rows turn on the target: 2999 is far above the complete score, but with 1001
    // moves the gold score of 3000 decides.
    const Row rows[] = {
        {"no score required", false, true, 20, 0, true},
        {"below the complete score", true, true, 20, 999, false},
        {"at the complete score", true, true, 20, 1000, true},
        {"the score without the chains", true, false, 20, 5000, false},
        {"no move limit: below gold", true, true, 1001, 2999, false},
        {"no move limit: at gold", true, true, 1001, 3000, true},
    };
    level.Mode = LevelMode::Chains;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        level.ScoreRequired = row.required;
        level.ChainsToCut = {row.chainsDone ? 0 : 3, 0};
        level.SetFullMoves(row.fullMoves);
        level.Score = row.score;
        EXPECT_EQ(level.IsGoalReached(), row.reached);
    }
}

TEST_F(LevelStateTest, ChipTasksCountInTheWindow)
{
    level.Mode = 2;
    level.ChipsToCut = {2, 3, 1};
    // The first two tasks want the same colour, which shows that a cut is credited to the task in
    // the window and not to the later one.
    level.ColorsToCut = {1, 1, 102};
    level.TasksToShow = 1;
    level.PostLoad();
    EXPECT_EQ(level.CountHiddenTasks(), 2);
    level.CountChipCut(1);
    // This cut leaves the progress at 1; the next plain cut of code 1 raises it to 2 and finishes
    // the first task.
    level.CountChipCut(5) /* second-kind chip of colour 1: n = 4 */;
    EXPECT_EQ(level.ChipTaskProgress, (Ints{1, 0, 0}));
    level.CountChipCut(1);
    EXPECT_EQ(level.ChipTaskProgress, (Ints{2, 0, 0}));
    EXPECT_EQ(level.TaskWindowState, 2);
    // Goal names use the chip's name from Subset, not its index: colour 1 is "5".
    EXPECT_EQ(GoalNames(), (std::vector<std::string>{"goal_chip5:2/2", "goal_chip5:0/3"}))
        << "the window grows by one while a task slides out";
    level.TaskWindowIndex = 2;
    level.TaskWindowState = 1;
    EXPECT_EQ(GoalNames(), (std::vector<std::string>{"goal_chip102:0/1"}));
    // Credits the third task, wanted as 102. The goal still waits for the second task, at 0 of 3,
    // which is then filled by hand.
    level.CountChipCut(8 + 2) /* board code 2n + 2: bonus kind 2 */;
    EXPECT_FALSE(level.IsGoalReached());
    level.ChipTaskProgress[1] = 3;
    EXPECT_TRUE(level.IsGoalReached());
    EXPECT_FLOAT_EQ(level.GetProgress(), 1.0f);
}

TEST_F(LevelStateTest, ChainTasksAndTheScoreGoalPosition)
{
    level.Mode = 4;
    level.ChainsToCut = {4, 5};
    level.ColorsToCut = {0, 1};
    level.TasksToShow = 1;
    // The second argument is the position in the shown goal list. Without a score goal, position 0
    // is the first chain task, and finishing it sets its entry to 0.
    level.CountChainCut(0, 0);
    EXPECT_EQ(level.ChainsToCut, (Ints{0, 5}));
    EXPECT_EQ(level.TaskWindowState, 2);

    level.ChainsToCut = {4, 5};
    level.TaskWindowState = 1;
    level.ScoreRequired = true;
    level.CountChainCut(0, 0);
    EXPECT_EQ(level.ChainsToCut, (Ints{4, 5})) << "the score goal stands first";
    // With the score goal at position 0, the first chain task moves to position 1.
    level.CountChainCut(0, 1);
    EXPECT_EQ(level.ChainsToCut, (Ints{0, 5}));

    level.TasksToShow = 2;
    level.TaskWindowState = 1;
    std::vector<int32_t> lengths;
    std::vector<int32_t> codes;
    EXPECT_EQ(level.MatchChainTasks({3, 6, 0, 0}, lengths, codes), 2);
    EXPECT_EQ(lengths, (Ints{3, 6}));
    EXPECT_EQ(GoalNames(), (std::vector<std::string>{"goal_score:0/1000", "goal_chain3:0/0",
                                                     "goal_chain5:0/5"}));
}

TEST_F(LevelStateTest, DropsAndObjects)
{
    level.Mode = 3;
    level.DropsToFall = {2, 2, 3};
    // Equal entries are gathered into one goal, so the two 2s become a target of 2.
    EXPECT_EQ(GoalNames(), (std::vector<std::string>{"goal_drop2:0/2", "goal_drop3:0/1"}));
    EXPECT_EQ(level.TakeNextDrop(), 2);
    level.DropsToFall = {1, 2};
    EXPECT_EQ(level.TakeNextDrop(), 1);
    EXPECT_EQ(level.TakeNextDrop(), 2);
    EXPECT_EQ(level.TakeNextDrop(), 0);
    // A taken drop is marked by adding 100 instead of being removed, so the list keeps its length;
    // once every entry is marked, the answer is 0.
    EXPECT_EQ(level.DropsToFall, (Ints{101, 102}));

    DescObstacle::Add(Engine::DescNode("Name=plate\nType=0\n"));
    auto* board = &ReplaceTheField<QSField>();
    board->Cells[0][0].Parse("1e");
    board->Cells[0][1].Parse("2e");
    board->Cells[3][3].Parse("3x");
    level.Mode = 5;
    // Counts what stands on the field now as the goals' targets, so the cells must be filled
    // first. Clearing one of the two obstacles afterwards reads as 1/2.
    level.StartLevel();
    EXPECT_EQ(level.StartObstacleCounts[0], 2);
    EXPECT_EQ(level.StartTileCounts[2], 1);
    board->Cells[0][0].Parse("1");
    EXPECT_EQ(GoalNames(), (std::vector<std::string>{"goal_obstacle1:1/2"}));
    EXPECT_FLOAT_EQ(level.GetProgress(), 0.5f);
    level.Mode = 1;
    EXPECT_EQ(GoalNames(), (std::vector<std::string>{"goal_tile2:0/1", "goal_tile1:0/0"}));
    EXPECT_FALSE(level.IsGoalReached());
}

TEST_F(LevelStateTest, MovesTimeAndPurchases)
{
    level.Mode = 0;
    level.SetFullMoves(0);
    level.SetFullTime(30);
    level.SetElapsedTime(34);
    level.AddExtraMovesOrTime(false);
    // The elapsed time is first held to the limit, 34 to 30, and then 15 seconds are added.
    // Without that the player would get only 11 of them.
    EXPECT_FLOAT_EQ(level.ElapsedTime(), 30);
    EXPECT_FLOAT_EQ(level.FullTime(), 45);
    EXPECT_EQ(level.StatRecord.ExtraPurchases[0], 1) << "after a loss";
    EXPECT_TRUE(level.CanContinue());

    level.SetFullMoves(5);
    level.SetFullTime(0);
    level.SetMovesUsed(5);
    EXPECT_FALSE(level.CanContinue());
    level.AddExtraMovesOrTime(true);
    EXPECT_EQ(level.FullMoves(), 10);
    EXPECT_EQ(level.StatRecord.ExtraPurchases[1], 1) << "while the level runs";

    level.SetFullTime(20);
    level.SetFullMoves(50);
    level.SetElapsedTime(20);
    // 45 moves are still unused here, but the time is up and that alone ends the level.
    EXPECT_FALSE(level.CanContinue()) << "a timed level ends on its time";

    // The time limit has to go first, since the elapsed 20 seconds are still on the record.
    level.SetFullTime(0);
    level.SetFullMoves(10);
    level.SetMovesUsed(2);
    level.Score = 1000;
    level.BonusesOnFieldEnabled = false;
    EXPECT_TRUE(level.CanConvertMoves());
    // Uses up one move, 2 to 3, and pays the fixed score step for it.
    level.EndLevelBonusStep();
    EXPECT_EQ(level.MovesUsed(), 3);
    EXPECT_EQ(level.Score, 1000 + GameplaySettings::EndLevelBonusScoreStep);

    level.RecordGoalReached();
    EXPECT_EQ(level.GoalReachedMoves, 3);
    level.SetMovesUsed(7);
    level.RecordGoalReached();
    EXPECT_EQ(level.GoalReachedMoves, 3) << "only the first time counts";

    level.StatRecord.StartBoosters = {1, 11};
    level.ApplyStartBoosters();
    // Booster 1 adds the 5 extra moves to the 10.
    EXPECT_EQ(level.FullMoves(), 15);
    EXPECT_EQ(GameplaySettings::LightningAtStartIndex, 1);
    // The run indices live outside the level record and TearDown does not touch them, so they are
    // reset here to keep them from reaching the next test.
    GameplaySettings::ResetRunIndices();
}

} // namespace
