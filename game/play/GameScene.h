#pragma once

#include "game/shell/BaseScene.h"

// The in-level scene. Its own behaviour comes with its scene; this is its object with its id and
// layout names.
class GameScene : public BaseScene
{
public:
    GameScene();
};

GameScene& TheGameScene();
