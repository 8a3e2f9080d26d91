#include "game/board/MoveFinder.h"
#include "game/board/BoardTestSupport.h"

#include <algorithm>

namespace
{

using BoardTesting::BoardTest;
using Cells = std::vector<BoardPoint>;

class MoveFinderTest : public BoardTest
{
protected:
    // The whole search without the board's ranking, so the finder's own order shows.
    MoveFinder& SearchAll(QSField& board)
    {
        MoveFinder& finder = *board.Finder;
        finder.searchState = MoveFinder::Restart;
        finder.FindGroups();
        finder.FindCandidates();
        for (int32_t guard = 0; finder.searchState != MoveFinder::Done && guard < 100000; ++guard)
        {
            finder.Search();
        }
        finder.CollectChains();
        return finder;
    }

    static std::vector<Cells> MoveCells(const MoveFinder& finder)
    {
        std::vector<Cells> out;
        for (const MoveFinder::Move& move : finder.moves)
        {
            out.push_back(move.cells);
        }
        return out;
    }
};

// Golden counts worked out by hand from the rules: distinct chain keys found, the maximal
// chains in key order, each in the direction the search met it first.
struct PerftCase
{
    const char* fixture;
    size_t foundKeys;
    std::vector<Cells> moves;
};

TEST_F(MoveFinderTest, PerftTable)
{
    const PerftCase cases[] = {
        // Keys 3 ({0,1,2}) and 6: {1,2,3} has the key of the line of 4 and is dropped.
        {"finder_line.lvl", 2, {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}}},
        // One candidate of all five cells; keys 3, 6, 9 and 10, only the full line is maximal.
        {"finder_joker_pairs.lvl", 4, {{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}}},
        // Three groups round one joker: the pair of the two diagonal ones is dropped.
        {"finder_joker_three.lvl", 2, {{{0, 2}, {1, 1}, {1, 0}}, {{1, 0}, {1, 1}, {2, 2}}}},
        // 2 x 3 block: 16 distinct keys; the first full path goes to the highest neighbour.
        {"finder_block.lvl", 16, {{{0, 0}, {1, 1}, {1, 2}, {0, 2}, {0, 1}, {1, 0}}}},
    };
    for (const PerftCase& c : cases)
    {
        SCOPED_TRACE(c.fixture);
        MoveFinder& finder = SearchAll(Load(c.fixture));
        EXPECT_EQ(finder.found.size(), c.foundKeys);
        EXPECT_EQ(MoveCells(finder), c.moves);
    }
}

TEST_F(MoveFinderTest, EachStepAddsOneChainInSearchOrder)
{
    QSField& board = Load("finder_block.lvl");
    MoveFinder& finder = *board.Finder;
    finder.searchState = MoveFinder::Restart;
    finder.FindGroups();
    finder.FindCandidates();
    finder.Search();
    ASSERT_EQ(finder.found.size(), 1u);
    EXPECT_EQ(finder.found[0], (Cells{{0, 0}, {1, 1}, {1, 2}}));
    finder.Search();
    ASSERT_EQ(finder.found.size(), 2u);
    EXPECT_EQ(finder.found[1], (Cells{{0, 0}, {1, 1}, {1, 2}, {0, 2}}));
    EXPECT_EQ(finder.foundAtStepStart, 1u);
    EXPECT_EQ(finder.searchState, MoveFinder::Searching);
    // Until the search is done the list holds every chain found so far.
    finder.CollectChains();
    EXPECT_EQ(finder.moves.size(), 2u);
}

TEST_F(MoveFinderTest, SecondKindPairIsOneMove)
{
    QSField& board = Load("finder_line.lvl");
    board.Cells[0][2].type = BoardCell::kHole;
    board.Cells[0][3].type = BoardCell::kHole;
    board.Cells[0][0].secondKind = true;
    board.Cells[0][1].secondKind = true;
    MoveFinder& finder = SearchAll(board);
    EXPECT_EQ(MoveCells(finder), (std::vector<Cells>{{{0, 0}, {0, 1}}}));
}

TEST_F(MoveFinderTest, EmptyBoardEndsAtOnceWithoutMoves)
{
    QSField& board = Load("finder_line.lvl");
    for (int32_t c = 0; c < 4; ++c)
    {
        board.Cells[0][c].type = c % 2 == 0 ? BoardCell::kEmpty : BoardCell::kBlocker;
    }
    MoveFinder& finder = *board.Finder;
    finder.Analyse();
    EXPECT_EQ(finder.searchState, MoveFinder::Done);
    EXPECT_TRUE(finder.moves.empty());
}

