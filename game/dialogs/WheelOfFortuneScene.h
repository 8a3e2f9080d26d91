#pragma once

#include "game/dialogs/DialogScene.h"

// The wheel of fortune. Its own behaviour comes with its scene; this is its object with its id, its
// layout names and the dialogs' shared back.
class WheelOfFortuneScene : public DialogScene
{
public:
    WheelOfFortuneScene();
};

WheelOfFortuneScene& TheWheelOfFortuneScene();
