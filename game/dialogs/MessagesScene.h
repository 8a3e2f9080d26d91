#pragma once

#include "game/dialogs/DialogScene.h"

// The social requests between the player and friends. Its own behaviour comes with its scene; this
// is its object with its id, its layout names and the dialogs' shared back.
class MessagesScene : public DialogScene
{
public:
    MessagesScene();
};

MessagesScene& TheMessagesScene();
