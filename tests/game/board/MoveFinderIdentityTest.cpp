// The finder and the board's ranking against the plain search they replaced: on every kind of
// board the same chains are added in the same order, and the list the board merges step by step
// is after every step the full stable ranking of the same chains.
#include "game/board/BoardTestSupport.h"
#include "game/board/MoveFinder.h"
#include "game/board/PlainMoveFinder.h"
#include "game/board/TileObject.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

namespace
{

using BoardTesting::BoardTest;
using Cells = std::vector<BoardPoint>;
using Fill = std::function<void(QSField&)>;

constexpr int32_t kSize = QSField::kSize;
// A board of RandomWithJokers(3, 6, kSize) whose search takes far more than the cap.
constexpr uint32_t kCappedSeed = 18;
// A board of RandomWithJokers(6, 6, kSize) whose jokers make thousands of candidates.
constexpr uint32_t kManyCandidatesSeed = 1290;

int32_t Roll(int32_t n)
{
    return Engine::GameRand() % n;
}

// Chips of the first n colours, rows from `rows` on holes; every `bonusEvery`th cell (0: none)
// carries a random bonus, so moves differ in value and in direction.
Fill RandomColours(int32_t colours, int32_t rows = kSize, int32_t bonusEvery = 0)
{
    return [=](QSField& board)
    {
        for (int32_t r = 0; r < kSize; ++r)
        {
            for (int32_t c = 0; c < kSize; ++c)
            {
                BoardCell& cell = board.Cells[r][c];
                cell.type = r < rows ? Roll(colours) : BoardCell::kHole;
                cell.bonusMask = bonusEvery > 0 && Roll(bonusEvery) == 0 ? 1u << (1 + Roll(5)) : 0u;
            }
        }
    };
}

Fill OneColour(int32_t rows)
{
    return [=](QSField& board)
    {
        for (int32_t r = 0; r < kSize; ++r)
        {
            for (int32_t c = 0; c < kSize; ++c)
            {
                board.Cells[r][c].type = r < rows ? 0 : BoardCell::kHole;
            }
        }
    };
}

// Five colours with a joker on every n-th cell.
Fill JokersEvery(int32_t n, int32_t rows = kSize, int32_t bonusEvery = 0)
{
    return [=](QSField& board)
    {
        RandomColours(5, rows, bonusEvery)(board);
        for (int32_t i = n - 1; i < rows * kSize; i += n)
        {
            board.Cells[i / kSize][i % kSize].type = BoardCell::kJoker;
        }
    };
}

// The first n colours with jokers on random cells, rows from `rows` on holes.
Fill RandomWithJokers(int32_t colours, int32_t jokers, int32_t rows, int32_t bonusEvery = 0)
{
    return [=](QSField& board)
    {
        RandomColours(colours, rows, bonusEvery)(board);
        for (int32_t placed = 0; placed < jokers;)
        {
            BoardCell& cell = board.Cells[Roll(rows)][Roll(kSize)];
            if (cell.type != BoardCell::kJoker)
            {
                cell.type = BoardCell::kJoker;
                ++placed;
            }
        }
    };
}

// Four colours with a few plates and creatures, one of them walking to a free neighbour: the
// cell it walks to cannot be selected.
Fill WithObjects(int32_t rows = kSize)
{
    return [=](QSField& board)
    {
        RandomColours(4, rows, 6)(board);
        std::vector<BoardCell*> holders;
        for (int32_t i = 0; i < rows * kSize; ++i)
        {
            BoardCell& cell = board.Cells[i / kSize][i % kSize];
            if (Roll(7) == 0)
            {
                cell.object = std::make_unique<TileObject>(nullptr, 1, &cell);
                holders.push_back(&cell);
            }
        }
        for (BoardCell* holder : holders)
        {
            const BoardPoint p = board.IndexOfCell(holder);
            BoardCell* to = board.GetCell(p.row, p.column + 1);
            if (to != nullptr && to->object == nullptr && !to->IsHole())
            {
                holder->object->Moving = true;
                holder->object->Destination = to;
                break;
            }
        }
    };
}

// The fill, then chips of the second kind on random cells, one in `every`.
Fill WithSecondKind(const Fill& fill, int32_t every)
{
    return [=](QSField& board)
    {
        fill(board);
        for (auto& row : board.Cells)
        {
            for (BoardCell& cell : row)
            {
                cell.secondKind = Roll(every) == 0;
            }
        }
    };
}

struct BoardKind
{
    const char* name;
    const char* level;
    Fill fill;
    uint32_t seeds;
};

// The moves as (cells, value) pairs, for readable failures.
std::vector<std::pair<Cells, int32_t>> Listed(const std::vector<MoveFinder::Move>& moves)
{
    std::vector<std::pair<Cells, int32_t>> out;
    for (const MoveFinder::Move& move : moves)
    {
        out.emplace_back(move.cells, move.value);
    }
    return out;
}

class MoveFinderIdentityTest : public BoardTest
{
protected:
    struct Run
    {
        std::vector<Cells> additions;
        int32_t steps = 0;
    };

