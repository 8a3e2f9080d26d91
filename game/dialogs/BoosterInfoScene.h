#pragma once

#include "game/dialogs/DialogScene.h"

// What a booster does, with its offer. Its own behaviour comes with its scene; this is its object
// with its id, its layout names and the dialogs' shared back.
class BoosterInfoScene : public DialogScene
{
public:
    BoosterInfoScene();
};

BoosterInfoScene& TheBoosterInfoScene();
