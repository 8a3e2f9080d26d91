/*
 * Finds the chains a board allows by depth-first search and ranks them as moves. Restart splits
 * the board into groups of one type and combines them into candidates. Each Search call then
 * resumes a stack-driven walk through those candidates until one new chain turns up or none are
 * left. Chains are told apart by a key summed over their cells, while bit masks of cells serve the
 * set tests. The order for a full run is Restart, Search until Done, CollectChains, then
 * RankMoves.
 */
#include "PlainMoveFinder.h"

#include "Engine/Core/MathUtils.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"

#include <algorithm>
#include <bit>

namespace
{

constexpr int32_t kSize = QSField::kSize;
constexpr int32_t kCellCount = kSize * kSize;
constexpr int32_t kKeyLimit = MoveFinder::kKeyLimit;

BoardPoint PointOf(int32_t index)
{
    return BoardPoint{index / kSize, index % kSize};
}

// A cell's share of a chain key: row 2, column 3 gives 2 * 16 + 3 = 35. The sum ignores the order
// of the cells, and different sets can share it: (0,1), (0,2), (1,3) and (1,1), (0,2), (0,3) both
// give 22. The sums must agree with MoveFinder::ChainKey, which AddChain uses to place chains in
// found.
int32_t KeyOf(int32_t index)
{
    return (index / kSize) * 16 + index % kSize;
}

// The one is widened before the shift because cell indices go past 31.
uint64_t Bit(int32_t index)
{
    return uint64_t{1} << index;
}

uint64_t MaskOf(const MoveFinder::Cells& cells)
{
    uint64_t mask = 0;
    for (const BoardPoint p : cells)
    {
        mask |= Bit(p.row * kSize + p.column);
    }
    return mask;
}

// Cells that never start a group; with anyType they cannot join one either.
bool SkippedByGroups(const BoardCell& cell)
{
    return cell.type == BoardCell::kEmpty || cell.IsHole() || cell.object != nullptr ||
           cell.type == BoardCell::kDiamond || cell.type >= BoardCell::kDrop;
}

} // namespace

PlainMoveFinder::PlainMoveFinder(QSField& board) : board_(board)
{
}

// Flood fill over the eight neighbours, marking cells in the shared taken list so that later
// starts pass over them. The start itself is not tested, so callers check it with SkippedByGroups
// first.
void PlainMoveFinder::GrowGroup(BoardPoint start, bool anyType, std::vector<bool>& taken,
                                Cells& group)
{
    group.clear();
    Cells stack{start};
    while (!stack.empty())
    {
        const BoardPoint p = stack.back();
        stack.pop_back();
        // Several neighbours may push the same cell before it is popped, so the duplicates are
        // dropped here.
        if (taken[static_cast<size_t>(p.row * kSize + p.column)])
        {
            continue;
        }
        taken[static_cast<size_t>(p.row * kSize + p.column)] = true;
        group.push_back(p);
        const int32_t type = board_.GetCell(p)->type;
        for (int32_t dr = -1; dr <= 1; ++dr)
        {
            for (int32_t dc = -1; dc <= 1; ++dc)
            {
                const BoardPoint n{p.row + dr, p.column + dc};
                const BoardCell* cell = board_.GetCell(n);
                // The null test must come first: a point off the board has no valid index into
                // taken.
                if (cell == nullptr || (dr == 0 && dc == 0) ||
                    taken[static_cast<size_t>(n.row * kSize + n.column)])
                {
                    continue;
                }
                const bool joins = anyType ? !SkippedByGroups(*cell)
                                           : cell->type != BoardCell::kEmpty && !cell->IsHole() &&
                                                 cell->object == nullptr && cell->type == type;
                if (joins)
                {
                    stack.push_back(n);
                }
            }
        }
    }
    std::sort(group.begin(), group.end(), [](BoardPoint a, BoardPoint b) { return a.Less(b); });
}

bool PlainMoveFinder::HasMoves()
{
    std::vector<bool> taken(kCellCount, false);
    Cells group;
    for (int32_t i = 0; i < kCellCount; ++i)
    {
        if (SkippedByGroups(*board_.GetCell(PointOf(i))) || taken[static_cast<size_t>(i)])
        {
            continue;
        }
        GrowGroup(PointOf(i), true, taken, group);
        if (group.size() >= 3)
        {
            return true;
        }
    }
    return false;
}

