#pragma once

#include "game/map/FriendsOnLevelScene.h"

// The booster choice before a level. Its own behaviour comes with its scene; this is its object
// with its id and layout names, and a stand-in entry that starts the level at once.
class SelectBoosterScene : public FriendsOnLevelScene
{
public:
    SelectBoosterScene();

    // Stand-in until the booster choice is built: the current level is prepared again and loaded
    // at once through the loading scene, with no booster to choose. The scene is never shown, so
    // it is left on the next frame.
    void Enter() override;
};

SelectBoosterScene& TheSelectBoosterScene();
