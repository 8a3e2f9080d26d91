#pragma once

#include "game/shell/BaseScene.h"

// The offer to refill the lives. Its own behaviour comes with its scene; this is its object with
// its id and layout names.
class RefillLivesScene : public BaseScene
{
public:
    RefillLivesScene();
};

RefillLivesScene& TheRefillLivesScene();
