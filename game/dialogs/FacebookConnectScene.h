#pragma once

#include "game/dialogs/DialogScene.h"

// The invitation to connect a social account. Its own behaviour comes with its scene; this is its
// object with its id, its layout names and the dialogs' shared back.
class FacebookConnectScene : public DialogScene
{
public:
    FacebookConnectScene();
};

FacebookConnectScene& TheFacebookConnectScene();
