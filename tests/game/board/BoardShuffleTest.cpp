// The shuffle decides each deal by the search's first chain and leaves the list to the input
// state's frames: the same deals, the same answer and, once complete, the same ranked list as
// the complete search after each deal; and a board whose complete search never ends shuffles
// at the cost of one search step.
#include "game/board/AutoPlayField.h"
#include "game/board/BoardRows.h"
#include "game/board/BoardTestSupport.h"
#include "game/board/MoveFinder.h"
#include "game/board/TileObject.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using BoardTesting::BoardTest;
using Cells = std::vector<BoardPoint>;
using Types = std::array<int32_t, QSField::kSize * QSField::kSize>;
using Fill = std::function<void(QSField&)>;

constexpr int32_t kSize = QSField::kSize;
constexpr int32_t kMaxDeals = 100;
// Searches longer than this are left out of the comparison, to keep the test short.
constexpr int32_t kReferenceSteps = 1500;
constexpr int32_t kMaxFrames = 20000;

// Chips of the first n colours on every cell, then jokers on random cells.
Fill RandomWithJokers(int32_t colours, int32_t jokers)
{
    return [=](QSField& board)
    {
        for (int32_t r = 0; r < kSize; ++r)
        {
            for (int32_t c = 0; c < kSize; ++c)
            {
                board.Cells[r][c].type = Engine::GameRand() % colours;
            }
        }
        for (int32_t placed = 0; placed < jokers;)
        {
            const int32_t index = Engine::GameRand() % (kSize * kSize);
            int32_t& type = board.Cells[index / kSize][index % kSize].type;
            if (type != BoardCell::kJoker)
            {
                type = BoardCell::kJoker;
                ++placed;
            }
        }
    };
}

// Twelve chips of four colours in a corner: many deals give no chain, so the shuffle deals again.
Fill SparseCorner()
{
    return [](QSField& board)
    {
        for (int32_t r = 0; r < kSize; ++r)
        {
            for (int32_t c = 0; c < kSize; ++c)
            {
                board.Cells[r][c].type = r < 3 && c < 4 ? Engine::GameRand() % 4
                                                        : static_cast<int32_t>(BoardCell::kHole);
            }
        }
    };
}

// Three red chips in a line whose middle cell an object is walking to: there is room for a
// chain, but no deal ever gives one.
Fill CutLine()
{
    return [](QSField& board)
    {
        for (int32_t r = 0; r < kSize; ++r)
        {
            for (int32_t c = 0; c < kSize; ++c)
            {
                board.Cells[r][c].type = r == 0 && c < 3 ? 0 : BoardCell::kHole;
            }
        }
        BoardCell& holder = board.Cells[3][3];
        holder.object = std::make_unique<TileObject>(nullptr, 1, &holder);
        holder.object->Moving = true;
        holder.object->Destination = &board.Cells[0][1];
    };
}

Types TypesOf(const QSField& board)
{
    Types types{};
    for (int32_t i = 0; i < kSize * kSize; ++i)
    {
        types[static_cast<size_t>(i)] = board.Cells[i / kSize][i % kSize].type;
    }
    return types;
}

void SetTypes(QSField& board, const Types& types)
{
    for (int32_t i = 0; i < kSize * kSize; ++i)
    {
        board.Cells[i / kSize][i % kSize].type = types[static_cast<size_t>(i)];
    }
}

std::vector<std::pair<Cells, int32_t>> Listed(const std::vector<MoveFinder::Move>& moves)
{
    std::vector<std::pair<Cells, int32_t>> out;
    for (const MoveFinder::Move& move : moves)
    {
        out.emplace_back(move.cells, move.value);
    }
    return out;
}

// What the shuffle did with the complete search after each deal.
struct Outcome
{
    bool complete = true;
    bool possible = false;
    bool movesExist = false;
    int32_t deals = 0;
    Types types{};
    std::vector<std::pair<Cells, int32_t>> moves;
    // The generator's next draw: the deals took the same draws.
    int32_t nextDraw = 0;
};

class BoardShuffleTest : public BoardTest
{
protected:
    // The deals, each searched to its end and ranked, as the shuffle ran them in one frame.
    static Outcome CompleteSearchShuffle(QSField& board)
    {
        MoveFinder& finder = *board.Finder;
        Outcome out;
        bool dealt = false;
        for (int32_t deal = 0; deal < kMaxDeals && !dealt; ++deal)
        {
            board.ShuffleIntoShadow();
            out.possible = board.ShadowHasChainColours();
            out.movesExist = finder.HasMoves();
            if (!out.possible || !out.movesExist)
            {
                break;
            }
            board.CommitShadow();
            ++out.deals;
            finder.searchState = MoveFinder::Restart;
            finder.FindGroups();
            finder.FindCandidates();
            for (int32_t step = 0; step < kReferenceSteps && finder.searchState != MoveFinder::Done;
                 ++step)
            {
                finder.Search();
            }
            if (finder.searchState != MoveFinder::Done)
            {
                out.complete = false;
                return out;
            }
            finder.CollectChains();
            board.RankMoves();
            dealt = !finder.moves.empty();
            out.movesExist = dealt;
        }
        out.types = TypesOf(board);
        out.moves = Listed(finder.moves);
        out.nextDraw = Engine::GameRand();
        return out;
    }

