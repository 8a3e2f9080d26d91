#pragma once
// Draws the pictures of the two scenes around a level, the level end and the booster selection:
// the plate of the three stars and the stars on it, the board under the score, the character's
// round field with its glass, the sparks behind the stars, the social icon of the friends strip,
// the level-number badge and the score-to-beat pictures.

#include <filesystem>
#include <string>
#include <vector>

namespace Content
{

class LevelEndTextures
{
public:
    // The PNG file names it writes, in order.
    static std::vector<std::string> FileNames();
    // Writes them under dataDir/textures; unchanged files stay untouched.
    static bool Generate(const std::filesystem::path& dataDir, std::string& error);
};

} // namespace Content
