#pragma once
// Draws the pictures of the messages, social connect and notification prompt dialogs: the large
// mount, the tabs and their signs, the request rows' parts, the scroll bar, the tape and the
// characters' ball. The characters' field and the social mark come with the level end's.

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
