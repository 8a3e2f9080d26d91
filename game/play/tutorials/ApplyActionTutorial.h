#pragma once

#include "game/play/Tutorial.h"

#include <string>
#include <vector>

// "applyaction": the player must apply the selected action; only its cells and the apply button
// are free.
class ApplyActionTutorial : public Tutorial
{
public:
    // The words of the step, its type word first; bonus pairs are dropped.
    explicit ApplyActionTutorial(const std::vector<std::string>& words);

    bool BlocksField() const override;
    bool IsCellLocked(BoardPoint cell) const override;
    bool LocksApplyButton() const override;
    bool IsApplyActionStep() const override;

    std::vector<BoardPoint> cells;
};
