#pragma once

#include "game/shell/BaseScene.h"

// A special offer. Its own behaviour comes with its scene; this is its object with its id and
// layout names.
class SpecialOfferScene : public BaseScene
{
public:
    SpecialOfferScene();
};

SpecialOfferScene& TheSpecialOfferScene();
