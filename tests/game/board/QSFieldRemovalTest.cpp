#include "game/board/BoardTestSupport.h"
#include "game/board/DescObstacle.h"
#include "game/play/ScoreFlyFX.h"
#include "game/profile/GameSignal.h"
#include "game/profile/Statistics.h"

#include <algorithm>
#include <sstream>

namespace
{

using BoardTesting::BoardTest;
using QSFieldRemovalTest = BoardTest;

// Fills row 3 of an empty board from tokens and gives the row's cell at `column` the delay 0.
void SetRow(QSField& board, const std::string& tokens, int32_t column)
{
    for (int32_t r = 0; r < QSField::kSize; ++r)
    {
        for (int32_t c = 0; c < QSField::kSize; ++c)
        {
            board.Cells[r][c].Parse("-");
        }
    }
    std::istringstream in(tokens);
    std::string token;
    for (int32_t c = 0; c < QSField::kSize && in >> token; ++c)
    {
        board.Cells[3][c].Parse(token);
    }
    board.Cells[3][column].removalDelay = 0.0f;
    board.Cells[3][column].mark = 2;
}

std::vector<int32_t> HitColumns(QSField& board)
{
    std::vector<int32_t> columns;
    for (int32_t c = 0; c < QSField::kSize; ++c)
    {
        if (board.Cells[3][c].mark == 2)
        {
            columns.push_back(c);
        }
    }
    return columns;
}

// Fills the board with chips of one colour, holes where given, and fires the bonus chip of the
// token at the centre as a hit cell whose time has come.
void FireAmidHoles(QSField& board, BoardPoint centre, const std::string& token,
                   const std::vector<BoardPoint>& holes)
{
    for (int32_t r = 0; r < QSField::kSize; ++r)
    {
        for (int32_t c = 0; c < QSField::kSize; ++c)
        {
            board.Cells[r][c].Parse("1");
        }
    }
    for (const BoardPoint h : holes)
    {
        board.Cells[h.row][h.column].Parse("-");
    }
    BoardCell& cell = board.Cells[centre.row][centre.column];
    cell.Parse(token);
    cell.mark = 2;
    cell.removalDelay = 0.0f;
    board.ActivateBonus(centre, 2);
}

TEST_F(QSFieldRemovalTest, LineRangesMoveAwayFromHoles)
{
    QSField& board = Load("chains.lvl");
    struct Case
    {
        std::string row;
        int32_t column;
        int32_t power;
        int32_t extraLevel;
        std::vector<int32_t> hit;
    };
    const Case cases[] = {
        {"1 1j 1 1 1 1 1", 1, 1, 0, {0, 1, 2, 3, 4}},
        {"- 1j 1 1 1 1 1", 1, 1, 0, {1, 2, 3, 4, 5}},
        {"- - 1j 1 1 1 1", 2, 1, 0, {2, 3, 4, 5, 6}},
        {"1 1 1 1 1j 1 -", 4, 1, 0, {1, 2, 3, 4, 5}},
        {"1 1 1 1 1 1j +", 5, 1, 0, {1, 2, 3, 4, 5}},
        {"1 1 1 1j 1 1 1", 3, 2, 0, {0, 1, 2, 3, 4, 5, 6}},
        {"1 1 1 1j 1 1 1", 3, 2, 1, {0, 1, 2, 3, 4, 5, 6}},
        {"1 1 - 1j 1 1 1", 3, 1, 0, {1, 3, 4, 5}},
        // Each extra bonus level makes the line two cells longer: 7 cells, not 6.
        {"1 1j 1 1 1 1 1", 1, 1, 1, {0, 1, 2, 3, 4, 5, 6}},
        {"1 1 1 1j 1 1 1", 3, 1, 1, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        SetRow(board, c.row, c.column);
        Settings::LightningBonusPower = c.power;
        board.ExtraBonusLevel = c.extraLevel;
        board.ActivateBonus(BoardPoint{3, c.column}, 2);
        EXPECT_EQ(HitColumns(board), c.hit);
        for (const int32_t hit : c.hit)
        {
            EXPECT_FLOAT_EQ(board.Cells[3][hit].removalDelay,
                            50.0f * static_cast<float>(std::abs(hit - c.column)));
        }
        board.BonusBlasts.clear();
    }
    // Beyond the board's width too: 5 cells, 7 at the second power, 2 more per extra level.
    const int32_t lengths[2][3] = {{5, 7, 9}, {7, 9, 11}};
    for (int32_t power = 1; power <= 2; ++power)
    {
        for (int32_t extra = 0; extra <= 2; ++extra)
        {
            Settings::LightningBonusPower = power;
            board.ExtraBonusLevel = extra;
            EXPECT_EQ(board.LineLength(), lengths[power - 1][extra]) << power << " " << extra;
        }
    }
}

TEST_F(QSFieldRemovalTest, BlocksCoverThreeByThreeAndLeaveHoleRows)
{
    QSField& board = Load("chains.lvl");
    struct Case
    {
        BoardPoint centre;
        std::vector<BoardPoint> holes;
        int32_t top;
        int32_t left;
    };
    const Case cases[] = {
        {{0, 0}, {}, 0, 0},
        {{3, 3}, {}, 2, 2},
        {{1, 3}, {{0, 2}, {0, 3}, {0, 4}}, 1, 2},
        {{3, 5}, {{2, 6}, {3, 6}, {4, 6}}, 2, 3},
        {{1, 0}, {{0, 0}, {0, 1}}, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.centre.row << "," << c.centre.column);
        FireAmidHoles(board, c.centre, "1q", c.holes);
        std::vector<BoardPoint> expected;
        for (int32_t r = c.top; r < c.top + 3; ++r)
        {
            for (int32_t col = c.left; col < c.left + 3; ++col)
            {
                if (!board.Cells[r][col].IsHole())
                {
                    expected.push_back(BoardPoint{r, col});
                }
            }
        }
        EXPECT_EQ(Marked(2), expected);
        board.BonusBlasts.clear();
    }
}

// A plus is its cell's row line and column line of three cells each: five cells, less at a
// hole. Each line keeps to the board and moves away from a hole at its border as the long lines
// do; neither the second power nor an extra bonus level lengthens it.
TEST_F(QSFieldRemovalTest, PlusesCoverALineOfThreeEachWay)
{
    QSField& board = Load("chains.lvl");
    struct Case
    {
        BoardPoint centre;
        int32_t power;
        int32_t extraLevel;
        std::vector<BoardPoint> holes;
        // Row-major, as the marks are read.
        std::vector<BoardPoint> hit;
    };
    const Case cases[] = {
        {{3, 3}, 1, 0, {}, {{2, 3}, {3, 2}, {3, 3}, {3, 4}, {4, 3}}},
        {{3, 3}, 2, 1, {}, {{2, 3}, {3, 2}, {3, 3}, {3, 4}, {4, 3}}},
        {{0, 0}, 1, 0, {}, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}},
        {{6, 6}, 1, 0, {}, {{4, 6}, {5, 6}, {6, 4}, {6, 5}, {6, 6}}},
        {{3, 1}, 1, 0, {{3, 0}}, {{2, 1}, {3, 1}, {3, 2}, {3, 3}, {4, 1}}},
        {{3, 5}, 1, 0, {{3, 6}}, {{2, 5}, {3, 3}, {3, 4}, {3, 5}, {4, 5}}},
        {{1, 3}, 1, 0, {{0, 3}}, {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {3, 3}}},
        {{3, 3}, 1, 0, {{2, 3}, {3, 4}}, {{3, 2}, {3, 3}, {4, 3}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.centre.row << "," << c.centre.column << " power "
                                        << c.power << " extra " << c.extraLevel);
        Settings::LightningBonusPower = c.power;
        board.ExtraBonusLevel = c.extraLevel;
        FireAmidHoles(board, c.centre, "1p", c.holes);
        EXPECT_EQ(Marked(2), c.hit);
        for (const BoardPoint p : c.hit)
        {
            const int32_t distance =
                std::abs(p.row - c.centre.row) + std::abs(p.column - c.centre.column);
            EXPECT_FLOAT_EQ(Cell(p.row, p.column).removalDelay,
                            50.0f * static_cast<float>(distance))
                << p.row << "," << p.column;
        }
        ASSERT_EQ(board.BonusBlasts.size(), 1u);
        EXPECT_EQ(board.BonusBlasts[0].kind, BonusKind::Plus);
        board.BonusBlasts.clear();
    }
}

TEST_F(QSFieldRemovalTest, AChainFiresItsBonusesFromItsLastCell)
{
    QSField& board = Load("bonuses.lvl");
    Drag({{0, 1}, {0, 2}, {0, 3}}, false);
    // The preview turns the row line at (0, 5), crossed by the chain's row line.
    EXPECT_EQ(Cell(0, 5).combinedBonusMask, 1u << 2);
    EXPECT_TRUE(Cell(0, 4).predictedHit);
    board.OnTouchUp(0.0f, 0.0f);
    ASSERT_EQ(board.State, QSField::Removal);

    EXPECT_EQ(Cell(0, 3).combinedBonusMask, 1u << 1) << "the head carries the merged bonus";
    EXPECT_FLOAT_EQ(Cell(0, 4).removalDelay, 150.0f);
    EXPECT_FLOAT_EQ(Cell(0, 5).removalDelay, 200.0f);
    EXPECT_EQ(Cell(0, 6).mark, 0) << "the line of 5 ends at column 5";
    // The turned bonus fires down its column, 50 ms per cell after its own delay.
    for (int32_t r = 1; r <= 4; ++r)
    {
        EXPECT_EQ(Cell(r, 5).mark, 2) << r;
        EXPECT_FLOAT_EQ(Cell(r, 5).removalDelay, 200.0f + 50.0f * static_cast<float>(r)) << r;
    }
    EXPECT_FLOAT_EQ(board.StateTimer, 200.0f + 400.0f);
    EXPECT_EQ(board.BonusBlasts.size(), 2u);
}

// A bonus chip in the chain fires once, merged onto the chain's last cell, and never again on
// its own. The cells it hits score ScorePerTile[0]; a tile cell loses one layer, hit or chained.
TEST_F(QSFieldRemovalTest, AChainedBonusFiresOnceAndItsHitsScoreTheFirstTileScore)
{
    QSField& board = Load("chains.lvl");
    Cell(0, 1).bonusMask = 1u << 2;
    Cell(0, 0).tileLayers = 2;
    Cell(3, 2).tileLayers = 2;
    Drag({{0, 0}, {0, 1}, {0, 2}});
    ASSERT_EQ(board.State, QSField::Removal);
    ASSERT_EQ(board.BonusBlasts.size(), 1u);
    EXPECT_EQ(board.BonusBlasts[0].centre, (BoardPoint{0, 2})) << "from the chain's last cell";
    EXPECT_EQ(Cell(1, 1).mark, 0) << "the chained bonus does not fire down its own column";
    for (int32_t r = 1; r <= 4; ++r)
    {
        EXPECT_EQ(Cell(r, 2).mark, 2) << r;
    }
    std::vector<int32_t> hitPoints;
    for (const auto& item : board.ScoreItems)
    {
        if (!item.chained)
        {
            hitPoints.push_back(item.points);
        }
    }
    EXPECT_EQ(hitPoints, (std::vector<int32_t>{10, 10, 10, 10}));
    Run(400.0f);
    EXPECT_EQ(Cell(0, 0).tileLayers, 1) << "a chained tile cell loses one layer";
    EXPECT_EQ(Cell(3, 2).tileLayers, 1) << "a hit tile cell loses one layer";
    const auto applied = std::count(sounds.playedNames.begin(), sounds.playedNames.end(),
                                    std::string("bonus_apply2.ogg"));
    EXPECT_EQ(applied, 1);
}

// A removed bonus chip counts for the goals of its own group: a cross is a row line and a column
// line as well as both lines, a 3 x 3 block is also a block, and every bonus is a bonus.
TEST_F(QSFieldRemovalTest, ARemovedBonusCountsForTheGoalsOfItsGroup)
{
    QSField& board = Load("chains.lvl");
    struct Row
    {
        int32_t kind;
        std::vector<int32_t> codes;
    };
    const Row rows[] = {
        {0, {0}},           {1, {0, 101, 106}},
        {2, {0, 102, 106}}, {3, {0, 101, 102, 103, 106}},
        {4, {0, 104, 106}}, {5, {0, 104, 105, 106}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.kind);
        BoardCell& cell = Cell(0, 0);
        ASSERT_EQ(cell.type, 0);
        cell.bonusMask = row.kind > 0 ? 1u << row.kind : 0u;
        const std::vector<int32_t> slots = board.CountRemovedByColour({BoardPoint{0, 0}});
        // Colour c counts in slot c, the bonus goal 100 + k in slot 2n + k.
        const auto n = static_cast<int32_t>(TheLevelDesc.Subset.size());
        std::vector<int32_t> codes;
        for (int32_t slot = 0; slot < static_cast<int32_t>(slots.size()); ++slot)
        {
            if (slots[static_cast<size_t>(slot)] > 0)
            {
                codes.push_back(slot < 2 * n ? slot : slot - 2 * n + 100);
            }
        }
        EXPECT_EQ(codes, row.codes);
    }
}

TEST_F(QSFieldRemovalTest, CellsGoOneByOneAndTheMoveCountsAtTheEnd)
{
    QSField& board = Load("chains.lvl");
    Drag({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    Frame(20.0f);
    EXPECT_EQ(Cell(0, 0).removalDelay, BoardCell::kNotScheduled);
    EXPECT_FLOAT_EQ(Cell(0, 1).removalDelay, 30.0f);
    Frame(20.0f);
    EXPECT_FLOAT_EQ(Cell(0, 1).removalDelay, 10.0f);
    Frame(20.0f);
    EXPECT_EQ(Cell(0, 1).removalDelay, BoardCell::kNotScheduled);
    EXPECT_EQ(TheLevelDesc.MovesUsed(), 0);
    Run(340.0f);
    EXPECT_EQ(board.State, QSField::Gravity);
    EXPECT_EQ(TheLevelDesc.MovesUsed(), 1);
}

// A walking object's fall is acted on only in the input state and waits till then: it could cut a
// removal short. Each object updates once a frame (a walker that stepped into a cell later in the
// loop updated twice); a walker never picks a drop's cell
// (TileObjectTest.AWalkerChoosesItsNextCellByItsType); an object hit after its last hit does not
// die twice (TileObjectTest.ASpentObjectHitAgainDoesNotDieAgain); a walk time of 0 and the slide
// and bonus-expansion loops are bounded.
TEST_F(QSFieldRemovalTest, AWalkingObjectDoesNotCutTheRemovalShort)
{
    QSField& board = Load("chains.lvl");
    Drag({{0, 0}, {0, 1}, {0, 2}});
    for (int frame = 0; frame < 5; ++frame)
    {
        board.FallNeeded = true;
        Frame(20.0f);
        EXPECT_EQ(board.State, QSField::Removal);
    }
    Run(400.0f);
    EXPECT_EQ(TheLevelDesc.MovesUsed(), 1);
    Run(1000.0f);
    EXPECT_EQ(TheLevelDesc.Score, 10 + 20 + 30) << "every cell was scored";
}

TEST_F(QSFieldRemovalTest, ScoreComesFromScorePerTileWhenTheFlightsLand)
{
    QSField& board = Load("chains.lvl");
    Drag({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    ASSERT_EQ(board.ScoreItems.size(), 5u);
    EXPECT_EQ(board.ScoreItems[0].points, 10);
    EXPECT_EQ(board.ScoreItems[4].points, 30) << "the last entry stands for every later cell";
    EXPECT_TRUE(board.ScoreItems[0].fly);
    // The last cell goes at 200 ms; its points land 500 ms later.
    Run(680.0f);
    EXPECT_LT(TheLevelDesc.Score, 120);
    EXPECT_GT(TheLevelDesc.Score, 0);
    Run(60.0f);
    EXPECT_EQ(TheLevelDesc.Score, 10 + 20 + 30 + 30 + 30);
}

TEST_F(QSFieldRemovalTest, WithScoresOffNothingIsPaid)
{
    Load("chains.lvl");
    TheLevelDesc.ScoreEnabled = false;
    Drag({{0, 0}, {0, 1}, {0, 2}});
    Run(1500.0f);
    EXPECT_EQ(TheLevelDesc.Score, 0);
    EXPECT_TRUE(TheFXHost.Active.empty());
    EXPECT_TRUE(TheFXHost.Delayed.empty());
}

TEST_F(QSFieldRemovalTest, ObjectsAndDiamondsBesideTheChainAreHit)
{
    DescObstacle::Clear();
    QSField& board = Load("chips.lvl");
    // Diamonds below the chain's last and first cells; one only diagonal to it is left alone.
    Cell(1, 0).Parse("n");
    Cell(1, 3).Parse("n");
    Drag({{0, 0}, {0, 1}, {0, 2}});
    ASSERT_EQ(board.State, QSField::Removal);
    EXPECT_FLOAT_EQ(Cell(1, 2).removalDelay, 100.0f) << "with its chain neighbour";
    EXPECT_FLOAT_EQ(Cell(1, 0).removalDelay, 0.0f);
    EXPECT_TRUE(board.HitMap[1 * 7 + 2]);
    EXPECT_TRUE(board.HitMap[1 * 7 + 0]);
    EXPECT_FALSE(board.HitMap[1 * 7 + 3]);
    EXPECT_EQ(Cell(1, 3).removalDelay, BoardCell::kNotScheduled);
    Run(140.0f);
    EXPECT_EQ(Cell(1, 2).mark, 2) << "the diamond is collected";
}

} // namespace

namespace
{
// A chain reaches the achievements through the game signals and the lifetime counters.
TEST_F(QSFieldRemovalTest, AChainIsSignalledAndCounted)
{
    std::vector<int> lengths;
    const auto connection =
        ChainMatchedSignal.Connect([&](int length, int, int) { lengths.push_back(length); });
    const int32_t chainsBefore = TheStatistics().Chains[5];
    Load("chains.lvl");
    Drag({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    Run(400.0f);
    ChainMatchedSignal.Disconnect(connection);
    EXPECT_EQ(lengths, std::vector<int>{5});
    EXPECT_EQ(TheStatistics().Chains[5], chainsBefore + 1);
}
} // namespace
