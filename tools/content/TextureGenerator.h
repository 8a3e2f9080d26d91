#pragma once
// Draws the game's textures: backgrounds, title and splash pictures, the dimming overlay, the
// chips and field tiles packed into an atlas with its description, and a sprite-sheet picture.
// Files come out as JPEG, PNG and WebP, so each decoder of the game runs in a normal session.

#include "LayoutFiles.h"

#include <filesystem>
#include <string>

namespace Content
{

class TextureGenerator
{
public:
    // Writes under dataDir/textures, the map's pictures where the stage layouts put them;
    // unchanged files stay untouched.
    static bool Generate(LayoutFiles& layouts, const std::filesystem::path& dataDir,
                         std::string& error);
};

} // namespace Content
