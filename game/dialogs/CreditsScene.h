#pragma once

#include "game/shell/BaseScene.h"

// The credits list. Its own behaviour comes with its scene; this is its object with its id and
// layout names.
class CreditsScene : public BaseScene
{
public:
    CreditsScene();
};

CreditsScene& TheCreditsScene();
