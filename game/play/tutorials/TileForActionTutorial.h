#pragma once

#include "game/play/Tutorial.h"

#include <string>
#include <vector>

// "tileforaction": the player must touch one of its cells as the selected action's target.
class TileForActionTutorial : public Tutorial
{
public:
    // The words of the step, its type word first; bonus pairs are dropped.
    explicit TileForActionTutorial(const std::vector<std::string>& words);

    bool BlocksField() const override;
    bool IsCellLocked(BoardPoint cell) const override;
    bool IsTileForActionStep() const override;

    std::vector<BoardPoint> cells;
};
