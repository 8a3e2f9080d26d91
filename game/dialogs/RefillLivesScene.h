#pragma once

#include "game/dialogs/DialogScene.h"

// The offer to refill the lives. Its own behaviour comes with its scene; this is its object with
// its id, its layout names and the dialogs' shared back.
class RefillLivesScene : public DialogScene
{
public:
    RefillLivesScene();
};

RefillLivesScene& TheRefillLivesScene();
