// The move finder's search steps: a restart reads the board once, then each step takes the
// candidates in order and walks each depth first from its start cells, until it finds a new
// chain, spends its node budget or passes the last candidate. The step masks say where a path
// may go: the steps a drag could take, built from the types, and the cells a chain can select,
// read at each step. The visits of the running candidate let a step skip a path met before.
#include "game/board/MoveFinder.h"

#include "game/board/MoveFinderMasks.h"
#include "game/board/QSField.h"
#include "game/board/TileObject.h"

#include <algorithm>
#include <array>
#include <bit>

using namespace MoveFinderMasks;

void MoveFinder::ReadBoard()
{
    // Once a search: the cells of the second kind, those that hold objects, and the steps when
    // a type has changed.
    const BoardCell* cells = &board_->Cells[0][0];
    uint64_t secondKind = 0;
    uint64_t objects = 0;
    bool typesChanged = false;
    for (int32_t i = 0; i < kCellCount; ++i)
    {
        secondKind |= cells[i].secondKind ? Bit(i) : 0;
        objects |= cells[i].object != nullptr ? Bit(i) : 0;
        typesChanged = typesChanged || cells[i].type != stepTypes_[static_cast<size_t>(i)];
    }
    if (typesChanged)
    {
        BuildSteps();
    }
    secondKind_ = secondKind;
    objectCells_ = objects;
}

uint64_t MoveFinder::SelectableOf(uint64_t within) const
{
    // Read at each step, since walks start while a search runs: a cell that a walking object is
    // heading to cannot be selected. The cells are those of one candidate, so a step reads only
    // the cells it searches.
    const BoardCell* cells = &board_->Cells[0][0];
    uint64_t selectable = 0;
    for (uint64_t m = within; m != 0; m &= m - 1)
    {
        const int32_t i = std::countr_zero(m);
        const BoardCell& cell = cells[i];
        const bool open =
            cell.object == nullptr && !cell.IsHole() && cell.type != BoardCell::kEmpty;
        selectable |= open ? Bit(i) : 0;
    }
    for (uint64_t m = objectCells_; m != 0; m &= m - 1)
    {
        const TileObject* object = cells[std::countr_zero(m)].object.get();
        const BoardCell* to = object != nullptr && object->Moving ? object->Destination : nullptr;
        if (to >= cells && to < cells + kCellCount)
        {
            selectable &= ~Bit(static_cast<int32_t>(to - cells));
        }
    }
    return selectable;
}

void MoveFinder::BuildSteps()
{
    // A candidate of a joker and its groups holds cells of several colours: a path takes only
    // the steps that drawing it could. They depend on the types alone, so they are built again
    // only when a type changes.
    const BoardCell* cells = &board_->Cells[0][0];
    const BoardTypes types = ReadTypes(cells);
    std::array<uint64_t, kCellCount> reachable{};
    for (size_t from = 0; from < types.count; ++from)
    {
        for (size_t to = 0; to < types.count; ++to)
        {
            const bool step = QSField::CanChainStep(types.types[from], types.types[to]);
            reachable[from] |= step ? types.cells[to] : 0;
        }
    }
    for (size_t i = 0; i < static_cast<size_t>(kCellCount); ++i)
    {
        stepTypes_[i] = cells[i].type;
        steps_[i] = kNeighbourhoods[i] & reachable[types.typeOf[i]];
    }
}

void MoveFinder::ForgetVisits()
{
    visitsValid_ = false;
}

void MoveFinder::Search()
{
    if (searchState == Done)
    {
        return;
    }
    if (searchState == Restart)
    {
        RecycleAll(found);
        foundKeyList_.clear();
        foundMasks_.clear();
        unlisted_.clear();
        RecycleAll(maximal);
        nodes.clear();
        foundKeys_.Clear();
        valued_.Clear();
        candidateIndex = 0;
        startIndex = 0;
        ForgetVisits();
        searchState = Searching;
        stepsTaken = 0;
        capped = false;
        ++searchNumber_;
        ReadBoard();
    }
    ++stepsTaken;
    foundAtStepStart = static_cast<uint32_t>(found.size());
    nodesLeft_ = stepBudget;
    for (; MakeCandidate(candidateIndex); ++candidateIndex)
    {
        if (IsValidChain(candidates[candidateIndex]) && ExpandCandidate() != StepEnd::Exhausted)
        {
            if (stepsTaken >= stepCap)
            {
                EndSearch(true);
            }
            return;
        }
        startIndex = 0;
    }
    EndSearch(false);
}

