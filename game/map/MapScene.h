#pragma once

#include "game/shell/BaseScene.h"

// The map of the level packs. Its own behaviour comes with its scene; this is its object with its
// id and layout names.
class MapScene : public BaseScene
{
public:
    MapScene();
};

MapScene& TheMapScene();
