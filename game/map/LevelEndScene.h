#pragma once

#include "game/map/FriendsOnLevelScene.h"

// The end of a match-3 level: result, stars and score. Its own behaviour comes with its scene; this
// is its object with its id and layout names.
class LevelEndScene : public FriendsOnLevelScene
{
public:
    LevelEndScene();
};

LevelEndScene& TheLevelEndScene();
