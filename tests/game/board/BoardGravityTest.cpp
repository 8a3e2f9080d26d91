/*
 * Checks how a board settles after chips are removed: columns closing up, refills, diagonal
 * slides, drops, diamonds and the timing of the fall. Most tests write the board as rows of text,
 * mark the removed cells, run either one pass or the whole entry into the gravity state, and
 * compare the board read back as text. The refill list is fixed, so each new colour is known
 * beforehand. The level description is shared with the board, so its values must be in place
 * before the step that reads them. Timing tests look at the planned paths and the state timer
 * instead.
 */
#include "game/board/BoardRows.h"
#include "game/board/BoardTestSupport.h"

#include "Engine/Desc/DescNode.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{

using BoardTesting::BoardTest;
using BoardTesting::Rows;
using BoardTesting::SetRows;

// One board of the drops mode before and after. In the drop lists a plain number still waits to
// fall, and the same number plus 100 is on the board.
struct DropCase
{
    const char* name;
    std::vector<int32_t> drops;
    int32_t maxOnField;
    std::vector<std::string> before;
    std::vector<BoardPoint> removed;
    std::vector<std::string> after;
    std::vector<int32_t> dropsAfter;
};

// Gives the tests a board with one known obstacle kind and a known refill list, so the expected
// rows can be worked out by hand.
class BoardGravityTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        // The obstacle kinds are static, so they are emptied before and after each test; a kind
        // left behind would change how later rows are read.
        DescObstacle::Clear();
        DescObstacle::Add(Engine::DescNode("Name=plate\nType=0\n"));
    }
    void TearDown() override
    {
        BoardTest::TearDown();
        DescObstacle::Clear();
    }

    // `level` sets the level's values before the rows are read.
    QSField& Prepare(const std::vector<std::string>& rows, const std::vector<BoardPoint>& removed,
                     const std::function<void(LevelDesc&)>& level = {})
    {
        QSField& board = Load("gravity.lvl");
        // New chips take 6, 5, 4, 3 (colours 5 down to 2) in that order.
        TheLevelDesc.RefillColours = {5, 4, 3, 2};
        // The index names the last colour taken, so -1 makes the next new chip take entry 0, which
        // shows as 6.
        TheLevelDesc.RefillIndex = -1;
        if (level)
        {
            // Must come before SetRows: reading a `d` cell claims an entry of DropsToFall, turning
            // 1 into 101, so the list has to be there already.
            level(TheLevelDesc);
        }
        SetRows(board, rows);
        for (const BoardPoint p : removed)
        {
            // Mark 1 stands for a removed cell. The chip stays in the cell until gravity closes
            // the column over it.
            board.Cells[p.row][p.column].mark = 1;
        }
        return board;
    }

    // A board of the drops mode after one gravity pass, or after the whole gravity state entry.
    void CheckDropCase(const DropCase& c, bool wholeState)
    {
        QSField& board = Prepare(c.before, c.removed,
                                 [&](LevelDesc& level)
                                 {
                                     level.Mode = 3;
                                     level.DropsToFall = c.drops;
                                     level.MaxDropsOnField = c.maxOnField;
                                 });
        if (wholeState)
        {
            // Entering the state settles the board at once, passes and slides together; no frame
            // has to run before the rows are compared.
            board.SetState(QSField::Gravity);
        }
        else
        {
            board.ApplyGravity(true);
        }
        // The column count comes from the text width of the first row: "1 2" has 3 characters, (3
        // + 1) / 2 = 2. This holds only while that row has one-character cells.
        EXPECT_EQ(Rows(board, static_cast<int32_t>(c.before[0].size() + 1) / 2), c.after);
        EXPECT_EQ(TheLevelDesc.DropsToFall, c.dropsAfter);
    }
};

// One board before and after the whole gravity entry, with the number of colours it should take
// from the refill list.
struct GravityCase
{
    const char* name;
    int32_t columns;
    std::vector<std::string> before;
    std::vector<BoardPoint> removed;
    std::vector<std::string> after;
    int32_t refillsTaken;
};

