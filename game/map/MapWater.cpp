#include "game/map/MapWater.h"

void MapWater::LoadTextures()
{
}
