#pragma once

#include "game/shell/BaseScene.h"

// The social requests between the player and friends. Its own behaviour comes with its scene; this
// is its object with its id and layout names.
class MessagesScene : public BaseScene
{
public:
    MessagesScene();
};

MessagesScene& TheMessagesScene();
