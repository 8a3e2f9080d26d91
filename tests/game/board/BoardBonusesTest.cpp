/*
 * Checks how a chain earns bonuses and how these reach the chips. AccumulateBonuses turns chain
 * length into credit and credit into PendingBonusCounts, indexed by kind; PlacePendingBonuses then
 * sends one BonusFX flight per bonus to a cell from CollectBonusTargets, and the cell changes when
 * the flight lands. Chains are set up by hand through cell marks, ChainHead and PreviousHead.
 * Flights live in the shared effect host, and the bonus rules are global settings, so each test
 * sets the ones it relies on before it accumulates or places anything.
 */
#include "game/board/BoardRows.h"
#include "game/board/BoardTestSupport.h"
#include "game/board/MoveFinder.h"
#include "game/play/BonusFX.h"
#include "game/play/GameFX.h"

#include <algorithm>
#include <numeric>

namespace
{

using BoardTesting::BoardTest;
using BoardTesting::SetRows;

// The start-bonus indices are global, so they are reset on both sides; a leftover index could
// otherwise add start bonuses to a later test.
class BoardBonusesTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        GameplaySettings::ResetRunIndices();
    }
    void TearDown() override
    {
        BoardTest::TearDown();
        GameplaySettings::ResetRunIndices();
    }

    QSField& LoadWithBonuses()
    {
        QSField& board = Load("gravity.lvl");
        TheLevelDesc.BonusesOnFieldEnabled = true;
        return board;
    }

    // Marks the cells as the player's chain, the last one its head.
    void MarkChain(QSField& board, const std::vector<BoardPoint>& cells)
    {
        // Marks of the chain before must go first, or its cells would add to the new chain's
        // length.
        board.ClearChain(false);
        for (const BoardPoint p : cells)
        {
            Cell(p.row, p.column).mark = 1;
        }
        // The list must not be empty, because back() is taken without a check. A single cell has
        // no step, so PreviousHead becomes the default point.
        board.ChainHead = cells.back();
        board.PreviousHead = cells.size() > 1 ? cells[cells.size() - 2] : BoardPoint{};
    }

    // A chain along row 0 ending with a step to the right.
    std::vector<BoardPoint> RowChain(int32_t length)
    {
        std::vector<BoardPoint> cells;
        for (int32_t i = 0; i < length; ++i)
        {
            // Cell i lies in row i / kSize and column i % kSize, so a chain longer than a row runs
            // on in the next one. A length of kSize + 1 would therefore end with a jump to column
            // 0, not a step to the right.
            cells.push_back(BoardPoint{i / QSField::kSize, i % QSField::kSize});
        }
        return cells;
    }

    // The pointers belong to the effect host. Use them before time runs on or the effects are
    // deleted, and collect them again after that.
    std::vector<BonusFX*> Flights()
    {
        std::vector<BonusFX*> flights;
        GameFX::CollectBonusFX(flights);
        return flights;
    }
};

// BonusRefill holds pairs of chain length and credit: from 4 cells 0.5, from 6 cells 1.0. Two
// chains of 4 make 0.5 + 0.5 = 1, which buys one bonus and leaves 0. The chain of 7 takes the pair
// for 6 and buys one at once. The pending count is 1 again after it, not 2, so each call counts
// afresh.
TEST_F(BoardBonusesTest, CreditIsCarriedFromChainToChain)
{
    QSField& board = LoadWithBonuses();
    GameplaySettings::BonusRefill = {4.0f, 0.5f, 6.0f, 1.0f};
    GameplaySettings::LightningBonus = {2};
    board.BonusAccumulator = 0.7f;
    struct Step
    {
        int32_t length;
        bool preview;
        int32_t rowLines;
        float credit;
    };
    const Step steps[] = {
        {3, false, 0, 0.0f},                     // earns nothing and wipes the carried credit
        {4, false, 0, 0.5f}, {4, true, 1, 0.5f}, // the preview shows the bonus and keeps the credit
        {4, false, 1, 0.0f}, {7, false, 1, 0.0f},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.length);
        MarkChain(board, RowChain(step.length));
        board.AccumulateBonuses(step.preview);
        EXPECT_EQ(board.PendingBonusCounts[1], step.rowLines);
        EXPECT_FLOAT_EQ(board.BonusAccumulator, step.credit);
        // The birth point follows the head in every step, even when no bonus is earned.
        EXPECT_EQ(board.BonusBirthPoint.x,
                  Cell(board.ChainHead.row, board.ChainHead.column).centre.x);
    }
}

