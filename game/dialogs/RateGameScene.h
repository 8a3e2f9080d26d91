#pragma once

#include "game/shell/BaseScene.h"

// The request to rate the game or answer a survey. Its own behaviour comes with its scene; this is
// its object with its id and layout names.
class RateGameScene : public BaseScene
{
public:
    RateGameScene();
};

RateGameScene& TheRateGameScene();
