#pragma once

#include "game/shell/BaseScene.h"

// The list of the alchemy reactions found so far. Its own behaviour comes with its scene; this is
// its object with its id and layout names.
class AlchemyLogScene : public BaseScene
{
public:
    AlchemyLogScene();
};

AlchemyLogScene& TheAlchemyLogScene();
