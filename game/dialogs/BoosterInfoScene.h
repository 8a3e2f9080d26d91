#pragma once

#include "game/shell/BaseScene.h"

// What a booster does, with its offer. Its own behaviour comes with its scene; this is its object
// with its id and layout names.
class BoosterInfoScene : public BaseScene
{
public:
    BoosterInfoScene();
};

BoosterInfoScene& TheBoosterInfoScene();
