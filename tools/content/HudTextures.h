#pragma once
// Draws the game scene's HUD pictures: the two mounts, the moves and time panel with its clock
// face, edge and "+" marker, the score bar with its star and fill, the more-tasks mount, the
// goal icons of the goal panel, the apply, cancel and alchemy-log buttons, the tutorial's
// highlight rings and its pictures of the field.

#include <filesystem>
#include <string>

namespace Content
{

class HudTextures
{
public:
    // Writes them under dataDir/textures; unchanged files stay untouched.
    static bool Generate(const std::filesystem::path& dataDir, std::string& error);
};

} // namespace Content