    QSField& Prepare(const BoardKind& kind, uint32_t seed)
    {
        QSField& board = Load(kind.level);
        board.ClearChain(false);
        Engine::GameSrand(seed);
        kind.fill(board);
        return board;
    }

    static void Restart(MoveFinder& finder)
    {
        finder.searchState = MoveFinder::Restart;
        finder.FindGroups();
        finder.FindCandidates();
    }

    // The chains the finder lists now (the maximal ones once its search has ended), each valid
    // one valued again and the whole list stably sorted, as the plain search ranks it.
    static std::vector<MoveFinder::Move> ReferenceRanking(QSField& board)
    {
        const MoveFinder& finder = *board.Finder;
        const bool ended = finder.searchState == MoveFinder::Done && !finder.maximal.empty();
        PlainMoveFinder reference(board);
        reference.RankChains(ended ? finder.maximal : finder.found);
        return reference.moves;
    }

    // The list collected and ranked by the board, held to the reference ranking.
    static void ExpectRankedAsTheReference(QSField& board, int32_t step)
    {
        board.Finder->CollectChains();
        board.RankMoves();
        ASSERT_EQ(board.Finder->rankedMoves, board.Finder->moves.size());
        ASSERT_EQ(Listed(board.Finder->moves), Listed(ReferenceRanking(board))) << "step " << step;
    }

    // One step of the board's finder; the chain it added, if any, goes to the run.
    static bool Step(MoveFinder& finder, Run& run, std::vector<bool>& seen)
    {
        const size_t before = finder.searchState == MoveFinder::Restart ? 0 : finder.found.size();
        finder.Search();
        ++run.steps;
        if (finder.found.size() == before)
        {
            return false;
        }
        EXPECT_EQ(finder.found.size(), before + 1) << "one chain per step";
        for (const Cells& chain : finder.found)
        {
            const auto key = static_cast<size_t>(MoveFinder::ChainKey(chain));
            if (!seen[key])
            {
                seen[key] = true;
                run.additions.push_back(chain);
            }
        }
        return true;
    }

    // The whole search with the given budget and without the cap, step by step.
    Run SearchWithBudget(QSField& board, int32_t budget)
    {
        MoveFinder& finder = *board.Finder;
        finder.stepBudget = budget;
        Restart(finder);
        Run run;
        std::vector<bool> seen(MoveFinder::kKeyLimit, false);
        while (finder.searchState != MoveFinder::Done)
        {
            Step(finder, run, seen);
        }
        finder.stepBudget = MoveFinder::kStepBudget;
        return run;
    }

