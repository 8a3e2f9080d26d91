#pragma once

#include "game/shell/BaseScene.h"

// The wheel of fortune. Its own behaviour comes with its scene; this is its object with its id and
// layout names.
class WheelOfFortuneScene : public BaseScene
{
public:
    WheelOfFortuneScene();
};

WheelOfFortuneScene& TheWheelOfFortuneScene();
