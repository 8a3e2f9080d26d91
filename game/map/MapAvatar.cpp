#include "game/map/MapAvatar.h"

void MapAvatar::Init(Player* player, const Engine::Point& offset)
{
    *this = MapAvatar{};
    PlayerRecord = player;
    Offset = offset;
}

bool MapAvatar::HasWalk() const
{
    return From.number != -1 && From != To;
}
