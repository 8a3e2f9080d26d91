// The move finder's pruning: whether the subtree below a path can still give a key the search has
// not found. The keys below are the path's key plus sums of the cells it can still reach, tested
// against the found keys from the cheapest tests up to the whole set of sums.
#include "game/board/MoveFinder.h"

#include "game/board/MoveFinderMasks.h"

#include <algorithm>
#include <bit>

using namespace MoveFinderMasks;

namespace
{

// words |= words << shift, over words 0..top only (the higher ones stay as they are).
template <size_t N> void ShiftOrInto(uint64_t (&words)[N], int32_t top, int32_t shift)
{
    const int32_t whole = shift >> 6;
    const int32_t part = shift & 63;
    for (int32_t i = top; i >= whole; --i)
    {
        uint64_t moved = words[i - whole] << part;
        if (part != 0 && i - whole - 1 >= 0)
        {
            moved |= words[i - whole - 1] >> (64 - part);
        }
        words[i] |= moved;
    }
}

} // namespace

bool MoveFinder::KeySet::AnyMissing(int32_t first, int32_t last) const
{
    for (int32_t from = first; from <= last; from += 64)
    {
        const int32_t count = std::min(64, last - from + 1);
        const uint64_t wanted = count == 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
        if ((~Window(from) & wanted) != 0)
        {
            return true;
        }
    }
    return false;
}

bool MoveFinder::SubtreeExhausted(int32_t cell, uint64_t pathMask, int32_t key) const
{
    // Every path below extends this one by cells it can still reach by the steps a drag could
    // take, so its key is this key plus a sum of some of them. When all such keys are known, the
    // subtree brings nothing.
    const uint64_t allowed = allowed_ & ~pathMask;
    const uint64_t direct = steps_[static_cast<size_t>(cell)] & allowed;
    for (uint64_t d = direct; d != 0; d &= d - 1)
    {
        if (!foundKeys_.Test(key + KeyOf(std::countr_zero(d))))
        {
            return false;
        }
    }
    const uint64_t reach = Spread(direct, allowed, steps_);
    int32_t low = kKeyLimit;
    int32_t total = 0;
    for (uint64_t r = reach; r != 0; r &= r - 1)
    {
        const int32_t value = KeyOf(std::countr_zero(r));
        low = std::min(low, value);
        total += value;
    }
    if (!foundKeys_.AnyMissing(key + low, key + total))
    {
        return true;
    }
    // Before all the sums, a few that find an unknown key far more often than not: all the
    // cells, all but one (when that leaves some), and the first ones in order.
    const bool several = (reach & (reach - 1)) != 0;
    int32_t prefix = key;
    for (uint64_t r = reach; r != 0; r &= r - 1)
    {
        const int32_t value = KeyOf(std::countr_zero(r));
        prefix += value;
        if ((several && !foundKeys_.Test(key + total - value)) || !foundKeys_.Test(prefix))
        {
            return false;
        }
    }
    // The reachable sums, as bits, over only the words the running total has reached.
    uint64_t sums[kKeyWords + 1] = {1};
    int32_t running = 0;
    bool zeroValue = false;
    for (uint64_t r = reach; r != 0; r &= r - 1)
    {
        const int32_t value = KeyOf(std::countr_zero(r));
        zeroValue = zeroValue || value == 0;
        running += value;
        ShiftOrInto(sums, running >> 6, value);
    }
    // The empty extension is the path itself, which has been counted already.
    sums[0] = zeroValue ? sums[0] : sums[0] & ~uint64_t{1};
    for (int32_t w = 0; w <= total >> 6; ++w)
    {
        if ((sums[w] & ~foundKeys_.Window(key + w * 64)) != 0)
        {
            return false;
        }
    }
    return true;
}
