#pragma once

#include "game/shell/BaseScene.h"

// The start of an alchemy level. Its own behaviour comes with its scene; this is its object with
// its id and layout names.
class StartAlchemyLevelScene : public BaseScene
{
public:
    StartAlchemyLevelScene();
};

StartAlchemyLevelScene& TheStartAlchemyLevelScene();
