// Moves or time left, the goal and the end-level bonus: the one rule of the level record, and
// the board and the game scene following it.
#include "game/board/LevelDesc.h"

#include "game/board/BoardTestSupport.h"
#include "game/play/GameScene.h"
#include "game/values/GameplaySettings.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using BoardTesting::BoardTest;

struct Row
{
    const char* what;
    int32_t fullMoves;
    int32_t movesUsed;
    float fullTime;
    float elapsed;
    bool goalReached;
    bool bonusEnabled;
    // What the rule answers: the moves and the seconds left (never below 0), moves or time
    // left, play on, convert at the end, finished for the bookkeeping.
    int32_t movesLeft;
    float timeLeft;
    bool left;
    bool goOn;
    bool convert;
    bool finished;
};

// clang-format off
const Row kRows[] = {
    {"moves left",                     10,    9,  0.0f,  0.0f, false, true,  1,  0.0f, true,  true,  false, false},
    {"no move left",                   10,   10,  0.0f,  0.0f, false, true,  0,  0.0f, false, false, false, true},
    {"more moves used than given",     10,   11,  0.0f,  0.0f, true,  true,  0,  0.0f, false, false, false, true},
    {"goal reached, moves convert",    10,    7,  0.0f,  0.0f, true,  true,  3,  0.0f, true,  false, true,  false},
    {"end-level bonus off",            10,    7,  0.0f,  0.0f, true,  false, 3,  0.0f, true,  false, false, false},
    {"time left, moves used up",        5,    5, 60.0f, 30.0f, false, true,  0, 30.0f, true,  true,  false, false},
    {"time up, moves left",            50,    0, 60.0f, 60.0f, false, true, 50,  0.0f, false, false, false, true},
    {"time run over",                   0,    0, 60.0f, 61.5f, false, true,  0,  0.0f, false, false, false, true},
    {"time left converts",              0,    0, 60.0f, 30.0f, true,  true,  0, 30.0f, true,  false, true,  false},
    {"1000 moves are a limit",       1000,  998,  0.0f,  0.0f, true,  true,  2,  0.0f, true,  false, true,  false},
    {"above 1000 nothing converts",  1001,  999,  0.0f,  0.0f, true,  true,  2,  0.0f, true,  false, false, true},
    {"above 1000 only the goal ends", 1001, 1001,  0.0f,  0.0f, false, true,  0,  0.0f, false, false, false, false},
};
// clang-format on

// The fixture level's score goal of 10, reached or not; the other values from the row.
void Apply(LevelDesc& level, const Row& row)
{
    level.Mode = LevelMode::Score;
    level.CompleteScore = 10;
    level.SilverScore = 10;
    level.GoldScore = 10;
    level.Score = row.goalReached ? 10 : 0;
    level.SetFullMoves(row.fullMoves);
    level.SetMovesUsed(row.movesUsed);
    level.SetFullTime(row.fullTime);
    level.SetElapsedTime(row.elapsed);
    level.EndLevelBonusEnabled = row.bonusEnabled;
}

TEST(LevelLimitsTest, MovesOrTimeLeftTheGoalAndTheBonusDecide)
{
    for (const Row& row : kRows)
    {
        SCOPED_TRACE(row.what);
        LevelDesc level;
        Apply(level, row);
        ASSERT_EQ(level.IsGoalReached(), row.goalReached);
        EXPECT_EQ(level.MovesLeft(), row.movesLeft);
        EXPECT_FLOAT_EQ(level.TimeLeft(), row.timeLeft);
        EXPECT_EQ(level.HasMovesOrTimeLeft(), row.left);
        EXPECT_EQ(level.CanContinue(), row.goOn);
        EXPECT_EQ(level.CanConvertMoves(), row.convert);
    }
}

