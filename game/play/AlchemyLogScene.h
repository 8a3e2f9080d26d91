#pragma once

#include "game/dialogs/DialogScene.h"

// The list of the alchemy reactions found so far. Its own behaviour comes with its scene; this is
// its object with its id, its layout names and the dialogs' shared back.
class AlchemyLogScene : public DialogScene
{
public:
    AlchemyLogScene();
};

AlchemyLogScene& TheAlchemyLogScene();