    // One step; with `ranked` the board's list after it is held to the reference ranking.
    static void StepAndRank(QSField& board, Run& run, std::vector<bool>& seen, bool ranked)
    {
        Step(*board.Finder, run, seen);
        if (ranked)
        {
            ExpectRankedAsTheReference(board, run.steps);
        }
    }

    // Both searches side by side, both complete: after each chain of the plain one the board's
    // finder steps until it has the same chain; with `ranked` the board ranks its list after every
    // step, which must be the full ranking of its chains. Then `afterChain` may change the board,
    // given the number of chains so far.
    void ExpectSameAsPlain(QSField& board, bool ranked,
                           const std::function<void(size_t)>& afterChain = {})
    {
        MoveFinder& finder = *board.Finder;
        PlainMoveFinder plain(board);
        plain.Restart();
        Restart(finder);
        EXPECT_EQ(finder.groups, plain.groups);
        EXPECT_EQ(finder.jokerGroups, plain.jokerGroups);
        Run run;
        std::vector<bool> seen(MoveFinder::kKeyLimit, false);
        while (!plain.Done())
        {
            plain.Search();
            const size_t wanted = plain.additions.size();
            while (run.additions.size() < wanted && finder.searchState != MoveFinder::Done)
            {
                ASSERT_NO_FATAL_FAILURE(StepAndRank(board, run, seen, ranked));
            }
            if (plain.Done())
            {
                while (finder.searchState != MoveFinder::Done)
                {
                    ASSERT_NO_FATAL_FAILURE(StepAndRank(board, run, seen, ranked));
                }
            }
            ASSERT_EQ(run.additions.size(), wanted);
            ASSERT_EQ(run.additions.back(), plain.additions.back()) << "chain " << wanted;
            if (afterChain)
            {
                afterChain(wanted);
            }
        }
        EXPECT_EQ(finder.searchState, MoveFinder::Done);
        EXPECT_FALSE(finder.capped);
        EXPECT_EQ(finder.candidates, plain.candidates) << "made one by one as made at once";
        EXPECT_EQ(finder.found, plain.found);
        EXPECT_EQ(finder.maximal, plain.maximal);
        finder.CollectChains();
        plain.CollectChains();
        if (ranked)
        {
            board.RankMoves();
            plain.RankMoves();
        }
        EXPECT_EQ(Listed(finder.moves), Listed(plain.moves));
        EXPECT_EQ(finder.HasMoves(), plain.HasMoves()) << "the room test";
    }
};

TEST_F(MoveFinderIdentityTest, SameChainsInTheSameOrderAsThePlainSearch)
{
    const BoardKind kinds[] = {
        {"3 colours", "finder_open.lvl", RandomColours(3), 3},
        {"4 colours", "finder_open.lvl", RandomColours(4), 3},
        {"5 colours", "finder_open.lvl", RandomColours(5), 6},
        {"6 colours", "finder_open.lvl", RandomColours(6), 6},
        {"one colour", "finder_open.lvl", OneColour(kSize), 1},
        {"jokers every 5th", "finder_open.lvl", JokersEvery(5), 2},
        {"jokers every 9th", "finder_open.lvl", JokersEvery(9), 3},
        {"jokers every 13th", "finder_open.lvl", JokersEvery(13), 3},
        {"3 colours, 6 jokers", "finder_open.lvl", RandomWithJokers(3, 6, 4), 3},
        {"6 colours, 6 jokers", "finder_open.lvl", RandomWithJokers(6, 6, kSize), 3},
        {"objects and a walk", "finder_open.lvl", WithObjects(), 4},
    };
    for (const BoardKind& kind : kinds)
    {
        for (uint32_t seed = 1; seed <= kind.seeds; ++seed)
        {
            SCOPED_TRACE(std::string(kind.name) + ", seed " + std::to_string(seed));
            ExpectSameAsPlain(Prepare(kind, seed), false);
        }
    }
}

// Copying, valuing and sorting the whole move list every frame cost a frame milliseconds. Each
// chain is valued once a search, both ways
// (MoveFinderIdentityTest.EachChainIsValuedOnceEachWayOverAWholeSearch), and merged into the ranked
// list by value, then key, which is the stable sort's order; a change of the bonus power or the
// shown tasks values the list again (MoveFinderIdentityTest.KeptValuesGoWhenTheShownTasksChange).
//
// Every step ranks the whole list the old way too, so these boards are kept small.
TEST_F(MoveFinderIdentityTest, RankedListsEqualTheFullRankingAfterEveryStep)
{
    const BoardKind kinds[] = {
        {"3 colours with bonuses", "gravity.lvl", RandomColours(3, 4, 5), 2},
        {"5 colours with bonuses", "gravity.lvl", RandomColours(5, 4, 4), 2},
        {"6 colours with bonuses", "gravity.lvl", RandomColours(6, 5, 4), 2},
        {"one colour", "gravity.lvl", OneColour(2), 1},
        {"jokers every 5th", "gravity.lvl", JokersEvery(5, 3, 5), 1},
        {"jokers every 9th", "gravity.lvl", JokersEvery(9, 3, 5), 2},
        {"jokers every 13th", "gravity.lvl", JokersEvery(13, 3, 5), 2},
        {"3 colours, 6 jokers", "gravity.lvl", RandomWithJokers(3, 6, 3, 5), 2},
        {"6 colours, 6 jokers", "gravity.lvl", RandomWithJokers(6, 6, 4, 5), 2},
        {"chip tasks", "chips.lvl", RandomColours(4, 4, 5), 2},
        {"objects and a walk", "plates_play.lvl", WithObjects(5), 3},
        {"drops", "drops_play.lvl", RandomColours(4, 4, 6), 2},
    };
    for (const BoardKind& kind : kinds)
    {
        for (uint32_t seed = 1; seed <= kind.seeds; ++seed)
        {
            SCOPED_TRACE(std::string(kind.name) + ", seed " + std::to_string(seed));
            ExpectSameAsPlain(Prepare(kind, seed), true);
        }
    }
}

// Sparse boards, where groups are small and the room test can fail: the groups and the room
// test as the cell-by-cell growth gives them.
TEST_F(MoveFinderIdentityTest, GroupsAndRoomAsTheCellByCellGrowthGivesThem)
{
    QSField& board = Load("finder_open.lvl");
    PlainMoveFinder plain(board);
    int32_t withoutRoom = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed)
    {
        SCOPED_TRACE(seed);
        Engine::GameSrand(seed);
        for (int32_t r = 0; r < kSize; ++r)
        {
            for (int32_t c = 0; c < kSize; ++c)
            {
                BoardCell& cell = board.Cells[r][c];
                cell.Reset();
                const int32_t roll = Roll(16);
                cell.type = roll < 3    ? roll
                            : roll == 3 ? BoardCell::kJoker
                            : roll == 4 ? BoardCell::kDiamond
                            : roll == 5 ? BoardCell::kDrop
                            : roll == 6 ? BoardCell::kEmpty
                                        : BoardCell::kHole;
                if (roll == 7)
                {
                    cell.type = 1;
                    cell.object = std::make_unique<TileObject>(nullptr, 1, &cell);
                }
            }
        }
        plain.Restart();
        board.Finder->FindGroups();
        EXPECT_EQ(board.Finder->groups, plain.groups);
        EXPECT_EQ(board.Finder->jokerGroups, plain.jokerGroups);
        const bool room = plain.HasMoves();
        EXPECT_EQ(board.Finder->HasMoves(), room);
        withoutRoom += room ? 0 : 1;
    }
    EXPECT_GT(withoutRoom, 0) << "some boards have no room";
}