// Moves are added on a level with a move limit, else time, after the elapsed time is held to the
// limit; the start booster and the continue purchase add through the same rule (the wheel's
// rewards: WheelOfFortuneSceneTest).
TEST(LevelLimitsTest, MovesAreAddedOnAMovesLevelElseTime)
{
    struct Case
    {
        const char* what;
        int32_t fullMoves;
        float fullTime;
        float elapsed;
        int32_t movesAfter;
        float timeAfter;
        float elapsedAfter;
    };
    const Case cases[] = {
        {"a moves level", 10, 0.0f, 0.0f, 15, 0.0f, 0.0f},
        {"moves and time: the moves", 10, 60.0f, 70.0f, 15, 60.0f, 70.0f},
        {"a timed level", 0, 60.0f, 20.0f, 0, 75.0f, 20.0f},
        {"time run over", 0, 60.0f, 64.0f, 0, 75.0f, 60.0f},
        {"neither: the time", 0, 0.0f, 0.0f, 0, 15.0f, 0.0f},
    };
    const auto prepare = [](LevelDesc& level, const Case& c)
    {
        level.SetFullMoves(c.fullMoves);
        level.SetFullTime(c.fullTime);
        level.SetElapsedTime(c.elapsed);
    };
    const auto expect = [](const LevelDesc& level, const Case& c, const char* how)
    {
        EXPECT_EQ(level.FullMoves(), c.movesAfter) << how;
        EXPECT_FLOAT_EQ(level.FullTime(), c.timeAfter) << how;
        EXPECT_FLOAT_EQ(level.ElapsedTime(), c.elapsedAfter) << how;
    };
    ASSERT_EQ(GameplaySettings::ExtraMovesValue, 5);
    ASSERT_EQ(GameplaySettings::ExtraTimeValue, 15);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LevelDesc level;
        prepare(level, c);
        level.AddMovesOrTime(5, 15.0f);
        expect(level, c, "added");

        LevelDesc bought;
        prepare(bought, c);
        bought.AddExtraMovesOrTime(true);
        expect(bought, c, "the continue purchase");

        LevelDesc boosted;
        prepare(boosted, c);
        boosted.StatRecord.StartBoosters = {1};
        boosted.ApplyStartBoosters();
        GameplaySettings::ResetRunIndices();
        expect(boosted, c, "the start booster");
    }
}

class LevelLimitsBoardTest : public BoardTest
{
protected:
    QSField& LoadRow(const Row& row)
    {
        QSField& board = Load("finder_open.lvl");
        Apply(TheLevelDesc, row);
        return board;
    }

    void RunWhile(QSField& board, int32_t state)
    {
        for (int32_t i = 0; i < 100 && board.State == state; ++i)
        {
            Frame(20.0f);
        }
    }
};

// Every place that asks whether the level can go on gives the rule's answer: the board's input
// frame, its gravity timeout into the end sequence, the conversion of a move, and the game
// scene's bookkeeping.
TEST_F(LevelLimitsBoardTest, TheBoardAndTheGameSceneFollowTheOneRule)
{
    for (const Row& row : kRows)
    {
        SCOPED_TRACE(row.what);

        QSField& input = LoadRow(row);
        Frame(20.0f);
        EXPECT_EQ(input.State, row.left ? QSField::Input : QSField::Gravity)
            << "the input frame's limits";

        QSField& gravity = LoadRow(row);
        gravity.SetState(QSField::Gravity);
        RunWhile(gravity, QSField::Gravity);
        const int32_t afterGravity = row.goOn      ? QSField::Input
                                     : row.convert ? QSField::ConvertMove
                                                   : QSField::ExplodeBonus;
        EXPECT_EQ(gravity.State, afterGravity) << "the gravity timeout and the first conversion";

        QSField& convert = LoadRow(row);
        convert.SetState(QSField::ConvertMove);
        EXPECT_EQ(convert.ConvertedMoves, row.convert ? 1 : 0);
        EXPECT_EQ(convert.State, row.convert ? QSField::ConvertMove : QSField::ExplodeBonus);

        Apply(TheLevelDesc, row);
        EXPECT_EQ(GameScene::IsLevelFinished(), row.finished) << "the game scene's bookkeeping";
    }
}

} // namespace