void MoveFinder::EndSearch(bool atCap)
{
    KeepMaximalChains();
    searchState = Done;
    capped = atCap;
}

void MoveFinder::BeginCandidate()
{
    // What the visits recorded holds only for the cells they were made on.
    const uint64_t allowed = SelectableOf(candidateMasks_[candidateIndex]);
    if (!visitsValid_ || visitCandidate_ != candidateIndex || allowed != allowed_)
    {
        // A new generation empties the table without touching it.
        if (++visitGeneration_ == 0)
        {
            std::fill(visits_.begin(), visits_.end(), MemoEntry{});
            visitGeneration_ = 1;
        }
        visitCandidate_ = candidateIndex;
        visitsValid_ = true;
    }
    allowed_ = allowed;
}

MoveFinder::StepEnd MoveFinder::ExpandCandidate()
{
    BeginCandidate();
    const Cells& candidate = candidates[candidateIndex];
    for (; startIndex < candidate.size(); ++startIndex)
    {
        if (nodes.empty())
        {
            nodes.push_back(SearchNode{IndexOf(candidate[startIndex]), 0});
        }
        const StepEnd end = StepSearch();
        if (end != StepEnd::Exhausted)
        {
            // A start whose search is over is not searched again by the next step.
            if (nodes.empty())
            {
                ++startIndex;
            }
            return end;
        }
    }
    startIndex = 0;
    return StepEnd::Exhausted;
}

MoveFinder::StepEnd MoveFinder::StepSearch()
{
    while (!nodes.empty())
    {
        if (nodesLeft_ <= 0 && !found.empty())
        {
            return StepEnd::BudgetSpent;
        }
        --nodesLeft_;
        const SearchNode node = nodes.back();
        nodes.pop_back();
        const int32_t depth = node.depth;
        const uint64_t mask = (depth > 0 ? pathMasks_[depth - 1] : 0) | Bit(node.cell);
        const int32_t key = (depth > 0 ? pathKeys_[depth - 1] : 0) + KeyOf(node.cell);
        pathCells_[depth] = node.cell;
        pathMasks_[depth] = mask;
        pathKeys_[depth] = key;
        // Paths of one or two cells never meet again with the same end and the same cells.
        if (depth >= 2 && VisitedBefore(node.cell, mask))
        {
            continue;
        }
        const bool added = AddChain(depth);
        uint64_t next = steps_[static_cast<size_t>(node.cell)] & allowed_ & ~mask;
        if (next != 0 && !SubtreeExhausted(node.cell, mask, key))
        {
            for (; next != 0; next &= next - 1)
            {
                nodes.push_back(SearchNode{std::countr_zero(next), depth + 1});
            }
        }
        if (added)
        {
            return StepEnd::NewChain;
        }
    }
    return StepEnd::Exhausted;
}

bool MoveFinder::VisitedBefore(int32_t cell, uint64_t pathMask)
{
    const uint64_t hash = (pathMask ^ (static_cast<uint64_t>(cell) << 57)) * 0x9E3779B97F4A7C15ull;
    MemoEntry& entry = visits_[static_cast<size_t>(hash >> (64 - kVisitBits))];
    if (entry.generation == visitGeneration_ && entry.cell == cell && entry.visited == pathMask)
    {
        return true;
    }
    // A clash replaces the older visit: it only costs the search a subtree it could skip.
    entry = MemoEntry{pathMask, visitGeneration_, cell};
    return false;
}

bool MoveFinder::AddChain(int32_t depth)
{
    const int32_t key = pathKeys_[depth];
    // Shorter than 3 cells, a chain needs every cell of the second kind.
    if (foundKeys_.Test(key) || (depth < 2 && (pathMasks_[depth] & ~secondKind_) != 0))
    {
        return false;
    }
    foundKeys_.Set(key);
    const auto at = std::upper_bound(foundKeyList_.begin(), foundKeyList_.end(), key);
    Cells chain = SpareCells();
    for (int32_t d = 0; d <= depth; ++d)
    {
        chain.push_back(PointOf(pathCells_[d]));
    }
    const auto index = at - foundKeyList_.begin();
    found.insert(found.begin() + index, std::move(chain));
    foundMasks_.insert(foundMasks_.begin() + index, pathMasks_[depth]);
    foundKeyList_.insert(at, key);
    unlisted_.push_back(key);
    return true;
}