// A walk that starts while a search runs, towards a cell of the last candidate: the steps after
// it leave that cell out, as the plain search, which reads the board at every step, does.
TEST_F(MoveFinderIdentityTest, AWalkThatStartsDuringTheSearchCountsFromTheNextStep)
{
    const BoardKind kind{"objects", "finder_open.lvl", WithObjects(), 1};
    int32_t changed = 0;
    for (uint32_t seed = 1; seed <= 4; ++seed)
    {
        SCOPED_TRACE(seed);
        QSField& board = Prepare(kind, seed);
        TileObject* walker = nullptr;
        for (auto& row : board.Cells)
        {
            for (BoardCell& cell : row)
            {
                if (cell.object != nullptr)
                {
                    cell.object->Moving = false;
                    walker = cell.object.get();
                }
            }
        }
        ASSERT_NE(walker, nullptr);
        board.Finder->SearchAll();
        const std::vector<Cells> still = board.Finder->found;
        const std::vector<Cells>& candidates = board.Finder->candidates;
        const auto last = std::find_if(candidates.rbegin(), candidates.rend(),
                                       [](const Cells& cells) { return cells.size() >= 3; });
        ASSERT_NE(last, candidates.rend());
        BoardCell* to = board.GetCell(last->front());
        ExpectSameAsPlain(board, false,
                          [&](size_t chains)
                          {
                              walker->Moving = chains >= 1;
                              walker->Destination = to;
                          });
        changed += board.Finder->found != still ? 1 : 0;
    }
    EXPECT_GT(changed, 0) << "the walk changed what was found";
}

