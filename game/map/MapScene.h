#pragma once

#include "game/shell/BaseScene.h"

// The map of the level packs. Its own behaviour comes with its scene; this is its object with its
// id and layout names.
class MapScene : public BaseScene
{
public:
    MapScene();

    // Adds the stage layout files found to the desc names; the map fills it in.
    void FindStageFiles();

    // Set by the loading scene: the map fades in from the alchemy background.
    bool CameFromAlchemy = false;
};

MapScene& TheMapScene();
