#include "game/board/TileObject.h"

void TileObject::OnHit()
{
}
