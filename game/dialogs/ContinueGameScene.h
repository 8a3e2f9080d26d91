#pragma once

#include "game/dialogs/DialogScene.h"

// The offer of extra moves or time for diamonds. Its own behaviour comes with its scene; this is
// its object with its id, its layout names and its place below the diamonds bar. Until its own back
// (declining the offer) comes, Escape goes back to the parent as in the other dialogs.
class ContinueGameScene : public DialogScene
{
public:
    ContinueGameScene();
};

ContinueGameScene& TheContinueGameScene();