TEST_F(BoardBonusesTest, TheLastStepChoosesTheKind)
{
    // A straight last step takes its kind from LightningBonus: entry 2 gives kind 1, entry 1 gives
    // kind 2 and entry 3 gives kind 3. A diagonal one takes it from BombBonus, where 4 and 5 give
    // the kind of the same number. An empty bomb list or an entry such as 7 gives kind 0.
    struct Case
    {
        const char* name;
        BoardPoint from;
        BoardPoint to;
        std::vector<int32_t> lightning;
        std::vector<int32_t> bomb;
        int32_t kind;
    };
    const Case cases[] = {
        {"left under entry 2", {3, 3}, {3, 2}, {2}, {4}, 1},
        {"up under entry 1", {3, 3}, {2, 3}, {1}, {4}, 2},
        {"right under entry 3", {3, 3}, {3, 4}, {3}, {4}, 3},
        {"down-right under a block bonus", {3, 3}, {4, 4}, {2}, {5}, 5},
        {"up-left under a plus", {3, 3}, {2, 2}, {2}, {4}, 4},
        {"diagonal without an area bonus", {3, 3}, {4, 2}, {2}, {}, 0},
        {"a line entry that is no line", {3, 3}, {3, 4}, {7}, {4}, 0},
        {"a head without a step counts as a diagonal", {-1, -1}, {3, 3}, {2}, {4}, 4},
    };
    QSField& board = LoadWithBonuses();
    // Three cells earn exactly one credit, so each row yields one bonus and only its kind varies.
    GameplaySettings::BonusRefill = {3.0f, 1.0f};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameplaySettings::LightningBonus = c.lightning;
        GameplaySettings::BombBonus = c.bomb;
        MarkChain(board, {{0, 0}, {0, 1}, {0, 2}});
        // The marked cells still give the length of 3, while these two points replace the step
        // MarkChain set. Length and direction are thus tested apart.
        board.PreviousHead = c.from;
        board.ChainHead = c.to;
        board.AccumulateBonuses(false);
        std::array<int32_t, 7> expected{};
        expected[static_cast<size_t>(c.kind)] = 1;
        EXPECT_EQ(board.PendingBonusCounts, expected);
        EXPECT_EQ(board.CountPendingBonusKinds(), 1);
    }

    // Credit without a kind counts as earned but never lands on a chip.
    board.ClearChain(false);
    board.PendingBonusCounts = {1, 0, 0, 0, 0, 0, 0};
    board.PlacePendingBonuses();
    EXPECT_TRUE(Flights().empty());

    // The bomb list still holds an entry from the last case and seven cells are enough for credit,
    // so only the empty lightning list can be what stops the bonus.
    GameplaySettings::LightningBonus = {};
    MarkChain(board, RowChain(7));
    board.AccumulateBonuses(false);
    EXPECT_EQ(board.CountPendingBonusKinds(), 0) << "no line entry: no bonuses at all";
}

