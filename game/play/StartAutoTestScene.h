#pragma once

#include "game/shell/BaseScene.h"

// Between the automatic test runs. Its own behaviour comes with its scene; this is its object with
// its id and layout names.
class StartAutoTestScene : public BaseScene
{
public:
    StartAutoTestScene();
};

StartAutoTestScene& TheStartAutoTestScene();