void PlainMoveFinder::Restart()
{
    groups.clear();
    jokerGroups.clear();
    std::vector<bool> taken(kCellCount, false);
    Cells group;
    for (int32_t i = 0; i < kCellCount; ++i)
    {
        if (SkippedByGroups(*board_.GetCell(PointOf(i))) || taken[static_cast<size_t>(i)])
        {
            continue;
        }
        GrowGroup(PointOf(i), false, taken, group);
        // All cells of the group share one type, so the first one decides.
        const bool jokers = board_.GetCell(group.front())->type == BoardCell::kJoker;
        (jokers ? jokerGroups : groups).push_back(group);
    }
    FindCandidates();
    additions.clear();
    moves.clear();
    searchState = MoveFinder::Restart;
}

void PlainMoveFinder::FindCandidates()
{
    candidates.clear();
    std::vector<std::vector<int>> combinations;
    for (const Cells& jokers : jokerGroups)
    {
        std::vector<const Cells*> touching;
        for (const Cells& group : groups)
        {
            if (MoveFinder::GroupsTouch(jokers, group))
            {
                touching.push_back(&group);
            }
        }
        if (touching.empty())
        {
            continue;
        }
        // Each joker can bridge two groups, so 2 jokers link at most 3. With 1 joker touching 4
        // groups, 2 are chosen at a time, which makes 6 combinations.
        const auto chosen = static_cast<int>(jokers.size() + 1);
        if (static_cast<int>(touching.size()) <= chosen)
        {
            Cells candidate = jokers;
            for (const Cells* group : touching)
            {
                candidate.insert(candidate.end(), group->begin(), group->end());
            }
            candidates.push_back(std::move(candidate));
            continue;
        }
        Engine::Combinations(chosen, static_cast<int>(touching.size()), combinations);
        for (const std::vector<int>& combination : combinations)
        {
            Cells candidate = jokers;
            int32_t diagonalOnly = 0;
            for (const int g : combination)
            {
                const Cells& group = *touching[static_cast<size_t>(g)];
                diagonalOnly += MoveFinder::TouchOnlyDiagonally(jokers, group) ? 1 : 0;
                candidate.insert(candidate.end(), group.begin(), group.end());
            }
            // A combination is dropped when two or more of its groups meet the jokers only at
            // corners.
            if (diagonalOnly <= 1)
            {
                candidates.push_back(std::move(candidate));
            }
        }
    }
    candidates.insert(candidates.end(), groups.begin(), groups.end());
}

void PlainMoveFinder::ReadNeighbours()
{
    Cells out;
    for (int32_t i = 0; i < kCellCount; ++i)
    {
        board_.CollectNeighbours(PointOf(i), false, true, true, out);
        neighbours_[i] = MaskOf(out);
    }
}

void PlainMoveFinder::Search()
{
    if (searchState == MoveFinder::Done)
    {
        return;
    }
    if (searchState == MoveFinder::Restart)
    {
        found.clear();
        maximal.clear();
        nodes_.clear();
        foundKeys_.reset();
        candidateIndex_ = 0;
        startIndex_ = 0;
        searchState = MoveFinder::Searching;
    }
    // Read again on each call, so a resumed search sees the board as it is now.
    ReadNeighbours();
    for (; candidateIndex_ < candidates.size(); ++candidateIndex_)
    {
        // Returning here leaves both indices and the node stack in place, and the next call
        // carries on from them.
        if (board_.Finder->IsValidChain(candidates[candidateIndex_]) && ExpandCandidate())
        {
            return;
        }
        startIndex_ = 0;
    }
    KeepMaximalChains();
    searchState = MoveFinder::Done;
}

