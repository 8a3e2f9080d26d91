#pragma once

#include "game/values/BonusKind.h"

#include <array>
#include <cstdint>
#include <vector>

class BoardCell;

// Bonus kinds held in a cell's masks as bit (1 << kind).
class BonusMask
{
public:
    // The kinds a mask can hold, ascending.
    static constexpr std::array<BonusKind, 6> kKinds = {BonusKind::RowLine,   BonusKind::ColumnLine,
                                                        BonusKind::BothLines, BonusKind::Plus,
                                                        BonusKind::Block,     BonusKind::Joker};

    // The kind's bit; none for no kind.
    static constexpr uint32_t Bit(BonusKind kind)
    {
        return kind == BonusKind::None ? 0u : 1u << BonusNumber(kind);
    }
    // The kinds set in the combined mask (combined true) or the cell's own, ascending.
    static void ToList(const BoardCell& cell, std::vector<BonusKind>& kinds, bool combined);
    // The lowest kind set, or none.
    static BonusKind LowestKind(uint32_t mask);
    static bool HasKind(uint32_t mask, BonusKind kind) { return (mask & Bit(kind)) != 0; }
};
