#pragma once

#include "game/play/Tutorial.h"

// "movestime": points at the moves or time panel; any touch on the field ends it.
class MovesTimeTutorial : public Tutorial
{
public:
    bool ClosesOnTouch() const override;
    bool LocksPauseButton() const override;
    bool IsMovesTimeStep() const override;
};
