#include "game/board/MoveFinder.h"

#include "Engine/Core/MathUtils.h"
#include "game/board/QSField.h"

#include <algorithm>
#include <bit>

namespace
{

constexpr int32_t kSize = QSField::kSize;
constexpr int32_t kCellCount = kSize * kSize;

int32_t IndexOf(BoardPoint p)
{
    return p.row * kSize + p.column;
}

BoardPoint PointOf(int32_t index)
{
    return BoardPoint{index / kSize, index % kSize};
}

// A cell's share of a chain key.
int32_t KeyOf(int32_t index)
{
    return (index / kSize) * 16 + index % kSize;
}

uint64_t Bit(int32_t index)
{
    return uint64_t{1} << index;
}

uint64_t MaskOf(const MoveFinder::Cells& cells)
{
    uint64_t mask = 0;
    for (const BoardPoint p : cells)
    {
        mask |= Bit(IndexOf(p));
    }
    return mask;
}

// Cells that never take part in a group: nothing to select or outside the play.
bool SkippedByGroups(const BoardCell& cell)
{
    return cell.type == BoardCell::kEmpty || cell.IsHole() || cell.object != nullptr ||
           cell.type == BoardCell::kDiamond || cell.type >= BoardCell::kDrop;
}

bool Touch(BoardPoint a, BoardPoint b)
{
    return std::abs(a.row - b.row) <= 1 && std::abs(a.column - b.column) <= 1;
}

} // namespace

MoveFinder::MoveFinder(QSField* board) : board_(board)
{
}

int32_t MoveFinder::ChainKey(const Cells& cells)
{
    int32_t key = 0;
    for (const BoardPoint p : cells)
    {
        key += p.row * 16 + p.column;
    }
    return key;
}

bool MoveFinder::IsValidChain(const Cells& cells) const
{
    if (cells.size() >= 3)
    {
        return true;
    }
    return !cells.empty() &&
           std::all_of(cells.begin(), cells.end(),
                       [this](BoardPoint p) { return board_->GetCell(p)->secondKind; });
}

bool MoveFinder::GroupsTouch(const Cells& a, const Cells& b)
{
    for (const BoardPoint p : a)
    {
        for (const BoardPoint q : b)
        {
            if (Touch(p, q))
            {
                return true;
            }
        }
    }
    return false;
}

bool MoveFinder::TouchOnlyDiagonally(const Cells& a, const Cells& b)
{
    bool touch = false;
    for (const BoardPoint p : a)
    {
        for (const BoardPoint q : b)
        {
            if (!Touch(p, q))
            {
                continue;
            }
            if (p.row == q.row || p.column == q.column)
            {
                return false;
            }
            touch = true;
        }
    }
    return touch;
}

bool MoveFinder::InGroup(BoardPoint p) const
{
    return std::any_of(groups.begin(), groups.end(),
                       [p](const Cells& group)
                       { return std::find(group.begin(), group.end(), p) != group.end(); });
}

bool MoveFinder::InJokerGroup(BoardPoint p) const
{
    return std::any_of(jokerGroups.begin(), jokerGroups.end(),
                       [p](const Cells& group)
                       { return std::find(group.begin(), group.end(), p) != group.end(); });
}

