#include "game/board/BoardTestSupport.h"

namespace
{

using BoardTesting::BoardTest;
using QSFieldStatesTest = BoardTest;

TEST_F(QSFieldStatesTest, BuiltInDurationsAndTheirTimers)
{
    QSField& board = Load("chains.lvl");
    const std::array<float, 21> table = {1000, -1,  3000, 1000, 1000, 200,  350,  50, 1200, 50, 50,
                                         -1,   650, 900,  50,   -1,   3500, 3500, -1, 3500, -1};
    EXPECT_EQ(board.StateDurations, table);

    struct Case
    {
        int32_t state;
        float timer;
        int32_t current;
    };
    // Tasks shown times out inside its own entry; the second timer rule then gives state 4 its
    // timer. The win wave keeps the timer its entry set from the wave's length.
    const Case cases[] = {
        {QSField::DropExit, 50.0f, QSField::DropExit},
        {QSField::TasksShown, 1000.0f, QSField::StartBonuses},
        {QSField::WaitBonusFlights, 650.0f, QSField::WaitBonusFlights},
        {QSField::WinWave, 1450.0f, QSField::WinWave},
        {QSField::Input, -1.0f, QSField::Input},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        board.SetState(c.state);
        EXPECT_EQ(board.State, c.current);
        EXPECT_FLOAT_EQ(board.StateTimer, c.timer);
    }
}

TEST_F(QSFieldStatesTest, TimersRunOutOnTheFrameAfterReachingZero)
{
    QSField& board = Load("chains.lvl");
    board.StateDurations[QSField::DropExit] = 0.0f;
    board.SetState(QSField::DropExit);
    EXPECT_EQ(board.State, QSField::DropExit) << "a timer of 0 waits for the next frame";
    Frame(20.0f);
    EXPECT_EQ(board.State, QSField::Gravity);

    board.SetState(QSField::Gravity);
    Frame(340.0f);
    EXPECT_EQ(board.State, QSField::Gravity);
    EXPECT_FLOAT_EQ(board.StateTimer, 10.0f);
    Frame(10.0f);
    EXPECT_EQ(board.State, QSField::Input) << "exactly 0 times out in that frame";

    Run(5000.0f);
    EXPECT_EQ(board.State, QSField::Input) << "a negative timer never times out";
    EXPECT_LT(board.StateTimer, -5000.0f);
}

TEST_F(QSFieldStatesTest, FastForwardSpeedsStatesButNotTheFieldCountdowns)
{
    QSField& board = Load("chains.lvl");
    board.SetState(QSField::WaitBonusFlights);
    board.FastForward = true;
    board.DimTimer = 200.0f;
    Frame(20.0f);
    EXPECT_FLOAT_EQ(board.StateTimer, 550.0f);
    EXPECT_FLOAT_EQ(board.DimTimer, 180.0f);
}

TEST_F(QSFieldStatesTest, AutotestUsesTheTableForTheEndStates)
{
    QSField& board = Load("chains.lvl");
    board.AutotestMode = true;
    board.StartLevel();
    EXPECT_EQ(board.State, QSField::Intro);
    EXPECT_FLOAT_EQ(board.StateTimer, 100.0f);
    for (const int32_t state : {QSField::WinWave, QSField::WinBurst, QSField::LoseAnimation})
    {
        // A timer that no table entry has: a state keeping it would show it.
        board.StateTimer = 777.0f;
        board.SetState(state);
        EXPECT_FLOAT_EQ(board.StateTimer, 100.0f) << state;
    }
}

TEST_F(QSFieldStatesTest, TheLevelStartRunsIntoInput)
{
    QSField& board = Load("chains.lvl");
    board.StartLevel();
    Run(3000.0f);
    EXPECT_EQ(board.State, QSField::Input);
    EXPECT_EQ(board.TasksIntroCount, 1);
}

// The board's own limit stops the input in the frame the level clock passes the time limit, not
// a frame later and not once the clock shows a second past 00:00.
TEST_F(QSFieldStatesTest, ATimedLevelStopsTheInputInTheFrameItsTimeRunsOut)
{
    QSField& board = Load("chains.lvl");
    TheLevelDesc.SetFullTime(1.0f);
    // 62 frames of 16 ms leave 8 ms; the 63rd passes the limit.
    for (int frame = 1; frame <= 62; ++frame)
    {
        Frame(16.0f);
        ASSERT_EQ(board.State, QSField::Input) << "frame " << frame;
    }
    EXPECT_NEAR(TheLevelDesc.ElapsedTime(), 0.992f, 1e-4f);
    Frame(16.0f);
    EXPECT_EQ(board.State, QSField::Gravity) << "the end sequence starts with gravity";
    EXPECT_EQ(TheLevelDesc.MovesUsed(), 0);
}

// Escape (and the pause button) pauses nothing while a met goal runs on into the win, to the won
// state (RunsIntoWin): leaving there booked the win as not won, and from the won state the pause
// ended it again as failed. The lose sequence pauses. Also held by
// AlchemyFieldTest.TheQueriesFollowTheState,
// GameSceneTest.EscapeOpensThePauseButNotOnTheRunIntoAMetGoalsWin and GameSceneEndSequenceTest (in
// GameSceneLevelTest.cpp).
//
// The menu's buttons are shut through the intro and the win and lose sequences. From the moment
// the goal is met the board runs on into the win by itself: a level left from a pause before the
// won state (and from the won state a pause would end the won level a second time, as failed) was
// booked as not won, so the pause stays shut there. A level whose goal is not met is lost either
// way and pauses to its end.
TEST_F(QSFieldStatesTest, ThePauseStaysShutOnceTheGoalIsMetAndTheEndRuns)
{
    QSField& board = Load("finder_open.lvl");
    struct Row
    {
        int32_t state;
        bool goalMet;
        bool menu;
        bool intoWin;
    };
    using F = QSField;
    const Row rows[] = {
        {F::Intro, false, false, false},
        {F::GoalShown, false, true, false},
        {F::Input, false, true, false},
        {F::Input, true, true, false},
        {F::BoosterTarget, false, true, false},
        {F::Removal, false, true, false},
        {F::Removal, true, true, true},
        {F::Gravity, false, true, false},
        {F::Gravity, true, true, true},
        {F::DropExit, true, true, true},
        {F::WaitBonusFlights, false, true, false},
        {F::WaitBonusFlights, true, true, true},
        {F::ConvertMove, true, true, true},
        {F::ExplodeBonus, false, true, false},
        {F::ExplodeBonus, true, true, true},
        {F::Reserved, false, false, false},
        {F::WinWave, true, false, true},
        {F::WinBurst, true, false, true},
        {F::Won, true, false, true},
        {F::LoseAnimation, false, false, false},
        {F::Lost, false, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.state << (row.goalMet ? " goal met" : ""));
        TheLevelDesc.Score = row.goalMet ? TheLevelDesc.CompleteScore : 0;
        ASSERT_EQ(TheLevelDesc.IsGoalReached(), row.goalMet);
        board.State = row.state;
        EXPECT_EQ(board.CanOpenMenu(), row.menu);
        EXPECT_EQ(board.RunsIntoWin(), row.intoWin);
    }
}

TEST_F(QSFieldStatesTest, LayoutStacksScaledRowsFromTheBottom)
{
    QSField& board = Load("chains.lvl");
    EXPECT_NEAR(board.FieldRect.y1 - board.FieldRect.y0, 684.25f, 1e-3f);
    EXPECT_FLOAT_EQ(board.RowRects[6].y1, board.FieldRect.y1);
    EXPECT_FLOAT_EQ(board.RowRects[6].y1 - board.RowRects[6].y0, 100.0f);
    EXPECT_NEAR(board.RowRects[0].y0, board.FieldRect.y0, 1e-3f);
    EXPECT_NEAR(board.RowRects[0].x1 - board.RowRects[0].x0, 7 * 95.5f, 1e-3f);
    EXPECT_NEAR(Cell(0, 0).centre.x, board.RowRects[0].x0 + 95.5f / 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Cell(0, 0).scale, 0.955f);
}

TEST_F(QSFieldStatesTest, CollapsedRowsHitNothing)
{
    QSField& board = Load("chains.lvl");
    CellSize = 0.5f;
    board.SetCenter(Engine::Point{400.0f, 400.0f});
    EXPECT_EQ(board.CellAtPoint(Engine::Point{400.0f, 400.0f}), BoardPoint{});
}

} // namespace
