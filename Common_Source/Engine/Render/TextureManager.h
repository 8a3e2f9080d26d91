#pragma once

#include <string>

namespace Engine
{
// Named textures and atlases. Declared for the resize and shutdown paths; the texture module
// fills it in.
class TextureManager
{
public:
    static void LoadAtlases(const std::string& suffix, const std::string& secondSuffix);
    static void DeleteAll();
    static void DeleteAllAtlases();
};
} // namespace Engine
