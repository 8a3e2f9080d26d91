#include "game/board/BonusMask.h"

#include "game/board/BoardCell.h"

void BonusMask::ToList(const BoardCell& cell, std::vector<int32_t>& kinds, bool combined)
{
    kinds.clear();
    const uint32_t mask = combined ? cell.combinedBonusMask : cell.bonusMask;
    for (int32_t kind = 1; kind <= 6; ++kind)
    {
        if ((mask & (1u << kind)) != 0)
        {
            kinds.push_back(kind);
        }
    }
}

int32_t BonusMask::LowestKind(uint32_t mask)
{
    for (int32_t kind = 1; kind <= 6; ++kind)
    {
        if ((mask & (1u << kind)) != 0)
        {
            return kind;
        }
    }
    return 0;
}