// Jokers that touch many groups make thousands of combinations, which cost the input state's entry
// analysis milliseconds when all were made at the restart. The candidates are made as the search
// reaches them, in the same order; the identity tests hold them to the plain search's, made at
// once.
//
// A board whose jokers touch so many groups that their combinations make 3,274 candidates: the
// finder makes them as its search reaches them, so its first step makes a few and each step a
// part, always the first of those the plain search makes at once, in the same order.
TEST_F(MoveFinderIdentityTest, CandidatesAreMadeAsTheSearchReachesThem)
{
    const BoardKind kind{"6 colours, 6 jokers", "finder_open.lvl", RandomWithJokers(6, 6, kSize),
                         1};
    QSField& board = Prepare(kind, kManyCandidatesSeed);
    MoveFinder& finder = *board.Finder;
    PlainMoveFinder plain(board);
    plain.Restart();
    ASSERT_EQ(plain.candidates.size(), 3274u);
    finder.Analyse();
    EXPECT_LT(finder.candidates.size(), 10u);
    size_t made = finder.candidates.size();
    while (finder.searchState != MoveFinder::Done)
    {
        finder.Search();
        ASSERT_LE(finder.candidates.size(), plain.candidates.size());
        ASSERT_LT(finder.candidates.size(), made + 100) << "a step makes a few";
        made = finder.candidates.size();
    }
    EXPECT_EQ(finder.candidates, plain.candidates);
}

TEST_F(MoveFinderIdentityTest, TheStepBudgetChangesOnlyTheNumberOfSteps)
{
    const BoardKind kind{"jokers every 3rd", "finder_open.lvl", JokersEvery(3), 1};
    QSField& board = Prepare(kind, 1);
    const Run unlimited = SearchWithBudget(board, std::numeric_limits<int32_t>::max());
    const Run usual = SearchWithBudget(board, MoveFinder::kStepBudget);
    const Run tiny = SearchWithBudget(board, 5);
    // Without a budget every step but the last adds a chain.
    EXPECT_EQ(unlimited.steps, static_cast<int32_t>(unlimited.additions.size()) + 1);
    EXPECT_GT(usual.steps, unlimited.steps);
    EXPECT_GT(tiny.steps, usual.steps);
    EXPECT_EQ(usual.additions, unlimited.additions);
    EXPECT_EQ(tiny.additions, unlimited.additions);
}

