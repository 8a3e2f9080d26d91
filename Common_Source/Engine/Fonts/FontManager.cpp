#include "Engine/Fonts/FontManager.h"

namespace Engine
{
void FontManager::DeleteAll() {}
} // namespace Engine
