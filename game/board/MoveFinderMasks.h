#pragma once

#include "game/board/CellList.h"
#include "game/board/QSField.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

// What the move finder's files share: the board's cells as bits of one mask, a cell's share of a
// chain key, the cells a mask reaches by steps, and the board's types with their cells. Inline,
// since the search reads most of them at every node it visits.
namespace MoveFinderMasks
{

inline constexpr int32_t kSize = QSField::kSize;
inline constexpr int32_t kCellCount = kSize * kSize;

inline int32_t IndexOf(BoardPoint p)
{
    return p.row * kSize + p.column;
}

inline BoardPoint PointOf(int32_t index)
{
    return BoardPoint{index / kSize, index % kSize};
}

// A cell's share of a chain key.
inline int32_t KeyOf(int32_t index)
{
    return (index / kSize) * 16 + index % kSize;
}

inline uint64_t Bit(int32_t index)
{
    return uint64_t{1} << index;
}

// Each cell's 8 neighbours on the board as a mask.
inline constexpr std::array<uint64_t, kCellCount> kNeighbourhoods = []
{
    std::array<uint64_t, kCellCount> masks{};
    for (int32_t i = 0; i < kCellCount; ++i)
    {
        for (int32_t dr = -1; dr <= 1; ++dr)
        {
            for (int32_t dc = -1; dc <= 1; ++dc)
            {
                const int32_t r = i / kSize + dr;
                const int32_t c = i % kSize + dc;
                if ((dr != 0 || dc != 0) && r >= 0 && r < kSize && c >= 0 && c < kSize)
                {
                    masks[static_cast<size_t>(i)] |= uint64_t{1} << (r * kSize + c);
                }
            }
        }
    }
    return masks;
}();

// The cells of `within` that the steps (by default all 8 neighbours) reach from `seed`, seed
// included.
inline uint64_t Spread(uint64_t seed, uint64_t within,
                       const std::array<uint64_t, kCellCount>& steps = kNeighbourhoods)
{
    uint64_t reach = seed;
    for (uint64_t frontier = seed; frontier != 0;)
    {
        uint64_t next = 0;
        for (uint64_t f = frontier; f != 0; f &= f - 1)
        {
            next |= steps[static_cast<size_t>(std::countr_zero(f))];
        }
        frontier = next & within & ~reach;
        reach |= frontier;
    }
    return reach;
}

// The board's types, each with its cells as a mask, and the type of each cell by its index in
// the list: a board holds only a few types.
struct BoardTypes
{
    std::array<int32_t, kCellCount> types{};
    std::array<uint64_t, kCellCount> cells{};
    std::array<size_t, kCellCount> typeOf{};
    size_t count = 0;
};

inline BoardTypes ReadTypes(const BoardCell* cells)
{
    BoardTypes out;
    for (int32_t i = 0; i < kCellCount; ++i)
    {
        const int32_t type = cells[i].type;
        size_t t = 0;
        while (t < out.count && out.types[t] != type)
        {
            ++t;
        }
        out.count = std::max(out.count, t + 1);
        out.types[t] = type;
        out.cells[t] |= Bit(i);
        out.typeOf[static_cast<size_t>(i)] = t;
    }
    return out;
}

} // namespace MoveFinderMasks
