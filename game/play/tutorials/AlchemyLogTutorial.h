#pragma once

#include "game/play/Tutorial.h"

// "alchemylog": the player must open the alchemy log; its button is the only one left free.
class AlchemyLogTutorial : public Tutorial
{
public:
    bool BlocksField() const override;
    bool LocksAlchemyLogButton() const override;
};