TEST_F(BoardGravityTest, ColumnsCloseInSegmentsAndOnlyTheTopSegmentIsRefilled)
{
    // In the last case both gaps can only take from column 1. The left one gets its 1 first; the
    // column closes up and takes a 6, and only then does the right gap get the old 6 from (3, 1).
    // The column closes again with a 5, which makes two refills.
    const GravityCase cases[] = {
        {"the segment under a blocker only compacts",
         1,
         {"1", "2", "+", "3", "4", "5", "6"},
         {{1, 0}, {4, 0}},
         {"6", "1", "+", "b", "3", "5", "6"},
         1},
        {"new chips take the refill list from the bottom new cell up",
         1,
         {"1", "2", "3", "4", "5", "6", "1"},
         {{2, 0}, {3, 0}},
         {"5", "6", "1", "2", "5", "6", "1"},
         2},
        {"a chip passes over a hole",
         1,
         {"1", "-", "2", "3", "4", "5", "6"},
         {{3, 0}},
         {"6", "-", "1", "2", "4", "5", "6"},
         1},
        {"a plate keeps its chip and cuts the column",
         1,
         {"1", "2", "3e", "4", "5", "6", "1"},
         {{1, 0}, {5, 0}},
         {"6", "1", "3e", "b", "4", "5", "1"},
         1},
        {"the gap under a blocker takes a chip from the column beside it",
         3,
         {"1 4 2", "2 5 3", "3 6 4", "4 + 5", "5 1 6", "6 2 1", "1 3 2"},
         {{4, 1}},
         {"6 4 2", "1 5 3", "2 6 4", "3 + 5", "5 4 6", "6 2 1", "1 3 2"},
         1},
        {"two gaps never take from the same column in one pass",
         3,
         {"1 4 2", "2 5 3", "3 6 4", "+ 1 +", "4 2 5", "5 3 6", "6 4 1"},
         {{4, 0}, {4, 2}},
         {"1 5 2", "2 6 3", "3 4 4", "+ 5 +", "1 2 6", "5 3 6", "6 4 1"},
         2},
    };
    for (const GravityCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        QSField& board = Prepare(c.before, c.removed);
        board.SetState(QSField::Gravity);
        EXPECT_EQ(Rows(board, c.columns), c.after);
        // The index starts at -1, so one refill leaves 0 and two leave 1.
        EXPECT_EQ(TheLevelDesc.RefillIndex, c.refillsTaken - 1);
        EXPECT_TRUE(Marked(1).empty());
        // The entry must go on until no gap can take a chip from a neighbouring column, so a slide
        // still open here means it stopped too early.
        EXPECT_FALSE(board.CanSlideDiagonally());
    }
}

// Runs the steps of the gravity entry one at a time, to see the board between a slide and the pass
// that would refill the cell it emptied.
TEST_F(BoardGravityTest, ASlidingChipLeavesEmptyAndItsPathStartsWhereItWas)
{
    QSField& board =
        Prepare({"1 4 2", "2 5 3", "3 6 4", "4 + 5", "5 1 6", "6 2 1", "1 3 2"}, {{4, 1}});
    // Copied before anything moves, as the point the sliding chip's path has to start from.
    const Engine::Point source = Cell(3, 0).centre;
    board.ApplyGravity(true);
    // Both (3, 0) and (3, 2) hold a chip that could slide in; the left one is chosen.
    ASSERT_EQ(board.FindDiagonalSource(BoardPoint{4, 1}), (BoardPoint{3, 0}));
    board.SlideDiagonally();
    EXPECT_EQ(Cell(3, 0).type, BoardCell::kEmpty);
    EXPECT_TRUE(Cell(4, 1).diagonalFlag);
    ASSERT_FALSE(Cell(4, 1).movePath.Points.empty());
    EXPECT_FLOAT_EQ(Cell(4, 1).movePath.Points.front().x, source.x);
    EXPECT_FLOAT_EQ(Cell(4, 1).movePath.Points.front().y, source.y);
}

