#pragma once
// Draws the pictures of the messages, social connect and notification prompt dialogs: the large
// mount, the tabs and their signs, the request rows' parts, the scroll bar, the characters' field
// and tape, and the social marks.

#include <filesystem>
#include <string>
#include <vector>

namespace Content
{

class SocialTextures
{
public:
    // The PNG file names it writes, in order.
    static std::vector<std::string> FileNames();
    // Writes them under dataDir/textures.
    static bool Generate(const std::filesystem::path& dataDir, std::string& error);
};

} // namespace Content