// The bonus a chain earns flies from where the chain ended to a chip drawn at random: gravity
// clears the chain before it places the bonus, so the chain's last cell is no first target.
TEST_F(BoardBonusesTest, AChainsEarnedBonusFliesToAChipDrawnAtRandom)
{
    GameplaySettings::BonusRefill = {3.0f, 1.0f};
    GameplaySettings::LightningBonus = {2};
    const BoardPoint head{0, 2};
    std::vector<BoardPoint> targets;
    for (const int seed : {1, 2, 3, 4, 5})
    {
        SCOPED_TRACE(seed);
        QSField& board = LoadWithBonuses();
        Engine::GameSrand(static_cast<uint32_t>(seed));
        MarkChain(board, {{0, 0}, {0, 1}, head});
        board.SetState(QSField::Removal);
        // The frame limit keeps a removal that does not end from hanging the test; the state check
        // below then fails instead.
        for (int frame = 0; frame < 100 && board.State == QSField::Removal; ++frame)
        {
            Frame(20.0f);
        }
        ASSERT_EQ(board.State, QSField::Gravity);
        EXPECT_EQ(board.ChainHead, BoardPoint{}) << "the chain is cleared";
        const std::vector<BonusFX*> flights = Flights();
        ASSERT_EQ(flights.size(), 1u);
        ASSERT_FALSE(flights[0]->InputPoints.empty());
        EXPECT_FLOAT_EQ(flights[0]->InputPoints.front().x, Cell(0, 2).centre.x)
            << "it starts where the chain ended";
        targets.push_back(flights[0]->Target);
        // The effect host is shared, so a flight left over here would make the next seed count
        // two.
        Engine::FXManager::DeleteAll(TheFXHost.Active);
    }
    // A random draw may hit the old head by chance, so one hit in five is allowed. A head used as
    // the first target would score five.
    EXPECT_LT(std::count(targets.begin(), targets.end(), head), 2);
    std::sort(targets.begin(), targets.end(), [](BoardPoint a, BoardPoint b) { return a.Less(b); });
    // std::unique only drops equal neighbours, which is why the targets are sorted first. At least
    // three different cells among five draws are asked for.
    EXPECT_GT(std::unique(targets.begin(), targets.end()) - targets.begin(), 2)
        << "a new draw for each chain";
}

TEST_F(BoardBonusesTest, AChainsBonusesMergeOntoItsHead)
{
    struct Case
    {
        std::string row;
        uint32_t headMask;
        int32_t extraLevel;
    };
    // Here j sets bit 1, k bit 2 and p bit 4. Two of j or k merge into bit 3, and a third raises
    // the extra level to 1. A p next to a j becomes bit 5 while the j stays bit 1, and two p also
    // give bit 5. A lone p is passed on unchanged.
    const Case cases[] = {
        {"1j 1j 1", 1u << 3, 0},
        {"1j 1k 1", 1u << 3, 0},
        {"1j 1j 1j", 1u << 3, 1},
        {"1j 1p 1", (1u << 1) | (1u << 5), 0},
        {"1p 1p 1", 1u << 5, 0},
        {"1q 1q 1", (1u << 3) | (1u << 5), 0},
        {"1 1 1p", 1u << 4, 0},
        // Without bonuses the chain merges nothing and the level of the last merge stays.
        {"1 1 1", 0, 2},
    };
    QSField& board = LoadWithBonuses();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        SetRows(board, {c.row});
        // Starting at 2 tells a written level from an untouched one: a merge must bring it to 0 or
        // 1, and only the row without bonuses may leave the 2.
        board.ExtraBonusLevel = 2;
        MarkChain(board, {{0, 0}, {0, 1}, {0, 2}});
        board.PreviewChainBonus(true);
        EXPECT_EQ(Cell(0, 2).combinedBonusMask, c.headMask);
        EXPECT_EQ(Cell(0, 0).combinedBonusMask, 0u);
        EXPECT_EQ(Cell(0, 1).combinedBonusMask, 0u);
        EXPECT_EQ(board.ExtraBonusLevel, c.extraLevel);
    }
}

