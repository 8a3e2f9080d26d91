#pragma once

#include "game/play/Tutorial.h"

// "text": shows its text; any touch on the field ends it. Only the pause button stays free.
class TextTutorial : public Tutorial
{
public:
    bool ClosesOnTouch() const override;
    bool LocksPauseButton() const override;
};
