// What the board reports of one move, read through a recording listener plugged into the field
// in place of play's: the records in the order the statistics and the signals get them, then
// each cell's break, points flight and rising points in the order the cells clear.

#include "game/board/BoardTestSupport.h"
#include "game/board/RecordingBoardListener.h"

#include <string>
#include <vector>

namespace
{

using BoardTesting::BoardTest;
using BoardTesting::RecordingBoardListener;
using BoardListenerTest = BoardTest;

std::string At(Engine::Point point)
{
    return std::to_string(static_cast<int32_t>(point.x)) + "," +
           std::to_string(static_cast<int32_t>(point.y));
}

TEST_F(BoardListenerTest, OneMoveReportsItsChainScoreAndEffects)
{
    RecordingBoardListener recorder;
    QSField& board = Load("chains.lvl", recorder);
    const int32_t scoreBefore = TheLevelDesc.Score;
    // Red, red and the joker: 10, 20 and 30 points by the chain's place.
    Drag({{0, 0}, {0, 1}, {0, 2}});
    Run(3000.0f);
    ASSERT_EQ(board.State, QSField::Input);

    std::vector<std::string> expected = {
        "RecordChain 3 0000001", // the joker is the chain's one bonus of kind 6
        "ChainMatched 3 3 0",
        "TurnScored 60",
        "ChipsDestroyed 3",
    };
    const struct
    {
        int32_t column;
        int32_t points;
        int32_t type;
    } cleared[] = {{0, 10, 0}, {1, 20, 0}, {2, 30, 100}};
    for (const auto& cell : cleared)
    {
        const BoardCell& at = Cell(0, cell.column);
        const float half = CellSize / 2.0f;
        const std::string square = At({at.centre.x - half, at.centre.y - half}) + "-" +
                                   At({at.centre.x + half, at.centre.y + half});
        const std::string points = std::to_string(cell.points);
        const std::string type = std::to_string(cell.type);
        expected.push_back("StartChipBreak " + At(at.centre) + " " + type);
        expected.push_back("StartScoreFly " + points + " 1 " + square);
        expected.push_back("StartFieldText " + points + " " + At(at.centre) + " " + type);
    }
    expected.push_back("RemovalLeft 1");
    EXPECT_EQ(recorder.calls, expected);
    EXPECT_EQ(TheLevelDesc.Score, scoreBefore) << "the points count only when their flights land";
}

// A chain booked for a task of the goal list flies to that task's goal as the list stands when
// the chip leaves, though the task window moved on in between.
TEST_F(BoardListenerTest, AChainTasksFlightTakesItsTasksGoalAfterTheWindowMovedOn)
{
    RecordingBoardListener recorder;
    QSField& board = Load("chains.lvl", recorder);
    TheLevelDesc.Mode = 4;
    TheLevelDesc.TasksToShow = 2;
    TheLevelDesc.ChainsToCut = {0, 3, 3, 3};
    TheLevelDesc.ColorsToCut = {1, 1, 0, 3};
    // Sliding: the list holds tasks 0 to 2, and the chain of colour 0 is task 2's, goal 2.
    TheLevelDesc.TaskWindowIndex = 0;
    TheLevelDesc.TaskWindowState = 3;
    TheLevelDesc.BuildGoals();
    Drag({{3, 1}, {2, 2}, {1, 3}});
    // The slide ends before the chips leave: the list now holds tasks 1 and 2.
    TheLevelDesc.TaskWindowIndex = 1;
    TheLevelDesc.TaskWindowState = 4;
    TheLevelDesc.BuildGoals();
    Run(3000.0f);
    ASSERT_EQ(board.State, QSField::Input);

    std::vector<std::string> goals;
    for (const std::string& call : recorder.calls)
    {
        if (call.starts_with("StartChipFly"))
        {
            goals.push_back(call.substr(call.rfind(' ') + 1));
        }
    }
    EXPECT_EQ(goals, std::vector<std::string>(3, "1"));
}

} // namespace
