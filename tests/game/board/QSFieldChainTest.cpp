#include "game/board/BoardTestSupport.h"

namespace
{

using BoardTesting::BoardTest;
using QSFieldChainTest = BoardTest;

const BoardPoint kRedRedJokerBlueBlue[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}};

TEST_F(QSFieldChainTest, TwoCellsAreRejectedAndTheChipsReturn)
{
    QSField& board = Load("chains.lvl");
    Drag({{0, 0}, {0, 1}});
    EXPECT_EQ(board.State, QSField::Input);
    EXPECT_TRUE(Marked(1).empty());
    EXPECT_EQ(board.ChainHead, BoardPoint{});
    EXPECT_EQ(sounds.playedNames.back(), "chip_select0.ogg");
}

// A chain needs three chips, but chips of the second kind alone make a move of one or two.
TEST_F(QSFieldChainTest, SecondKindChipsMakeAMoveOfOneOrTwo)
{
    struct Row
    {
        const char* what;
        std::vector<BoardPoint> chain;
        std::vector<bool> secondKind;
        bool accepted;
    };
    const Row rows[] = {
        {"a single chip", {{1, 0}}, {false}, false},
        {"a single second-kind chip", {{1, 0}}, {true}, true},
        {"two second-kind chips", {{0, 0}, {0, 1}}, {true, true}, true},
        {"a second-kind chip and a plain one", {{0, 0}, {0, 1}}, {true, false}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        QSField& board = Load("chains.lvl");
        for (size_t i = 0; i < row.chain.size(); ++i)
        {
            Cell(row.chain[i].row, row.chain[i].column).secondKind = row.secondKind[i];
        }
        Drag(row.chain);
        EXPECT_EQ(board.State, row.accepted ? QSField::Removal : QSField::Input);
        EXPECT_EQ(Marked(1).size(), row.accepted ? row.chain.size() : 0u);
    }
}

TEST_F(QSFieldChainTest, AJokerJoinsTwoColoursIntoOneChain)
{
    QSField& board = Load("chains.lvl");
    Drag({std::begin(kRedRedJokerBlueBlue), std::end(kRedRedJokerBlueBlue)});
    EXPECT_EQ(board.State, QSField::Removal);
    ASSERT_EQ(Marked(1).size(), 5u);
    for (int32_t c = 0; c < 5; ++c)
    {
        EXPECT_FLOAT_EQ(Cell(0, c).removalDelay, 50.0f * static_cast<float>(c)) << c;
    }
    EXPECT_FLOAT_EQ(board.StateTimer, 200.0f + 200.0f);
}

TEST_F(QSFieldChainTest, OnlyTheCellBeforeTheHeadStepsBack)
{
    QSField& board = Load("chains.lvl");
    Drag({{0, 0}, {0, 1}, {0, 2}, {0, 3}}, false);
    const Engine::Point older = Cell(0, 1).centre;
    board.OnTouchMove(older.x, older.y);
    EXPECT_EQ(board.ChainHead, (BoardPoint{0, 3})) << "an older chain cell is ignored";
    SoundHost::Update(100.0f); // past the repeat guard of the chain sounds
    const Engine::Point back = Cell(0, 2).centre;
    board.OnTouchMove(back.x, back.y);
    EXPECT_EQ(board.ChainHead, (BoardPoint{0, 2}));
    EXPECT_EQ(board.PreviousHead, (BoardPoint{0, 1}));
    EXPECT_EQ(Cell(0, 3).mark, 0);
    EXPECT_EQ(board.CountChained(true), 3);
    EXPECT_EQ(sounds.playedNames.back(), "chip_select3.ogg");
}

TEST_F(QSFieldChainTest, ColourRulesAndTheColourFilter)
{
    QSField& board = Load("chains.lvl");
    Drag({{0, 0}, {0, 1}}, false);
    EXPECT_EQ(board.ChainColours, (std::array<bool, 6>{true, false, false, false, false, false}));
    // A blue chip does not follow a red head.
    const Engine::Point blue = Cell(1, 0).centre;
    board.OnTouchMove(blue.x, blue.y);
    EXPECT_EQ(board.ChainHead, (BoardPoint{0, 1}));

    const Engine::Point joker = Cell(0, 2).centre;
    board.OnTouchMove(joker.x, joker.y);
    // After the joker the filter holds the colours of its free neighbours.
    std::array<bool, 6> expected{};
    for (const BoardPoint n :
         {BoardPoint{0, 3}, BoardPoint{1, 1}, BoardPoint{1, 2}, BoardPoint{1, 3}})
    {
        expected[static_cast<size_t>(Cell(n.row, n.column).type)] = true;
    }
    EXPECT_EQ(board.ChainColours, expected);
    board.OnTouchUp(0.0f, 0.0f);
    EXPECT_EQ(board.State, QSField::Removal);
    EXPECT_TRUE(board.HasNoColourFilter()) << "cleared on release";
}

TEST_F(QSFieldChainTest, ANearPointHitsItsColumnAndAChainedCellOnlyNearItsCentre)
{
    QSField& board = Load("chains.lvl");
    const BoardCell& left = Cell(6, 2);
    // 5 pixels inside the left cell's border, where both columns are tried.
    const float border = left.centre.x + 50.0f;
    EXPECT_EQ(board.CellAtPoint(Engine::Point{border - 5.0f, left.centre.y}), (BoardPoint{6, 2}));
    EXPECT_EQ(board.CellAtPoint(Engine::Point{border + 5.0f, left.centre.y}), (BoardPoint{6, 3}));

    Drag({{6, 2}}, false);
    EXPECT_EQ(board.CellAtPoint(Engine::Point{left.centre.x + 45.0f, left.centre.y}), BoardPoint{})
        << "a chained cell answers only within 0.4 cells";
    EXPECT_EQ(board.CellAtPoint(Engine::Point{left.centre.x + 35.0f, left.centre.y}),
              (BoardPoint{6, 2}));
}

} // namespace

