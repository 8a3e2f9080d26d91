/*
 * Restricts the board to the cells of one chain and reports the chain's length from the same list.
 */
#include "game/play/tutorials/TileChainTutorial.h"

#include "game/play/Tutorials.h"

TileChainTutorial::TileChainTutorial(const std::vector<std::string>& words)
{
    Tutorials::ParseCells(words, chainCells, bonusCells);
}

bool TileChainTutorial::BlocksField() const
{
    return true;
}

bool TileChainTutorial::IsCellLocked(BoardPoint cell) const
{
    return !Tutorials::IsListed(chainCells, cell);
}

int32_t TileChainTutorial::GetChainLength() const
{
    return static_cast<int32_t>(chainCells.size());
}

void TileChainTutorial::GetBonusCells(std::vector<BoardPoint>& out) const
{
    // Without bonus cells the caller's list is left as it was, not emptied.
    if (!bonusCells.empty())
    {
        out = bonusCells;
    }
}
