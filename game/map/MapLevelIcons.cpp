#include "game/map/MapLevelIcons.h"

void MapLevelIcons::Load(const std::string&)
{
}
