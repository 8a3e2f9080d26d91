#pragma once

#include "game/shell/BaseScene.h"

// The pause dialog over a running level. Its own behaviour comes with its scene; this is its object
// with its id and layout names.
class PauseGameScene : public BaseScene
{
public:
    PauseGameScene();
};

PauseGameScene& ThePauseGameScene();
