#pragma once

#include "game/play/GameScene.h"

// The game scene during an automatic test run. Its own behaviour comes with its scene; this is its
// object with its id and layout names.
class RunAutoTestScene : public GameScene
{
public:
    RunAutoTestScene();
};

RunAutoTestScene& TheRunAutoTestScene();