// Each index picks an entry of its AtStart list: two lightnings, one wildcard and three bombs, so
// six flights. LightningBonus 1 makes the lightnings kind 2 and BombBonus 4 makes the bombs kind
// 4.
TEST_F(BoardBonusesTest, StartBonusesFlyFromTheCentreToDistinctChips)
{
    QSField& board = LoadWithBonuses();
    GameplaySettings::LightningBonus = {1};
    GameplaySettings::LightningAtStart = {2};
    GameplaySettings::LightningAtStartIndex = 0;
    GameplaySettings::WildcardAtStart = {1};
    GameplaySettings::WildcardAtStartIndex = 0;
    GameplaySettings::BombBonus = {4};
    GameplaySettings::BombAtStart = {3};
    GameplaySettings::BombAtStartIndex = 0;

    board.SetState(QSField::StartBonuses);
    board.SkipState();
    EXPECT_EQ(board.State, QSField::Input);
    const std::vector<BonusFX*> flights = Flights();
    ASSERT_EQ(flights.size(), 6u);
    std::vector<BoardPoint> targets;
    for (const BonusFX* flight : flights)
    {
        targets.push_back(flight->Target);
        // The limit lies below the 1000 run further down, so every flight has landed when the
        // board is counted.
        EXPECT_LE(flight->TotalDuration, 850.0f);
        ASSERT_FALSE(flight->InputPoints.empty());
        EXPECT_FLOAT_EQ(flight->InputPoints.front().x, 400.0f) << "from the field centre";
    }
    std::sort(targets.begin(), targets.end(), [](BoardPoint a, BoardPoint b) { return a.Less(b); });
    EXPECT_EQ(std::unique(targets.begin(), targets.end()), targets.end());

    Run(1000.0f);
    int32_t jokers = 0;
    std::array<int32_t, 7> kinds{};
    for (int32_t r = 0; r < QSField::kSize; ++r)
    {
        for (int32_t c = 0; c < QSField::kSize; ++c)
        {
            // A joker is a cell type and not a mask bit, so it is counted apart from kinds 1 to 5.
            jokers += Cell(r, c).type == BoardCell::kJoker ? 1 : 0;
            for (int32_t kind = 1; kind < 6; ++kind)
            {
                kinds[static_cast<size_t>(kind)] += (Cell(r, c).bonusMask >> kind) & 1u;
            }
        }
    }
    EXPECT_EQ(jokers, 1);
    EXPECT_EQ(kinds, (std::array<int32_t, 7>{0, 0, 2, 0, 3, 0, 0}));
}

TEST_F(BoardBonusesTest, TargetsSkipJokersForJokersAndCellsAlreadyTargeted)
{
    QSField& board = LoadWithBonuses();
    // Only the joker "a" and the plain chip "1" can take a bonus; "2j" already has one. A joker
    // bonus cannot go to a joker, so of the three wanted just one finds a target and two stay
    // pending.
    SetRows(board, {"a 1 2j n b +"});
    board.PendingBonusCounts[6] = 3;
    board.PlacePendingBonuses();
    ASSERT_EQ(Flights().size(), 1u);
    EXPECT_EQ(Flights()[0]->Target, (BoardPoint{0, 1}));
    EXPECT_EQ(board.PendingBonusCounts[6], 2) << "no other chip may become a joker";

    std::vector<BoardPoint> targets;
    board.CollectBonusTargets(targets);
    EXPECT_EQ(targets, (std::vector<BoardPoint>{{0, 0}})) << "the cell in flight is left out";
    // With the chip already targeted, a second call must neither send another flight nor lose the
    // waiting bonuses.
    board.PlacePendingBonuses();
    EXPECT_EQ(Flights().size(), 1u);

    board.PendingBonusCounts[2] = 1;
    board.PlacePendingBonuses();
    ASSERT_EQ(Flights().size(), 2u);
    EXPECT_EQ(board.PendingBonusCounts[2], 0) << "a joker takes a line bonus";
}

TEST_F(BoardBonusesTest, AFlightLandingWhereItsChipIsGoneChangesNothing)
{
    struct Case
    {
        const char* now;
        int32_t type;
    };
    const Case cases[] = {{"d", BoardCell::kDrop},
                          {"n", BoardCell::kDiamond},
                          {"b", BoardCell::kEmpty},
                          {"-", BoardCell::kHole}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.now);
        QSField& board = LoadWithBonuses();
        // Two bonuses for two chips: both cells are targeted whatever the draw, one by a joker and
        // one by kind 1, so each landing is checked against a changed cell.
        board.PendingBonusCounts[6] = 1;
        board.PendingBonusCounts[1] = 1;
        SetRows(board, {"1 2"});
        board.PlacePendingBonuses();
        ASSERT_EQ(Flights().size(), 2u);
        // Gravity brought something else into the targets while the bonuses flew.
        SetRows(board, {std::string(c.now) + " " + c.now});
        Run(1000.0f);
        EXPECT_EQ(Cell(0, 0).type, c.type);
        EXPECT_EQ(Cell(0, 1).type, c.type);
        EXPECT_EQ(Cell(0, 0).bonusMask, 0u);
        EXPECT_EQ(Cell(0, 1).bonusMask, 0u);
    }
}

