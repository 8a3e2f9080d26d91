#pragma once

#include "game/shell/BaseScene.h"

// The question whether to leave the game. Its own behaviour comes with its scene; this is its
// object with its id and layout names.
class QuitGameScene : public BaseScene
{
public:
    QuitGameScene();
};

QuitGameScene& TheQuitGameScene();
