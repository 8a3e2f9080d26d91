#include "Engine/Render/TextureManager.h"

namespace Engine
{
void TextureManager::LoadAtlases(const std::string&, const std::string&) {}
void TextureManager::DeleteAll() {}
void TextureManager::DeleteAllAtlases() {}
} // namespace Engine
