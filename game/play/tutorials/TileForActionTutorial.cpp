/*
 * Blocks the field except for the cells parsed from the step's words.
 */
#include "game/play/tutorials/TileForActionTutorial.h"

#include "game/play/Tutorials.h"

TileForActionTutorial::TileForActionTutorial(const std::vector<std::string>& words)
{
    // Receives the pairs after "bonuscells", which this step does not use.
    std::vector<BoardPoint> dropped;
    Tutorials::ParseCells(words, cells, dropped);
}

bool TileForActionTutorial::BlocksField() const
{
    return true;
}

bool TileForActionTutorial::IsCellLocked(BoardPoint cell) const
{
    // With no cells listed, every cell is locked.
    return !Tutorials::IsListed(cells, cell);
}

bool TileForActionTutorial::IsTileForActionStep() const
{
    return true;
}