namespace
{
// After a move gravity clears the chain: its head is forgotten, so the next chain may start on
// the cell where the last one ended.
TEST_F(QSFieldChainTest, ANewChainMayStartWhereTheLastOneEnded)
{
    QSField& board = Load("chains.lvl");
    Drag({{0, 0}, {0, 1}, {0, 2}});
    ASSERT_EQ(board.State, QSField::Removal);
    Run(2000.0f);
    ASSERT_EQ(board.State, QSField::Input);
    EXPECT_EQ(board.ChainHead, BoardPoint{});
    const Engine::Point last = Cell(0, 2).centre;
    board.OnTouchDown(last.x, last.y);
    EXPECT_TRUE(board.ChainHeld);
    EXPECT_EQ(board.ChainHead, (BoardPoint{0, 2}));
}

// A chain held when the last move or the last second is used up is not taken away: its release
// still plays it, and the end follows.
TEST_F(QSFieldChainTest, RunningOutOfMovesOrTimeKeepsAHeldChain)
{
    for (const bool timed : {false, true})
    {
        SCOPED_TRACE(timed ? "timed" : "moves");
        QSField& board = Load("chains.lvl");
        Drag({{0, 0}, {0, 1}, {0, 2}}, false);
        if (timed)
        {
            TheLevelDesc.SetFullTime(0.5f);
        }
        else
        {
            TheLevelDesc.SetMovesUsed(TheLevelDesc.FullMoves());
        }
        Run(1000.0f);
        EXPECT_FALSE(TheLevelDesc.CanContinue());
        EXPECT_EQ(board.State, QSField::Input);
        EXPECT_TRUE(board.ChainHeld);
        EXPECT_EQ(board.CountChained(true), 3);
        board.OnTouchUp(0.0f, 0.0f);
        EXPECT_EQ(board.State, QSField::Removal);
    }
}
} // namespace
