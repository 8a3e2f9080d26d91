/*
 * Blocks the field except for the listed cells and unlocks the apply button.
 */
#include "game/play/tutorials/ApplyActionTutorial.h"

#include "game/play/Tutorials.h"

ApplyActionTutorial::ApplyActionTutorial(const std::vector<std::string>& words)
{
    // ParseCells needs a second list; pairs after "bonuscells" end here.
    std::vector<BoardPoint> dropped;
    Tutorials::ParseCells(words, cells, dropped);
}

bool ApplyActionTutorial::BlocksField() const
{
    return true;
}

bool ApplyActionTutorial::IsCellLocked(BoardPoint cell) const
{
    // An empty list locks every cell.
    return !Tutorials::IsListed(cells, cell);
}

bool ApplyActionTutorial::LocksApplyButton() const
{
    return false;
}

bool ApplyActionTutorial::IsApplyActionStep() const
{
    return true;
}
