#pragma once

#include "game/shell/BaseScene.h"

// The first scene: it steps the start-up loader. Declared for the entry; the start-up loader
// fills it in.
class TitleScreen : public BaseScene
{
public:
    TitleScreen() : BaseScene(27) {}
};

TitleScreen& TheTitleScreen();