// The search of the rules, step by step with whole paths on its stack and nothing skipped; a
// path changes colour only through a joker, as a drawn chain does.
std::vector<Cells> ReferenceFound(QSField& board, const std::vector<Cells>& candidates)
{
    std::vector<Cells> found;
    auto key = [](const Cells& c) { return MoveFinder::ChainKey(c); };
    struct Node
    {
        BoardPoint point;
        Cells path;
    };
    std::vector<BoardPoint> neighbours;
    for (const Cells& candidate : candidates)
    {
        if (!board.Finder->IsValidChain(candidate))
        {
            continue;
        }
        for (const BoardPoint start : candidate)
        {
            std::vector<Node> stack{{start, {}}};
            while (!stack.empty())
            {
                Node node = stack.back();
                stack.pop_back();
                node.path.push_back(node.point);
                const bool known =
                    std::any_of(found.begin(), found.end(),
                                [&](const Cells& f) { return key(f) == key(node.path); });
                if (!known && board.Finder->IsValidChain(node.path))
                {
                    found.push_back(node.path);
                }
                board.CollectNeighbours(node.point, false, true, true, neighbours);
                for (const BoardPoint n : neighbours)
                {
                    const bool inSet =
                        std::find(candidate.begin(), candidate.end(), n) != candidate.end();
                    const bool onPath =
                        std::find(node.path.begin(), node.path.end(), n) != node.path.end();
                    const bool drawable = QSField::CanChainStep(board.GetCell(node.point)->type,
                                                                board.GetCell(n)->type);
                    if (inSet && !onPath && drawable)
                    {
                        stack.push_back(Node{n, node.path});
                    }
                }
            }
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [&](const Cells& a, const Cells& b) { return key(a) < key(b); });
    return found;
}

TEST_F(MoveFinderTest, SkippingExhaustedPathsFindsWhatTheFullSearchFinds)
{
    QSField& board = Load("finder_line.lvl");
    for (uint32_t seed = 1; seed <= 12; ++seed)
    {
        SCOPED_TRACE(seed);
        Engine::GameSrand(seed);
        // Small groups of 4 colours with jokers and holes in four rows, so the full search
        // stays short.
        for (int32_t r = 0; r < QSField::kSize; ++r)
        {
            for (int32_t c = 0; c < QSField::kSize; ++c)
            {
                const int32_t roll = r < 4 ? Engine::GameRand() % 12 : 9;
                board.Cells[r][c].type = roll < 6     ? roll % 4
                                         : roll < 10  ? BoardCell::kHole
                                         : roll == 10 ? BoardCell::kJoker
                                                      : BoardCell::kDiamond;
            }
        }
        MoveFinder& finder = SearchAll(board);
        EXPECT_EQ(finder.found, ReferenceFound(board, finder.candidates));
    }
}

// The search steps from a cell only to the neighbours a drag could take from it: the same type, or
// into or out of a joker (QSField::CanChainStep, the one rule the drag's ExtendChain also follows).
// A joker's candidate holds several colour groups, which often touch; a path that stepped straight
// from one colour to the other was listed though no drag can draw it. The hint showed it, and the
// automatic player played it again every frame, so its level never ended (the fixture level
// chain_changing_colour_without_joker). The steps are built from the types once a search, when a
// type has changed; each step reads only whether the candidate's cells can still be selected. Walks
// start while a search runs, and every other change of the board restarts it
// (MoveFinderIdentityTest.AWalkThatStartsDuringTheSearchCountsFromTheNextStep).
//
// A joker's candidate holds the cells of several colours, and two of its groups often touch:
// every listed move is still one the player's drag draws whole, since the hint shows it and the
// automatic player plays it (an undrawable best move was played again every frame).
TEST_F(MoveFinderTest, EveryListedMoveIsOneADragDrawsWhole)
{
    QSField& board = Load("finder_open.lvl");
    for (uint32_t seed = 1; seed <= 8; ++seed)
    {
        SCOPED_TRACE(seed);
        Engine::GameSrand(seed);
        for (int32_t r = 0; r < QSField::kSize; ++r)
        {
            for (int32_t c = 0; c < QSField::kSize; ++c)
            {
                // Four rows keep the lists short.
                const int32_t roll = r < 4 ? Engine::GameRand() % 6 : 5;
                board.Cells[r][c].type = roll < 4    ? roll
                                         : roll == 4 ? BoardCell::kJoker
                                                     : BoardCell::kHole;
            }
        }
        const MoveFinder& finder = SearchAll(board);
        ASSERT_FALSE(finder.moves.empty());
        for (const MoveFinder::Move& move : finder.moves)
        {
            Drag(move.cells, false);
            EXPECT_EQ(board.CountChained(true), static_cast<int32_t>(move.cells.size()));
            board.CancelTouch();
        }
    }
}

TEST_F(MoveFinderTest, RoomTestCountsOnlyCellsAChainCanSelect)
{
    QSField& board = Load("finder_line.lvl");
    EXPECT_TRUE(board.Finder->HasMoves());
    // Chips joined only through drops or diamonds give no room.
    board.Cells[0][1].type = BoardCell::kDrop;
    board.Cells[0][2].type = BoardCell::kDiamond;
    EXPECT_FALSE(board.Finder->HasMoves());
}

} // namespace
