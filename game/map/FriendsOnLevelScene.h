#pragma once

#include "game/shell/BaseScene.h"

// The base of the scenes before and after a level (the level end and the booster choice), which
// share the friends strip and its layout names.
class FriendsOnLevelScene : public BaseScene
{
public:
    explicit FriendsOnLevelScene(int sceneId);
};