    // The board of the seed, of some colours with jokers on random cells, dealt by the shuffle.
    static void Deal(QSField& board, int32_t colours, int32_t jokers, uint32_t seed)
    {
        Engine::GameSrand(seed);
        RandomWithJokers(colours, jokers)(board);
        Engine::GameSrand(seed * 7919u);
        board.Shuffle(false);
    }

    // The input state's frames until its search is done.
    int32_t FillTheList(QSField& board)
    {
        board.SetState(QSField::Input);
        int32_t frames = 0;
        while (board.Finder->searchState != MoveFinder::Done && frames < kMaxFrames)
        {
            Frame(20.0f);
            ++frames;
        }
        EXPECT_EQ(board.State, QSField::Input);
        return frames;
    }
};

// The whole search of a board with jokers can take seconds, and no frame waits for it. After a deal
// one analysis (MoveFinder::Analyse, as at the input state's entry) tells by the search's first
// chain whether the deal has a move, where restarting, searching the whole board and ranking at
// once would stall; the input state's frames list and rank the rest, as after every refill
// (BoardShuffleTest.ABoardWhoseCompleteSearchRunsLongShufflesInOneStepAndListsOverFrames).
TEST_F(BoardShuffleTest, DealsAnswerAndRankedListAsWithTheCompleteSearchAfterEachDeal)
{
    struct Kind
    {
        const char* name;
        Fill fill;
        uint32_t seeds;
    };
    const Kind kinds[] = {
        {"4 colours, 1 joker", RandomWithJokers(4, 1), 6},
        {"4 colours, 2 jokers", RandomWithJokers(4, 2), 6},
        {"4 colours, 3 jokers", RandomWithJokers(4, 3), 6},
        {"4 colours, 4 jokers", RandomWithJokers(4, 4), 6},
        {"4 colours, 6 jokers", RandomWithJokers(4, 6), 6},
        {"3 colours, 3 jokers", RandomWithJokers(3, 3), 6},
        {"5 colours", RandomWithJokers(5, 0), 6},
        {"a sparse corner", SparseCorner(), 12},
        {"a line cut by a walk", CutLine(), 1},
    };
    int32_t compared = 0;
    int32_t redealt = 0;
    int32_t withoutMove = 0;
    int32_t listedOverFrames = 0;
    for (const Kind& kind : kinds)
    {
        for (uint32_t seed = 1; seed <= kind.seeds; ++seed)
        {
            SCOPED_TRACE(std::string(kind.name) + ", seed " + std::to_string(seed));
            QSField& board = Load("finder_open.lvl");
            Engine::GameSrand(seed);
            kind.fill(board);
            const Types before = TypesOf(board);
            Engine::GameSrand(seed * 7919u);
            const Outcome expected = CompleteSearchShuffle(board);
            if (!expected.complete)
            {
                continue;
            }

            SetTypes(board, before);
            Engine::GameSrand(seed * 7919u);
            board.Shuffle(false);
            EXPECT_EQ(board.ShufflePossible, expected.possible);
            EXPECT_EQ(board.MovesExist, expected.movesExist);
            EXPECT_EQ(TypesOf(board), expected.types) << "the same deals";
            EXPECT_EQ(Engine::GameRand(), expected.nextDraw) << "the same draws";
            ++compared;
            redealt += expected.deals > 1 ? 1 : 0;
            if (!expected.possible || !expected.movesExist)
            {
                ++withoutMove;
                continue;
            }
            EXPECT_FALSE(board.Finder->moves.empty());
            listedOverFrames += FillTheList(board) > 1 ? 1 : 0;
            EXPECT_EQ(board.Finder->searchState, MoveFinder::Done);
            EXPECT_EQ(Listed(board.Finder->moves), expected.moves);
        }
    }
    EXPECT_GE(compared, 45);
    EXPECT_GT(withoutMove, 0) << "some boards no deal could help";
    EXPECT_GT(redealt, 0) << "some boards were dealt again";
    EXPECT_GT(listedOverFrames, 20) << "most lists took many frames";
}

// After its deal this board's complete search once ran past 200,000 steps of 1,000 paths each
// (it now ends after about 1,600): within one frame it froze the game.
TEST_F(BoardShuffleTest, ABoardWhoseCompleteSearchRunsLongShufflesInOneStepAndListsOverFrames)
{
    QSField& board = Load("finder_open.lvl");
    MoveFinder& finder = *board.Finder;
    Deal(board, 3, 3, 93);
    EXPECT_TRUE(board.ShufflePossible);
    EXPECT_TRUE(board.MovesExist);
    EXPECT_EQ(board.ShuffleCount, 1);
    EXPECT_EQ(finder.found.size(), 1u) << "one step, up to the first chain";
    EXPECT_EQ(finder.searchState, MoveFinder::Searching);

    // The input state's entry analysis is one step as well; its frames list on, one chain a
    // frame at most, and the hint comes from the list so far.
    board.SetState(QSField::Input);
    EXPECT_EQ(finder.found.size(), 1u);
    size_t listed = finder.found.size();
    for (int32_t frame = 0; frame < 400; ++frame)
    {
        Frame(20.0f);
        ASSERT_LE(finder.found.size(), listed + 1) << "frame " << frame;
        listed = finder.found.size();
    }
    EXPECT_EQ(board.State, QSField::Input);
    EXPECT_GT(listed, 100u);
    EXPECT_GE(finder.chosenHint, 0);
    EXPECT_LT(finder.chosenHint, static_cast<int32_t>(finder.moves.size()));
    for (int32_t step = 0; step < 1000; ++step)
    {
        finder.Search();
    }
    EXPECT_EQ(finder.searchState, MoveFinder::Searching) << "the complete search is not done";
}

