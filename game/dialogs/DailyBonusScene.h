#pragma once

#include "game/dialogs/DialogScene.h"

// The daily bonus calendar. Its own behaviour comes with its scene; this is its object with its id,
// its layout names and the dialogs' shared back.
class DailyBonusScene : public DialogScene
{
public:
    DailyBonusScene();
};

DailyBonusScene& TheDailyBonusScene();
