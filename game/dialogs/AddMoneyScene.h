#pragma once

#include "game/shell/BaseScene.h"

// The shop. Its own behaviour comes with its scene; this is its object with its id and
// layout names.
class AddMoneyScene : public BaseScene
{
public:
    AddMoneyScene();
};

AddMoneyScene& TheAddMoneyScene();
