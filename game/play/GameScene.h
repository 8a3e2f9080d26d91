#pragma once

#include "game/shell/BaseScene.h"

// The in-level scene. Its own behaviour comes with its scene; this is its object with its id and
// layout names.
class GameScene : public BaseScene
{
public:
    GameScene();

    // Centres the current play field on the screen. The alchemy panel and the level decals
    // are placed here once the game scene has them.
    void CenterField();
};

GameScene& TheGameScene();