// A board of 4 colours and 6 jokers whose list takes about 4,000 steps, in the input state: the
// board's search has no cap, so its list grows a step a frame past the automatic player's cap
// to the complete list, the maximal chains ranked. The hint shows one of its best quarter, a
// chain a drag draws whole. The capped list, the maximal ones of the chains found by the cap,
// held a worse best move.
TEST_F(BoardShuffleTest, TheHintsListGrowsPastTheAutomaticPlayersCapToItsEnd)
{
    QSField& board = Load("finder_open.lvl");
    MoveFinder& finder = *board.Finder;
    Deal(board, 4, 6, 37);
    board.SetState(QSField::Input);
    size_t foundAtCap = 0;
    for (int32_t frame = 0; frame < kMaxFrames && finder.searchState != MoveFinder::Done; ++frame)
    {
        Frame(20.0f);
        foundAtCap =
            finder.stepsTaken == MoveFinder::kMaxSearchSteps ? finder.found.size() : foundAtCap;
    }
    ASSERT_EQ(finder.searchState, MoveFinder::Done);
    EXPECT_FALSE(finder.capped);
    EXPECT_GT(finder.stepsTaken, MoveFinder::kMaxSearchSteps + 1000);
    ASSERT_GT(foundAtCap, 0u);
    EXPECT_GT(finder.found.size(), foundAtCap) << "the list grew past the cap";
    EXPECT_EQ(board.State, QSField::Input);
    ASSERT_FALSE(finder.moves.empty());
    EXPECT_EQ(finder.moves.size(), finder.maximal.size());
    EXPECT_TRUE(std::is_sorted(finder.moves.begin(), finder.moves.end(),
                               [](const MoveFinder::Move& a, const MoveFinder::Move& b)
                               { return a.value > b.value; }));

    const auto listed = Listed(finder.moves);
    finder.chosenHint = -1;
    Run(6000.0f);
    EXPECT_EQ(Listed(finder.moves), listed) << "a finished search steps no more";
    const auto best = static_cast<int32_t>(finder.moves.size()) * finder.hintPercentage / 100;
    ASSERT_GE(finder.chosenHint, 0);
    EXPECT_LE(finder.chosenHint, best);
    const Cells hinted = finder.moves[static_cast<size_t>(finder.chosenHint)].cells;
    Drag(hinted, false);
    EXPECT_EQ(board.CountChained(true), static_cast<int32_t>(hinted.size()));
    board.CancelTouch();

    // The same board searched to the cap: its best move is worth 570, the complete list's 600.
    const int32_t bestValue = finder.moves.front().value;
    finder.stepCap = MoveFinder::kMaxSearchSteps;
    finder.SearchAll();
    ASSERT_TRUE(finder.capped);
    EXPECT_LT(finder.moves.front().value, bestValue);
}

// A board of 4 colours and 6 jokers whose list takes about 4,000 steps: on the automatic board
// its search ends at the cap that board sets, and the automatic player plays the best of the
// chains found by then, so its run goes on instead of waiting minutes.
TEST_F(BoardShuffleTest, TheAutomaticPlayerPlaysTheBestOfTheCappedListWhenTheSearchRunsLong)
{
    AutoPlayField& board = Load<AutoPlayField>("finder_open.lvl");
    MoveFinder& finder = *board.Finder;
    finder.hintPercentage = 0;
    Deal(board, 4, 6, 37);
    board.SetState(QSField::Input);
    int32_t frames = 0;
    for (; frames < kMaxFrames && board.State == QSField::Input; ++frames)
    {
        Frame(20.0f);
    }
    ASSERT_NE(board.State, QSField::Input) << "still waiting after " << frames << " frames";
    EXPECT_TRUE(finder.capped) << "the list was not complete";
    EXPECT_EQ(finder.stepsTaken, MoveFinder::kMaxSearchSteps);
    ASSERT_EQ(finder.chosenHint, 0);
    for (const BoardPoint p : finder.moves.front().cells)
    {
        EXPECT_TRUE(Cell(p.row, p.column).IsChained())
            << "the best chain so far, at " << p.row << "," << p.column;
    }
    EXPECT_EQ(board.CountChained(true), static_cast<int32_t>(finder.moves.front().cells.size()));
}

} // namespace
