#pragma once

#include "game/shell/BaseScene.h"

// The invitation to connect a social account. Its own behaviour comes with its scene; this is its
// object with its id and layout names.
class FacebookConnectScene : public BaseScene
{
public:
    FacebookConnectScene();
};

FacebookConnectScene& TheFacebookConnectScene();
