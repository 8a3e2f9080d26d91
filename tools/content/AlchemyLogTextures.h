#pragma once
// Draws the pictures of the alchemy log's dialog: the plus and equal signs between a row's
// elements, and the list's scroll line, thumb and the fade over its lower edge.

#include <filesystem>
#include <string>
#include <vector>

namespace Content
{

class AlchemyLogTextures
{
public:
    // The PNG file names it writes, in order.
    static std::vector<std::string> FileNames();
    // Writes them under dataDir/textures; unchanged files stay untouched.
    static bool Generate(const std::filesystem::path& dataDir, std::string& error);
};

} // namespace Content
