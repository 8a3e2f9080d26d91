#pragma once

#include "game/shell/BaseScene.h"

// The offer of extra moves or time for diamonds. Its own behaviour comes with its scene; this is
// its object with its id and layout names, and the tutorial panel's point.
class ContinueGameScene : public BaseScene
{
public:
    ContinueGameScene();

    // The centre of "rect_tutorial": through the layout animation's slot while there is one,
    // else the control. A tutorial's diamonds fly from there.
    Engine::Point GetTutorialPoint() const;
};

ContinueGameScene& TheContinueGameScene();
