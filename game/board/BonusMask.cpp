/*
 * Turns a cell's bonus bits into kinds by testing them against kKinds in its ascending order, so
 * bits outside that table are ignored and an empty mask gives an empty list or None.
 */
#include "game/board/BonusMask.h"

#include "game/board/BoardCell.h"

void BonusMask::ToList(const BoardCell& cell, std::vector<BonusKind>& kinds, bool combined)
{
    kinds.clear();
    const uint32_t mask = combined ? cell.combinedBonusMask : cell.bonusMask;
    for (const BonusKind kind : kKinds)
    {
        if (HasKind(mask, kind))
        {
            kinds.push_back(kind);
        }
    }
}

BonusKind BonusMask::LowestKind(uint32_t mask)
{
    for (const BonusKind kind : kKinds)
    {
        if (HasKind(mask, kind))
        {
            return kind;
        }
    }
    return BonusKind::None;
}
