#pragma once
// Draws the board's own pictures: the cell backgrounds of each chip set, the cell highlight,
// the chain link and decal sprite sheets, the pending-bonus icons, the booster buttons and the
// player's default picture; then the daily bonus pictures, which show the boosters.

#include "Canvas.h"

#include <filesystem>
#include <string>

namespace Content
{

class BoardTextureGenerator
{
public:
    // Writes under dataDir/textures; unchanged files stay untouched.
    static bool Generate(const std::filesystem::path& dataDir, std::string& error);
    // The picture of a booster's button, as the booster bar shows it.
    static Canvas BoosterPicture(int booster);
};

} // namespace Content
