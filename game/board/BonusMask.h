#pragma once

#include <cstdint>
#include <vector>

class BoardCell;

// Bonus kinds 1..6 held in a cell's masks as bit (1 << kind).
class BonusMask
{
public:
    // The kinds set in the combined mask (combined true) or the cell's own, ascending.
    static void ToList(const BoardCell& cell, std::vector<int32_t>& kinds, bool combined);
    // The lowest kind set, or 0.
    static int32_t LowestKind(uint32_t mask);
    static bool HasKind(uint32_t mask, int32_t kind) { return (mask & (1u << kind)) != 0; }
};