bool PlainMoveFinder::ExpandCandidate()
{
    const Cells& candidate = candidates[candidateIndex_];
    candidateMask_ = MaskOf(candidate);
    for (; startIndex_ < candidate.size(); ++startIndex_)
    {
        // An empty stack means a new start cell; otherwise the walk from the current start was
        // interrupted by a found chain and goes on.
        if (nodes_.empty())
        {
            const BoardPoint start = candidate[startIndex_];
            nodes_.push_back(MoveFinder::SearchNode{start.row * kSize + start.column, 0});
        }
        if (StepSearch())
        {
            // That chain was the last of this start's walk. Without the step forward the next call
            // would seed the same start and walk it again.
            if (nodes_.empty())
            {
                ++startIndex_;
            }
            return true;
        }
    }
    startIndex_ = 0;
    return false;
}

bool PlainMoveFinder::StepSearch()
{
    while (!nodes_.empty())
    {
        const MoveFinder::SearchNode node = nodes_.back();
        nodes_.pop_back();
        const auto depth = static_cast<size_t>(node.depth);
        // A node's depth is the number of cells before it. Cutting the path to that length
        // restores its parent's path, since the last-in, first-out stack finishes one sibling's
        // subtree before the next sibling is popped.
        path_.resize(depth);
        pathMasks_.resize(depth);
        pathKeys_.resize(depth);
        const uint64_t before = depth > 0 ? pathMasks_.back() : 0;
        const int32_t keyBefore = depth > 0 ? pathKeys_.back() : 0;
        path_.push_back(PointOf(node.cell));
        pathMasks_.push_back(before | Bit(node.cell));
        pathKeys_.push_back(keyBefore + KeyOf(node.cell));
        const bool added = AddChain();
        uint64_t next = neighbours_[node.cell] & candidateMask_ & ~pathMasks_.back();
        // Only a step drawing could take: the same type, or into or out of a joker.
        for (uint64_t n = next; n != 0; n &= n - 1)
        {
            const int32_t to = std::countr_zero(n);
            if (!QSField::CanChainStep(board_.GetCell(PointOf(node.cell))->type,
                                       board_.GetCell(PointOf(to))->type))
            {
                next &= ~Bit(to);
            }
        }
        if (next != 0 && !SubtreeExhausted(node.cell, pathMasks_.back(), pathKeys_.back()))
        {
            for (; next != 0; next &= next - 1)
            {
                nodes_.push_back(MoveFinder::SearchNode{std::countr_zero(next), node.depth + 1});
            }
        }
        // Reported only after the children are pushed, so that longer chains through this one are
        // still reached by the next call.
        if (added)
        {
            return true;
        }
    }
    return false;
}

bool PlainMoveFinder::AddChain()
{
    const int32_t key = pathKeys_.back();
    // The first valid chain with a key wins; later ones with that key are ignored, including the
    // same cells in another order.
    if (foundKeys_.test(static_cast<size_t>(key)) || !board_.Finder->IsValidChain(path_))
    {
        return false;
    }
    foundKeys_.set(static_cast<size_t>(key));
    // Keeps found sorted by key, whatever order the walk meets the chains in.
    const auto at =
        std::upper_bound(found.begin(), found.end(), key,
                         [](int32_t k, const Cells& c) { return k < MoveFinder::ChainKey(c); });
    found.insert(at, path_);
    additions.push_back(path_);
    return true;
}

