#pragma once

#include "game/map/FriendsOnLevelScene.h"

// The booster choice before a level. Its own behaviour comes with its scene; this is its object
// with its id and layout names.
class SelectBoosterScene : public FriendsOnLevelScene
{
public:
    SelectBoosterScene();
};

SelectBoosterScene& TheSelectBoosterScene();