// One pass, scanned from the bottom row up and from the left: a column gives one chip, and a
// gap in a column that gives a chip in this pass waits for the next one.
TEST_F(BoardGravityTest, OnePassOfSlidesTakesOneChipPerColumnAndNoneIntoAGivingColumn)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> before;
        std::vector<std::string> after;
    };
    // In the second case the scan meets the gap (5, 0) first, and it takes the 1 from (4, 1). The
    // gap (3, 2) could only take the 2 from (2, 1), but column 1 has already given, so it stays
    // `b`.
    const Case cases[] = {
        {"the left source first",
         {"-", "1 + 2", "- b -", "-", "-", "-", "-"},
         {"- - -", "b + 2", "- 1 -", "- - -", "- - -", "- - -", "- - -"}},
        {"a column gives one chip: the second source above it waits",
         {"-", "-", "- 2 -", "- - b", "+ 1 -", "b - -", "-"},
         {"- - -", "- - -", "- 2 -", "- - b", "+ b -", "1 - -", "- - -"}},
        {"a gap above in the column that gives waits",
         {"-", "-", "2 - -", "- b -", "+ 1 -", "b - -", "-"},
         {"- - -", "- - -", "2 - -", "- b -", "+ b -", "1 - -", "- - -"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QSField& board = Prepare(c.before, {});
        // Called without a gravity pass around it, so the rows show exactly one round of slides
        // and nothing closes up behind them.
        board.SlideDiagonally();
        EXPECT_EQ(Rows(board, 3), c.after);
    }
}

TEST_F(BoardGravityTest, DropsSpawnInTheTopRowOfTheNewChips)
{
    // A drop uses no refill colour: in the first case row 1 takes the 6 and the drop lands above
    // it in row 0. In the other two the `d` read from the rows already holds entry 1, so the list
    // shows 101 although nothing new came.
    const DropCase cases[] = {
        {"no drop on the board: one comes",
         {1, 2},
         1,
         {"1", "2", "3", "4", "5", "6", "1"},
         {{5, 0}, {6, 0}},
         {"d1", "6", "1", "2", "3", "4", "5"},
         {101, 2}},
        {"a drop on the board and one new chip: none comes",
         {1, 2},
         2,
         {"1 2", "2 3", "3 4", "d 5", "4 6", "5 1", "6 2"},
         {{6, 1}},
         {"1 6", "2 2", "3 3", "d1 4", "4 5", "5 6", "6 1"},
         {101, 2}},
        {"the board holds its most drops already",
         {1, 2},
         1,
         {"1 2", "2 3", "3 4", "d 5", "4 6", "5 1", "6 2"},
         {{5, 1}, {6, 1}},
         {"1 5", "2 6", "3 2", "d1 3", "4 4", "5 5", "6 6"},
         {101, 2}},
    };
    for (const DropCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CheckDropCase(c, false);
    }
}

TEST_F(BoardGravityTest, ADropAboveABlockerJumpsIntoTheRemovedCellsPastIt)
{
    // In the last case the removed cell is not right under the blocker, so the drop has nowhere to
    // jump. Column 0 closes below the blocker, and the gap left at (4, 0) is filled by the 4
    // sliding from (3, 1), not by the drop.
    const DropCase cases[] = {
        {"to the lowest of the removed cells right under the blocker",
         {1},
         1,
         {"1", "2", "d", "+", "3", "4", "5"},
         {{4, 0}, {5, 0}},
         {"6", "1", "2", "+", "b", "d1", "5"},
         {101}},
        {"else to a removed cell diagonally below",
         {1},
         1,
         {"1 1", "2 2", "d 3", "+ 4", "3 5", "4 6", "5 1"},
         {{3, 1}},
         {"6 1", "1 2", "2 3", "+ d1", "3 5", "4 6", "5 1"},
         {101}},
        {"else it stays",
         {1},
         1,
         {"1 1", "2 2", "d 3", "+ 4", "3 5", "4 6", "5 1"},
         {{6, 0}},
         {"1 6", "2 1", "d1 2", "+ 3", "4 5", "3 6", "4 1"},
         {101}},
    };
    for (const DropCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The whole entry is needed, since the last case has a slide and a second refill after the
        // first pass.
        CheckDropCase(c, true);
    }
}

TEST_F(BoardGravityTest, ADropAtTheBottomAboveHolesLeavesThroughItsCellAndCounts)
{
    QSField& board = Load("gravity.lvl");
    TheLevelDesc.Mode = 3;
    TheLevelDesc.DropsToFall = {1};
    TheLevelDesc.MaxDropsOnField = 1;
    TheLevelDesc.RefillColours = {5};
    // The two holes make row 4 the lowest playable cell of the column, so the drop there counts as
    // being at the bottom.
    SetRows(board, {"1", "2", "3", "4", "d", "-", "-"});
    ASSERT_EQ(TheLevelDesc.DropsToFall, (std::vector<int32_t>{101}));
    EXPECT_TRUE(board.HasDropAtBottom());

    board.SetState(QSField::Gravity);
    std::vector<int32_t> states;
    // The limit of 100 frames, 2 seconds of board time, makes a board that never gets there fail
    // the comparison below instead of hanging.
    for (int32_t frame = 0; frame < 100 && board.State != QSField::ConvertMove; ++frame)
    {
        Frame(20.0f);
        // Keeps only the changes of state, so the list does not depend on how many frames each one
        // lasts.
        if (states.empty() || states.back() != board.State)
        {
            states.push_back(board.State);
        }
    }
    // The last drop made the goal, so the board goes on into the end of the level.
    EXPECT_EQ(states, (std::vector<int32_t>{QSField::Gravity, QSField::DropExit, QSField::Gravity,
                                            QSField::ConvertMove}));
    // The entry gains 100 when its drop is on the board and 100 more when it has left: 1, 101,
    // 201.
    EXPECT_EQ(TheLevelDesc.DropsToFall, (std::vector<int32_t>{201}));
    EXPECT_EQ(Rows(board, 1), (std::vector<std::string>{"6", "1", "2", "3", "4", "-", "-"}));
    EXPECT_EQ(board.CountDrops(), 0);
    EXPECT_NE(std::find(sounds.playedNames.begin(), sounds.playedNames.end(), "drop_fly.ogg"),
              sounds.playedNames.end());
}

TEST_F(BoardGravityTest, ADiamondComesOnlyOnAListedMoveWithTwoNewChips)
{
    struct Case
    {
        int32_t movesUsed;
        std::vector<BoardPoint> removed;
        int32_t diamonds;
    };
    // Both conditions are needed: move 1 is not in the list {2}, and on move 2 a single new chip
    // is too few.
    const Case cases[] = {
        {1, {{5, 0}, {6, 0}}, 0},
        {2, {{5, 0}, {6, 0}}, 1},
        {2, {{6, 0}}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.movesUsed);
        QSField& board = Prepare({"1", "2", "3", "4", "5", "6", "1"}, c.removed);
        TheLevelDesc.DiamondsToFall = {2};
        TheLevelDesc.SetMovesUsed(c.movesUsed);
        board.ApplyGravity(true);
        int32_t diamonds = 0;
        // Two removed cells at the bottom put the new chips in rows 0 and 1, so only these can
        // hold the diamond.
        for (int32_t r = 0; r < 2; ++r)
        {
            diamonds += Cell(r, 0).type == BoardCell::kDiamond ? 1 : 0;
        }
        EXPECT_EQ(diamonds, c.diamonds);
    }
}

// Half a cell and one cell both give 350 ms, the shortest time the state takes; six cells give 600
// ms.
TEST_F(BoardGravityTest, TheGravityStateLastsByTheLongestFall)
{
    struct Case
    {
        float cells;
        float ms;
    };
    for (const Case c : {Case{0.5f, 350.0f}, Case{1.0f, 350.0f}, Case{6.0f, 600.0f}})
    {
        SCOPED_TRACE(c.cells);
        QSField& board = Load("gravity.lvl");
        BoardCell& cell = Cell(6, 0);
        // Only the start of the path is set, the given number of cells above the bottom cell;
        // PlanFall works out the times from it.
        cell.movePath.Points = {Engine::Point{cell.centre.x, cell.centre.y - c.cells * CellSize}};
        board.PlanFall();
        EXPECT_FLOAT_EQ(board.StateDurations[QSField::Gravity], c.ms);
        EXPECT_FLOAT_EQ(board.StateTimer, c.ms);
        // A path's duration is a share of the state's time, not milliseconds, so 1 means the chip
        // lands just as the state ends.
        EXPECT_LE(cell.movePath.Duration, 1.0f);
        EXPECT_GE(cell.movePath.Duration, 0.8f) << "the longest fall takes its column's factor";
    }
}

TEST_F(BoardGravityTest, OneRemovedChipFallsForTheShortestTimeAndAColumnFallsTogether)
{
    QSField& board = Prepare({"1", "2", "3", "4", "5", "6", "1"}, {{6, 0}});
    board.SetState(QSField::Gravity);
    EXPECT_FLOAT_EQ(board.StateTimer, 350.0f);
    // Every chip of the column moved; their times keep the ratio of their fall lengths.
    const auto length = [](const BoardCell& cell)
    {
        float sum = 0.0f;
        const auto& p = cell.movePath.Points;
        for (size_t i = 1; i < p.size(); ++i)
        {
            sum += std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
        }
        return sum;
    };
    const BoardCell& refilled = Cell(0, 0);
    const BoardCell& bottom = Cell(6, 0);
    ASSERT_GT(length(bottom), 0.0f);
    // Durations go with the square root of the length, so a fall four times as long takes twice
    // the time. The factor is common to the column and cancels out in the ratio.
    EXPECT_NEAR(bottom.movePath.Duration / refilled.movePath.Duration,
                std::sqrt(length(bottom) / length(refilled)), 1e-4);

    // Longer than the 350 ms of the fall, so the state has ended and its paths and slide flags
    // must be gone.
    Run(400.0f);
    // One column of six colours has no move, so the board goes on past the input state.
    EXPECT_NE(board.State, QSField::Gravity);
    for (int32_t r = 0; r < QSField::kSize; ++r)
    {
        EXPECT_TRUE(Cell(r, 0).movePath.Points.empty()) << r;
        EXPECT_FALSE(Cell(r, 0).diagonalFlag) << r;
    }
}

} // namespace