void MoveFinder::GrowGroup(BoardPoint start, bool anyType, std::vector<bool>& taken, Cells& group)
{
    group.clear();
    Cells stack{start};
    while (!stack.empty())
    {
        const BoardPoint p = stack.back();
        stack.pop_back();
        if (taken[static_cast<size_t>(IndexOf(p))])
        {
            continue;
        }
        taken[static_cast<size_t>(IndexOf(p))] = true;
        group.push_back(p);
        const int32_t type = board_->GetCell(p)->type;
        for (int32_t dr = -1; dr <= 1; ++dr)
        {
            for (int32_t dc = -1; dc <= 1; ++dc)
            {
                const BoardPoint n{p.row + dr, p.column + dc};
                const BoardCell* cell = board_->GetCell(n);
                if (cell == nullptr || (dr == 0 && dc == 0) ||
                    taken[static_cast<size_t>(IndexOf(n))])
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

void MoveFinder::FindGroups()
{
    groups.clear();
    jokerGroups.clear();
    std::vector<bool> taken(kCellCount, false);
    Cells group;
    for (int32_t i = 0; i < kCellCount; ++i)
    {
        const BoardPoint p = PointOf(i);
        if (SkippedByGroups(*board_->GetCell(p)) || taken[static_cast<size_t>(i)])
        {
            continue;
        }
        GrowGroup(p, false, taken, group);
        const bool jokers = board_->GetCell(group.front())->type == BoardCell::kJoker;
        (jokers ? jokerGroups : groups).push_back(group);
    }
}

void MoveFinder::FindCandidates()
{
    candidates.clear();
    std::vector<std::vector<int>> combinations;
    for (const Cells& jokers : jokerGroups)
    {
        std::vector<const Cells*> touching;
        for (const Cells& group : groups)
        {
            if (GroupsTouch(jokers, group))
            {
                touching.push_back(&group);
            }
        }
        if (touching.empty())
        {
            continue;
        }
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
                diagonalOnly += TouchOnlyDiagonally(jokers, group) ? 1 : 0;
                candidate.insert(candidate.end(), group.begin(), group.end());
            }
            if (diagonalOnly <= 1)
            {
                candidates.push_back(std::move(candidate));
            }
        }
    }
    candidates.insert(candidates.end(), groups.begin(), groups.end());
}

void MoveFinder::ReadNeighbours()
{
    Cells out;
    for (int32_t i = 0; i < kCellCount; ++i)
    {
        board_->CollectNeighbours(PointOf(i), false, true, true, out);
        neighbours_[i] = MaskOf(out);
    }
}

void MoveFinder::Search()
{
    if (searchState == Done)
    {
        return;
    }
    if (searchState == Restart)
    {
        found.clear();
        maximal.clear();
        nodes.clear();
        foundKeys_.reset();
        candidateIndex = 0;
        startIndex = 0;
        searchState = Searching;
    }
    foundAtStepStart = static_cast<uint32_t>(found.size());
    ReadNeighbours();
    for (; candidateIndex < candidates.size(); ++candidateIndex)
    {
        if (IsValidChain(candidates[candidateIndex]) && ExpandCandidate())
        {
            return;
        }
        startIndex = 0;
    }
    KeepMaximalChains();
    searchState = Done;
}

void MoveFinder::BeginCandidate()
{
    candidateMask_ = MaskOf(candidates[candidateIndex]);
}

bool MoveFinder::ExpandCandidate()
{
    BeginCandidate();
    const Cells& candidate = candidates[candidateIndex];
    for (; startIndex < candidate.size(); ++startIndex)
    {
        if (nodes.empty())
        {
            nodes.push_back(SearchNode{IndexOf(candidate[startIndex]), 0});
        }
        if (StepSearch())
        {
            // A start whose search is over is not searched again by the next step.
            if (nodes.empty())
            {
                ++startIndex;
            }
            return true;
        }
    }
    startIndex = 0;
    return false;
}

bool MoveFinder::StepSearch()
{
    while (!nodes.empty())
    {
        const SearchNode node = nodes.back();
        nodes.pop_back();
        const auto depth = static_cast<size_t>(node.depth);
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
        if (next != 0 && !SubtreeExhausted(node.cell, pathMasks_.back(), pathKeys_.back()))
        {
            for (; next != 0; next &= next - 1)
            {
                nodes.push_back(SearchNode{std::countr_zero(next), node.depth + 1});
            }
        }
        if (added)
        {
            return true;
        }
    }
    return false;
}

bool MoveFinder::AddChain()
{
    const int32_t key = pathKeys_.back();
    if (foundKeys_.test(static_cast<size_t>(key)) || !IsValidChain(path_))
    {
        return false;
    }
    foundKeys_.set(static_cast<size_t>(key));
    const auto at = std::upper_bound(found.begin(), found.end(), key,
                                     [](int32_t k, const Cells& c) { return k < ChainKey(c); });
    found.insert(at, path_);
    return true;
}

bool MoveFinder::SubtreeExhausted(int32_t cell, uint64_t pathMask, int32_t key) const
{
    // Every path below extends this one by cells it can still reach, so its key is this key
    // plus a sum of some of them. When all such keys are known, the subtree brings nothing.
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
    const auto from = static_cast<size_t>(key + low);
    const auto width = static_cast<size_t>(total - low + 1);
    if (((unknown >> from) << (kKeyLimit - width)).none())
    {
        return true;
    }
    KeySet sums;
    sums.set(0);
    bool zeroValue = false;
    for (uint64_t r = reach; r != 0; r &= r - 1)
    {
        const int32_t value = KeyOf(std::countr_zero(r));
        zeroValue = zeroValue || value == 0;
        sums |= sums << static_cast<size_t>(value);
    }
    // The empty extension is the path itself, which has been counted already.
    sums.set(0, zeroValue);
    return ((sums << static_cast<size_t>(key)) & unknown).none();
}

void MoveFinder::KeepMaximalChains()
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

void MoveFinder::CollectChains()
{
    const std::vector<Cells>& source = maximal.empty() ? found : maximal;
    moves.clear();
    for (const Cells& chain : source)
    {
        if (IsValidChain(chain))
        {
            moves.push_back(Move{chain, 0});
        }
    }
}

void MoveFinder::Analyse()
{
    searchState = Restart;
    FindGroups();
    FindCandidates();
    Search();
    CollectChains();
    board_->RankMoves();
}

void MoveFinder::SearchAll()
{
    searchState = Restart;
    FindGroups();
    FindCandidates();
    while (searchState != Done)
    {
        Search();
    }
    CollectChains();
    board_->RankMoves();
}

bool MoveFinder::HasMoves()
{
    groups.clear();
    std::vector<bool> taken(kCellCount, false);
    Cells group;
    for (int32_t i = 0; i < kCellCount; ++i)
    {
        // Only cells a chain can select make room: diamonds and drops never join a chain.
        if (SkippedByGroups(*board_->GetCell(PointOf(i))) || taken[static_cast<size_t>(i)])
        {
            continue;
        }
        GrowGroup(PointOf(i), true, taken, group);
        if (group.size() >= 3)
        {
            return true;
        }
        groups.push_back(group);
    }
    return false;
}

void MoveFinder::ReverseMove(size_t index)
{
    if (index < moves.size())
    {
        std::reverse(moves[index].cells.begin(), moves[index].cells.end());
    }
}
