// The move finder's move list: the maximal chains kept when the search ends, the found chains
// listed as moves, each frame's new moves merged into the ranked ones, the values the board gave
// each chain kept by key, and the store of spare cell lists the chains and moves are made from.
#include "game/board/MoveFinder.h"

#include "game/board/MoveFinderMasks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>

using namespace MoveFinderMasks;

void MoveFinder::KeepMaximalChains()
{
    // A chain that another one holds is not maximal. Only a larger chain can hold it, so the
    // chains are taken from the largest down and each is tested against the maximal ones so
    // far: whatever holds it is held by one of them.
    // The chains by size, largest first, counted out by their number of cells.
    std::array<size_t, kCellCount + 2> starts{};
    for (const uint64_t mask : foundMasks_)
    {
        ++starts[static_cast<size_t>(kCellCount - std::popcount(mask)) + 1];
    }
    for (size_t i = 1; i < starts.size(); ++i)
    {
        starts[i] += starts[i - 1];
    }
    std::vector<size_t> order(found.size());
    for (size_t i = 0; i < found.size(); ++i)
    {
        order[starts[static_cast<size_t>(kCellCount - std::popcount(foundMasks_[i]))]++] = i;
    }
    std::vector<uint64_t> kept;
    maximalKeys_.Clear();
    for (const size_t i : order)
    {
        const uint64_t mask = foundMasks_[i];
        const bool held = std::any_of(kept.begin(), kept.end(),
                                      [mask](uint64_t other) { return (mask & ~other) == 0; });
        if (!held)
        {
            kept.push_back(mask);
            maximalKeys_.Set(foundKeyList_[i]);
        }
    }
    RecycleAll(maximal);
    for (size_t i = 0; i < found.size(); ++i)
    {
        if (maximalKeys_.Test(foundKeyList_[i]))
        {
            maximal.push_back(CopyOf(found[i]));
        }
    }
}

MoveFinder::Cells MoveFinder::SpareCells()
{
    if (spareCells_.empty())
    {
        return {};
    }
    Cells cells = std::move(spareCells_.back());
    spareCells_.pop_back();
    cells.clear();
    return cells;
}

MoveFinder::Cells MoveFinder::CopyOf(const Cells& cells)
{
    Cells copy = SpareCells();
    copy.assign(cells.begin(), cells.end());
    return copy;
}

void MoveFinder::RecycleAll(std::vector<Cells>& lists)
{
    for (Cells& cells : lists)
    {
        spareCells_.push_back(std::move(cells));
    }
    lists.clear();
}

void MoveFinder::RecycleMoves(size_t from)
{
    for (size_t i = from; i < moves.size(); ++i)
    {
        spareCells_.push_back(std::move(moves[i].cells));
    }
    moves.resize(from);
}

const MoveFinder::Cells& MoveFinder::FoundChain(int32_t key) const
{
    const auto at = std::lower_bound(foundKeyList_.begin(), foundKeyList_.end(), key);
    return found[static_cast<size_t>(at - foundKeyList_.begin())];
}

void MoveFinder::ListChains(std::vector<int32_t>& keys)
{
    std::sort(keys.begin(), keys.end());
    const auto unranked = static_cast<std::ptrdiff_t>(rankedMoves);
    const auto listed = static_cast<std::ptrdiff_t>(moves.size());
    for (const int32_t key : keys)
    {
        const Cells& chain = FoundChain(key);
        if ((listedMaximal_ && !maximalKeys_.Test(key)) || !IsValidChain(chain))
        {
            continue;
        }
        moves.push_back(Move{CopyOf(chain), 0, key});
    }
    keys.clear();
    if (unranked != listed)
    {
        std::inplace_merge(moves.begin() + unranked, moves.begin() + listed, moves.end(),
                           [](const Move& a, const Move& b) { return a.key < b.key; });
    }
}

void MoveFinder::CollectChains()
{
    if (listedSearch_ != searchNumber_)
    {
        RecycleMoves(0);
        rankedMoves = 0;
        listedMaximal_ = false;
        listedSearch_ = searchNumber_;
    }
    if (!maximal.empty() && !listedMaximal_)
    {
        // The search has ended: the moves that another chain holds go, the others keep their
        // places.
        const auto maximalMove = [this](const Move& move) { return maximalKeys_.Test(move.key); };
        const auto ranked = moves.begin() + static_cast<std::ptrdiff_t>(rankedMoves);
        rankedMoves = static_cast<size_t>(std::count_if(moves.begin(), ranked, maximalMove));
        const auto kept = std::stable_partition(moves.begin(), moves.end(), maximalMove);
        RecycleMoves(static_cast<size_t>(kept - moves.begin()));
        listedMaximal_ = true;
    }
    ListChains(unlisted_);
}

void MoveFinder::ListAgain()
{
    RecycleMoves(0);
    rankedMoves = 0;
    listedSearch_ = searchNumber_;
    listedMaximal_ = !maximal.empty();
    unlisted_ = foundKeyList_;
    ListChains(unlisted_);
}

void MoveFinder::MergeNewMoves()
{
    // Keys are unique, so value and key order every move strictly: the merge gives the one
    // order a stable sort by value of the moves in key order gives.
    const auto better = [](const Move& a, const Move& b)
    { return a.value != b.value ? a.value > b.value : a.key < b.key; };
    const auto ranked = moves.begin() + static_cast<std::ptrdiff_t>(rankedMoves);
    std::sort(ranked, moves.end(), better);
    if (moves.size() - rankedMoves <= kFewNewMoves)
    {
        // A frame's one or two new moves each go to their place, without a merge's buffer.
        for (size_t i = rankedMoves; i < moves.size(); ++i)
        {
            const auto from = moves.begin() + static_cast<std::ptrdiff_t>(i);
            std::rotate(std::upper_bound(moves.begin(), from, *from, better), from, from + 1);
        }
    }
    else
    {
        std::inplace_merge(moves.begin(), ranked, moves.end(), better);
    }
    rankedMoves = moves.size();
}

bool MoveFinder::KeepValuesWhile(const std::vector<int32_t>& valueInputs)
{
    if (valueInputs == valueInputs_)
    {
        return true;
    }
    valued_.Clear();
    valueInputs_ = valueInputs;
    return false;
}

bool MoveFinder::HasValue(int32_t key) const
{
    return key >= 0 && key < kKeyLimit && valued_.Test(key);
}

int32_t MoveFinder::ValueOf(int32_t key) const
{
    return HasValue(key) ? values_[static_cast<size_t>(key)] : 0;
}

bool MoveFinder::IsValueReversed(int32_t key) const
{
    return HasValue(key) && reversedValues_.Test(key);
}

void MoveFinder::SetValue(int32_t key, int32_t value, bool reversed)
{
    if (key < 0 || key >= kKeyLimit)
    {
        return;
    }
    valued_.Set(key);
    values_[static_cast<size_t>(key)] = value;
    if (reversed)
    {
        reversedValues_.Set(key);
    }
    else
    {
        reversedValues_.Reset(key);
    }
}

void MoveFinder::ReverseMove(size_t index)
{
    if (index < moves.size())
    {
        std::reverse(moves[index].cells.begin(), moves[index].cells.end());
    }
}