// Tells whether no extension of the path can give a new key. It overestimates what is reachable,
// ignoring type rules and whether the cells form a single path, so true is certain while false may
// only cost time. The caller ensures there is a next cell, so reach is not empty.
bool PlainMoveFinder::SubtreeExhausted(int32_t cell, uint64_t pathMask, int32_t key) const
{
    const uint64_t allowed = candidateMask_ & ~pathMask;
    uint64_t reach = neighbours_[cell] & allowed;
    for (uint64_t frontier = reach; frontier != 0;)
    {
        uint64_t next = 0;
        for (uint64_t f = frontier; f != 0; f &= f - 1)
        {
            next |= neighbours_[std::countr_zero(f)];
        }
        frontier = next & allowed & ~reach;
        reach |= frontier;
    }
    int32_t low = kKeyLimit;
    int32_t total = 0;
    for (uint64_t r = reach; r != 0; r &= r - 1)
    {
        const int32_t value = KeyOf(std::countr_zero(r));
        low = std::min(low, value);
        total += value;
    }
    const KeySet unknown = ~foundKeys_;
    // Every extension's key lies from key + low to key + total. With key 3 and reachable values 16
    // and 17, that is 19 to 36, a width of 18. The two shifts drop the bits outside this range.
    const auto from = static_cast<size_t>(key + low);
    const auto width = static_cast<size_t>(total - low + 1);
    if (((unknown >> from) << (kKeyLimit - width)).none())
    {
        return true;
    }
    // Bit s is set when some subset of the reachable cells adds up to s. Values 16 and 17 give 0,
    // 16, 17 and 33, so key 3 could become 19, 20 or 36.
    KeySet sums;
    sums.set(0);
    bool zeroValue = false;
    for (uint64_t r = reach; r != 0; r &= r - 1)
    {
        const int32_t value = KeyOf(std::countr_zero(r));
        zeroValue = zeroValue || value == 0;
        sums |= sums << static_cast<size_t>(value);
    }
    // Sum 0 stands for adding nothing, which is no extension, unless cell (0,0) is reachable: its
    // value is 0, so the chain grows while its key stays the same.
    sums.set(0, zeroValue);
    return ((sums << static_cast<size_t>(key)) & unknown).none();
}

void PlainMoveFinder::KeepMaximalChains()
{
    std::vector<uint64_t> masks;
    masks.reserve(found.size());
    for (const Cells& chain : found)
    {
        masks.push_back(MaskOf(chain));
    }
    std::vector<bool> alive(found.size(), true);
    for (size_t a = 0; a < found.size(); ++a)
    {
        for (size_t b = a + 1; b < found.size() && alive[a]; ++b)
        {
            // No cell of a lies outside b, so a is contained in it; a chain over cells 0, 1, 2
            // falls to one over 0, 1, 2, 3.
            if ((masks[a] & ~masks[b]) == 0)
            {
                alive[a] = false;
            }
            else if (alive[b] && (masks[b] & ~masks[a]) == 0)
            {
                alive[b] = false;
            }
        }
    }
    maximal.clear();
    for (size_t i = 0; i < found.size(); ++i)
    {
        if (alive[i])
        {
            maximal.push_back(found[i]);
        }
    }
}

void PlainMoveFinder::CollectChains()
{
    // Until the search is done maximal is empty, and the chains found so far are listed instead.
    ListChains(maximal.empty() ? found : maximal);
}

void PlainMoveFinder::ListChains(const std::vector<Cells>& chains)
{
    moves.clear();
    for (const Cells& chain : chains)
    {
        if (board_.Finder->IsValidChain(chain))
        {
            // The value stays 0 until RankMoves sets it.
            moves.push_back(MoveFinder::Move{chain, 0});
        }
    }
}

void PlainMoveFinder::RankChains(const std::vector<Cells>& chains)
{
    ListChains(chains);
    RankMoves();
}

void PlainMoveFinder::RankMoves()
{
    std::vector<BoardPoint> drops;
    if (TheLevelDesc.Mode == LevelMode::Drops)
    {
        board_.CollectDropCells(drops);
    }
    for (MoveFinder::Move& move : moves)
    {
        // The same cells can be worth different amounts depending on where the chain ends, so both
        // directions are valued, with the chain cleared after each.
        const int32_t forward = board_.EvaluateMove(move.cells, drops);
        board_.ClearChain(false);
        const Cells reversed(move.cells.rbegin(), move.cells.rend());
        const int32_t backward = board_.EvaluateMove(reversed, drops);
        move.value = std::max(forward, backward);
        // A tie keeps the order the move already had.
        if (backward > forward)
        {
            move.cells = reversed;
        }
        board_.ClearChain(false);
    }
    // Moves of equal value stay in the order they were listed, which keeps the ranking repeatable.
    std::stable_sort(moves.begin(), moves.end(),
                     [](const MoveFinder::Move& a, const MoveFinder::Move& b)
                     { return a.value > b.value; });
}

void PlainMoveFinder::SearchAll()
{
    // A new finder starts out Done, so without this the loop would not run at all.
    Restart();
    while (!Done())
    {
        Search();
    }
    CollectChains();
    RankMoves();
}
