#pragma once

#include "game/shell/BaseScene.h"

// The first scene: it steps the start-up loader. The start-up loader fills in its behaviour.
class TitleScreen : public BaseScene
{
public:
    TitleScreen();
};

TitleScreen& TheTitleScreen();