TEST_F(MoveFinderIdentityTest, AStepEndsOnItsBudgetOnlyOnceAChainIsListed)
{
    const BoardKind kind{"one colour", "finder_open.lvl", OneColour(kSize), 1};
    QSField& board = Prepare(kind, 1);
    MoveFinder& finder = *board.Finder;
    finder.stepBudget = 0;
    finder.Analyse();
    // The first step ran on past its budget to its first chain.
    EXPECT_EQ(finder.found.size(), 1u);
    EXPECT_FALSE(finder.moves.empty());
    const size_t before = finder.found.size();
    finder.Search();
    EXPECT_EQ(finder.found.size(), before) << "a spent budget ends the next step at once";
    EXPECT_EQ(finder.searchState, MoveFinder::Searching);
}

// The ranking keeps what it valued until a restart, or until the shown tasks change what a
// move is worth: then the whole list is valued again, in the middle of a search as after it.
TEST_F(MoveFinderIdentityTest, KeptValuesGoWhenTheShownTasksChange)
{
    QSField& board = Load("chips.lvl");
    MoveFinder& finder = *board.Finder;
    Restart(finder);
    for (int32_t step = 1; step <= 10; ++step)
    {
        finder.Search();
        ASSERT_NO_FATAL_FAILURE(ExpectRankedAsTheReference(board, step));
    }
    ASSERT_EQ(finder.searchState, MoveFinder::Searching);
    const std::vector<std::pair<Cells, int32_t>> early = Listed(finder.moves);
    // The colour the task wants is now cut: moves of it are worth less.
    TheLevelDesc.ChipTaskProgress[0] = TheLevelDesc.ChipsToCut[0];
    ASSERT_NO_FATAL_FAILURE(ExpectRankedAsTheReference(board, 10));
    EXPECT_NE(Listed(finder.moves), early);
    for (int32_t step = 11; finder.searchState != MoveFinder::Done; ++step)
    {
        finder.Search();
        ASSERT_NO_FATAL_FAILURE(ExpectRankedAsTheReference(board, step));
    }

    const std::vector<std::pair<Cells, int32_t>> before = Listed(finder.moves);
    ASSERT_FALSE(before.empty());
    TheLevelDesc.ChipTaskProgress[0] = 0;
    finder.CollectChains();
    board.RankMoves();
    PlainMoveFinder plain(board);
    plain.SearchAll();
    EXPECT_EQ(Listed(finder.moves), Listed(plain.moves));
    EXPECT_NE(Listed(finder.moves), before);
}

