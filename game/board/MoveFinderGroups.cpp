// The move finder's groups and candidates: the groups of one type and those of jokers, each
// joker group with the groups it touches made into candidates as the search reaches them, and
// the shuffle's room test, which groups the cells a chain can select whatever their type.
#include "game/board/MoveFinder.h"

#include "Engine/Core/MathUtils.h"
#include "game/board/MoveFinderMasks.h"
#include "game/board/QSField.h"

#include <algorithm>
#include <bit>
#include <numeric>

using namespace MoveFinderMasks;

namespace
{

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

// The cells of a mask in row-major order, which is the order of BoardPoint::Less.
MoveFinder::Cells CellsOf(uint64_t mask)
{
    MoveFinder::Cells cells;
    cells.reserve(static_cast<size_t>(std::popcount(mask)));
    for (; mask != 0; mask &= mask - 1)
    {
        cells.push_back(PointOf(std::countr_zero(mask)));
    }
    return cells;
}

bool Touch(BoardPoint a, BoardPoint b)
{
    return std::abs(a.row - b.row) <= 1 && std::abs(a.column - b.column) <= 1;
}

} // namespace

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

uint64_t MoveFinder::GroupCells() const
{
    const BoardCell* cells = &board_->Cells[0][0];
    uint64_t open = 0;
    for (int32_t i = 0; i < kCellCount; ++i)
    {
        open |= SkippedByGroups(cells[i]) ? 0 : Bit(i);
    }
    return open;
}

void MoveFinder::FindGroups()
{
    groups.clear();
    jokerGroups.clear();
    const BoardTypes types = ReadTypes(&board_->Cells[0][0]);
    const uint64_t open = GroupCells();
    // Each group grows from the first cell no group holds yet, over the cells of its type.
    for (uint64_t left = open; left != 0;)
    {
        const int32_t start = std::countr_zero(left);
        const size_t type = types.typeOf[static_cast<size_t>(start)];
        const uint64_t group = Spread(Bit(start), types.cells[type] & left);
        left &= ~group;
        const bool jokers = types.types[type] == BoardCell::kJoker;
        (jokers ? jokerGroups : groups).push_back(CellsOf(group));
    }
}

void MoveFinder::FindCandidates()
{
    candidates.clear();
    candidateMasks_.clear();
    maker_ = CandidateMaker{};
    maker_.groups = groups;
    maker_.jokerGroups = jokerGroups;
}

bool MoveFinder::MakeCandidate(size_t index)
{
    while (candidates.size() <= index && MakeNextCandidate())
    {
    }
    for (size_t i = candidateMasks_.size(); i < candidates.size(); ++i)
    {
        candidateMasks_.push_back(MaskOf(candidates[i]));
    }
    return index < candidates.size();
}

bool MoveFinder::MakeNextCandidate()
{
    CandidateMaker& m = maker_;
    while (m.jokerGroup < m.jokerGroups.size())
    {
        const Cells& jokers = m.jokerGroups[m.jokerGroup];
        if (!m.combining && !StartJokerGroup(jokers))
        {
            ++m.jokerGroup;
            continue;
        }
        if (!m.combining)
        {
            // Few enough groups: one candidate of them all.
            Cells candidate = jokers;
            for (const size_t g : m.touching)
            {
                candidate.insert(candidate.end(), m.groups[g].begin(), m.groups[g].end());
            }
            candidates.push_back(std::move(candidate));
            ++m.jokerGroup;
            return true;
        }
        // The combinations of the touching groups in order; one in which more than one group
        // touches the jokers only diagonally gives no candidate.
        const std::vector<int> chosen = m.combination;
        m.combining = Engine::NextSubset(m.combination, static_cast<int>(m.touching.size()));
        m.jokerGroup += m.combining ? 0 : 1;
        const auto diagonalOnly =
            std::count_if(chosen.begin(), chosen.end(),
                          [&m](int c) { return m.diagonal[static_cast<size_t>(c)]; });
        if (diagonalOnly <= 1)
        {
            Cells candidate = jokers;
            for (const int c : chosen)
            {
                const Cells& group = m.groups[m.touching[static_cast<size_t>(c)]];
                candidate.insert(candidate.end(), group.begin(), group.end());
            }
            candidates.push_back(std::move(candidate));
            return true;
        }
    }
    // Every group is a candidate of its own, after the jokers' ones.
    if (m.group < m.groups.size())
    {
        candidates.push_back(m.groups[m.group++]);
        return true;
    }
    return false;
}

bool MoveFinder::StartJokerGroup(const Cells& jokers)
{
    CandidateMaker& m = maker_;
    m.touching.clear();
    m.diagonal.clear();
    for (size_t g = 0; g < m.groups.size(); ++g)
    {
        if (GroupsTouch(jokers, m.groups[g]))
        {
            m.touching.push_back(g);
            m.diagonal.push_back(TouchOnlyDiagonally(jokers, m.groups[g]));
        }
    }
    const size_t chosen = jokers.size() + 1;
    m.combining = m.touching.size() > chosen;
    m.combination.resize(chosen);
    std::iota(m.combination.begin(), m.combination.end(), 0);
    return !m.touching.empty();
}

bool MoveFinder::HasMoves()
{
    groups.clear();
    // Only cells a chain can select make room: diamonds and drops never join a chain.
    const uint64_t open = GroupCells();
    for (uint64_t left = open; left != 0;)
    {
        const uint64_t group = Spread(Bit(std::countr_zero(left)), open);
        left &= ~group;
        if (std::popcount(group) >= 3)
        {
            return true;
        }
        groups.push_back(CellsOf(group));
    }
    return false;
}
