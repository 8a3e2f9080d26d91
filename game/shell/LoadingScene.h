#pragma once

#include "game/shell/BaseScene.h"

// The scene that runs a level or map loader step by step. The level loader fills in its
// behaviour; it has no layout files.
class LoadingScene : public BaseScene
{
public:
    LoadingScene();
};

LoadingScene& TheLoadingScene();