// Valuing a move leaves nothing behind that another move's value reads. Moves of three bonus
// chips or more merge them to lines two cells longer a bonus beyond the second, and their
// valuation used to write that level to the board, which is one of the things a kept value
// reads: every frame that valued such a move valued the whole list again, milliseconds a
// frame at some 850 moves. Over a whole search, ranked after every step as the input frames
// rank it, each chain is valued once each way, and the board keeps the level of the last chain
// drawn, which leftover bonuses fire with.
TEST_F(MoveFinderIdentityTest, EachChainIsValuedOnceEachWayOverAWholeSearch)
{
    const BoardKind kinds[] = {
        {"5 colours, bonuses, second kind", "gravity.lvl",
         WithSecondKind(RandomColours(5, 5, 3), 5), 3},
        {"jokers, bonuses, second kind", "gravity.lvl",
         WithSecondKind(RandomWithJokers(4, 2, 4, 3), 5), 3},
        {"objects, bonuses, second kind", "plates_play.lvl", WithSecondKind(WithObjects(5), 5), 3},
    };
    int32_t manyBonuses = 0;
    for (const BoardKind& kind : kinds)
    {
        for (uint32_t seed = 1; seed <= kind.seeds; ++seed)
        {
            SCOPED_TRACE(std::string(kind.name) + ", seed " + std::to_string(seed));
            QSField& board = Prepare(kind, seed);
            MoveFinder& finder = *board.Finder;
            // As a drawn chain of four bonuses leaves it.
            board.ExtraBonusLevel = 2;
            board.MovesValued = 0;
            Restart(finder);
            while (finder.searchState != MoveFinder::Done)
            {
                finder.Search();
                finder.CollectChains();
                board.RankMoves();
            }
            const auto chains =
                std::count_if(finder.found.begin(), finder.found.end(),
                              [&finder](const Cells& chain) { return finder.IsValidChain(chain); });
            EXPECT_EQ(board.MovesValued, 2 * chains);
            EXPECT_EQ(board.ExtraBonusLevel, 2);
            EXPECT_EQ(Listed(finder.moves), Listed(ReferenceRanking(board)));
            for (const Cells& chain : finder.found)
            {
                const auto bonuses = std::count_if(chain.begin(), chain.end(),
                                                   [&board](BoardPoint p)
                                                   { return board.GetCell(p)->bonusMask != 0; });
                manyBonuses += bonuses >= 3 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(manyBonuses, 100) << "moves that merge to longer lines";
}

// A joker board's search can take tens of thousands of frames, and an automatic run waited minutes
// for it. The automatic board's search ends after 2,000 steps (MoveFinder::kMaxSearchSteps, set by
// AutoPlayField) with the maximal chains found by then, ranked; the board's own search, which the
// hint reads, has no cap. Also held by
// BoardShuffleTest.TheAutomaticPlayerPlaysTheBestOfTheCappedListWhenTheSearchRunsLong,
// BoardShuffleTest.TheHintsListGrowsPastTheAutomaticPlayersCapToItsEnd (the hint's list) and the
// fixture level move_search_without_end_on_a_joker_board.
//
// A board of 3 colours and 6 jokers whose complete search runs far longer than the cap the
// automatic player sets: the search ends at the cap with what it found by then, the maximal
// chains of those ranked as the reference ranks them, and without the cap, as the board's own
// finder searches, it has found the same chains by then and goes on.
TEST_F(MoveFinderIdentityTest, TheSearchEndsAtItsCapWithTheMaximalChainsFoundByThen)
{
    const BoardKind kind{"3 colours, 6 jokers", "finder_open.lvl", RandomWithJokers(3, 6, kSize),
                         1};
    QSField& board = Prepare(kind, kCappedSeed);
    MoveFinder& finder = *board.Finder;
    EXPECT_EQ(finder.stepCap, MoveFinder::kNoCap) << "the board's search has no cap";
    finder.stepCap = MoveFinder::kMaxSearchSteps;
    Restart(finder);
    while (finder.searchState != MoveFinder::Done)
    {
        finder.Search();
        finder.CollectChains();
        board.RankMoves();
    }
    ASSERT_TRUE(finder.capped);
    EXPECT_EQ(finder.stepsTaken, MoveFinder::kMaxSearchSteps);
    ASSERT_GT(finder.found.size(), 1000u);
    std::vector<Cells> maximal;
    for (const Cells& chain : finder.found)
    {
        const auto holds = [&chain](const Cells& other)
        {
            return other != chain &&
                   std::all_of(chain.begin(), chain.end(),
                               [&other](BoardPoint p)
                               { return std::count(other.begin(), other.end(), p) != 0; });
        };
        if (std::none_of(finder.found.begin(), finder.found.end(), holds))
        {
            maximal.push_back(chain);
        }
    }
    EXPECT_EQ(finder.maximal, maximal);
    EXPECT_LT(finder.moves.size(), finder.found.size() / 10) << "the held chains went";
    EXPECT_EQ(Listed(finder.moves), Listed(ReferenceRanking(board)));

    const std::vector<Cells> cappedFound = finder.found;
    finder.stepCap = MoveFinder::kNoCap;
    Restart(finder);
    for (int32_t step = 0; step < MoveFinder::kMaxSearchSteps; ++step)
    {
        finder.Search();
    }
    EXPECT_EQ(finder.searchState, MoveFinder::Searching);
    EXPECT_EQ(finder.found, cappedFound);
}

} // namespace
