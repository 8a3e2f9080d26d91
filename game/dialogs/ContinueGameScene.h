#pragma once

#include "game/dialogs/DialogScene.h"

// The offer of extra moves or time for diamonds. Its own behaviour comes with its scene; this is
// its object with its id, its layout names, its place below the diamonds bar and the tutorial
// panel's point. Until its own back (declining the offer) comes, Escape goes back to the parent as
// in the other dialogs.
class ContinueGameScene : public DialogScene
{
public:
    ContinueGameScene();

    // The centre of "rect_tutorial": through the layout animation's slot while there is one,
    // else the control. A tutorial's diamonds fly from there.
    Engine::Point GetTutorialPoint() const;
};

ContinueGameScene& TheContinueGameScene();
