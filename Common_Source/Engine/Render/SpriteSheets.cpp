#include "Engine/Render/SpriteSheets.h"

namespace Engine
{
void SpriteSheets::DeleteAll() {}
} // namespace Engine
