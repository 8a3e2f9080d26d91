#pragma once

#include "game/dialogs/DialogScene.h"

// The shop. Its own behaviour comes with its scene; this is its object with its id, its layout
// names and the dialogs' shared back.
class AddMoneyScene : public DialogScene
{
public:
    AddMoneyScene();
};

AddMoneyScene& TheAddMoneyScene();
