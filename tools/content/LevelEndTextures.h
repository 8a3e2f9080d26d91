#pragma once
// Draws the level end's own pictures: the plate of the three stars and the stars on it, the
// board under the score, the character's round field with its glass, the sparks behind the stars
// and the social icon of the friends strip.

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
