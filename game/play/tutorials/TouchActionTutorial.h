#pragma once

#include "game/play/Tutorial.h"

#include <string>
#include <vector>

// "touchaction": the player must touch the button of its action; every cell and every other
// button is locked.
class TouchActionTutorial : public Tutorial
{
public:
    // The words of the step, its type word first.
    explicit TouchActionTutorial(const std::vector<std::string>& words);

    bool BlocksField() const override;
    bool IsCellLocked(BoardPoint cell) const override;
    bool LocksActionButton(int32_t action) const override;
    bool IsStepAction(int32_t action) const override;

    // The in-level action id.
    int32_t action = -1;
};
