/*
 * Spreads the map's preparation over calls of Step, with StepIndex picking the piece: a sprite,
 * then the map's and water's textures, then three animation files.
 */
#include "game/shell/MapLoader.h"

#include "game/map/MapScene.h"
#include "game/map/MapWater.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/GameTextures.h"

MapLoader::MapLoader() : BaseLoader(kStepCount, "MapLoader")
{
}

void MapLoader::Step()
{
    switch (StepIndex)
    {
    case 1:
        GameTextures::GetChipConnectSprite();
        break;
    case 3:
        TheMapScene().BindTextures();
        MapWater::BindTextures();
        break;
    case 4:
        for (const char* file : {"characters.ani", "map.ani", "map_scenes.ani"})
        {
            GameAnimations::LoadAni(file);
        }
        break;
    default:
        // Steps 0 and 2 do nothing.
        break;
    }
    // Rises after the empty steps too, or the loader would never get past them.
    ++StepIndex;
}
