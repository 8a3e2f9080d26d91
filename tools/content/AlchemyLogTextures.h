#pragma once
// Draws the pictures of the alchemy log's dialog: the plus and equal signs between a row's
// elements and the fade over the list's lower edge. The scroll line and thumb are the ones it
// shares with the messages dialog (SocialTextures).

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
    // Writes them under dataDir/textures.
    static bool Generate(const std::filesystem::path& dataDir, std::string& error);
};

} // namespace Content
