#pragma once

#include "game/shell/BaseScene.h"

// The offer of extra moves or time for diamonds. Its own behaviour comes with its scene; this is
// its object with its id and layout names.
class ContinueGameScene : public BaseScene
{
public:
    ContinueGameScene();
};

ContinueGameScene& TheContinueGameScene();