TEST_F(BoardBonusesTest, ALandingBonusRestartsTheMoveSearch)
{
    // Sorted chain keys let two move lists be compared whatever order the searches found them in.
    const auto keys = [](const std::vector<MoveFinder::Move>& moves)
    {
        std::vector<int32_t> out;
        for (const MoveFinder::Move& move : moves)
        {
            out.push_back(MoveFinder::ChainKey(move.cells));
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    QSField& board = Load("finder_open.lvl");
    // The search goes on while frames run, so it gets time to finish before its moves are counted.
    Run(1000.0f);
    ASSERT_EQ(board.Finder->searchState, MoveFinder::Done);
    ASSERT_EQ(board.Finder->moves.size(), 4u);

    // A joker lands between the rows while the player waits: chains across the colours open.
    board.SetBonus(BoardPoint{1, 1}, BonusKind::Joker);
    EXPECT_EQ(board.Finder->searchState, MoveFinder::Restart);
    Run(1000.0f);
    ASSERT_EQ(board.Finder->searchState, MoveFinder::Done);
    const std::vector<int32_t> searched = keys(board.Finder->moves);
    // A full search in one go serves as the reference for the list built up over the frames. Moves
    // left from before the joker, or missing after it, would make the two differ.
    board.Finder->SearchAll();
    EXPECT_EQ(searched, keys(board.Finder->moves)) << "the list is the current board's";
    EXPECT_GT(searched.size(), 4u);

    // Any other kind changes the values of the moves through the cell.
    Run(1000.0f);
    board.SetBonus(BoardPoint{3, 1}, BonusKind::RowLine);
    EXPECT_EQ(board.Finder->searchState, MoveFinder::Restart);
}

TEST_F(BoardBonusesTest, TheHeadIsTheFirstTargetAndTheOthersAreShuffled)
{
    QSField& board = LoadWithBonuses();
    // The head is placed last in the list, so whoever takes targets must take them from the back
    // for the head to come first.
    board.ChainHead = BoardPoint{3, 3};
    std::vector<BoardPoint> first;
    board.CollectBonusTargets(first);
    ASSERT_EQ(first.size(), 49u);
    EXPECT_EQ(first.back(), (BoardPoint{3, 3}));
    std::vector<BoardPoint> second;
    board.CollectBonusTargets(second);
    // The other 48 cells are shuffled, so two equal orders by chance are practically impossible.
    EXPECT_NE(first, second) << "a new draw each time";
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), second.begin()));
}

TEST_F(BoardBonusesTest, FlightsGoRoundTheFarEdgeFromTheBirthSide)
{
    QSField& board = LoadWithBonuses();
    const Engine::Rect f = board.FieldRect;
    struct Case
    {
        Engine::Point birth;
        Engine::Point first;
        Engine::Point second;
    };
    // The first corner shares the birth point's side in x but lies on the opposite edge in y. From
    // (100, 700) the path goes to (x0, y0), along that edge to (x1, y0) and only then to the
    // target.
    const Case cases[] = {
        {{100.0f, 700.0f}, {f.x0, f.y0}, {f.x1, f.y0}},
        {{700.0f, 700.0f}, {f.x1, f.y0}, {f.x0, f.y0}},
        {{100.0f, 100.0f}, {f.x0, f.y1}, {f.x1, f.y1}},
        {{700.0f, 100.0f}, {f.x1, f.y1}, {f.x0, f.y1}},
    };
    const Engine::Point to{300.0f, 300.0f};
    for (const Case& c : cases)
    {
        board.BonusBirthPoint = c.birth;
        const std::vector<Engine::Point> path = board.BuildBonusFlightPath(to);
        ASSERT_EQ(path.size(), 4u);
        const Engine::Point expected[] = {c.birth, c.first, c.second, to};
        for (size_t i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ(path[i].x, expected[i].x) << i;
            EXPECT_FLOAT_EQ(path[i].y, expected[i].y) << i;
        }
    }
}

} // namespace
