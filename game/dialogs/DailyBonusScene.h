#pragma once

#include "game/shell/BaseScene.h"

// The daily bonus calendar. Its own behaviour comes with its scene; this is its object with its id
// and layout names.
class DailyBonusScene : public BaseScene
{
public:
    DailyBonusScene();
};

DailyBonusScene& TheDailyBonusScene();
