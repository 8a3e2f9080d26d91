#pragma once
// Draws the interface buttons: rounded panels in the palette's colours, each with a lighter
// pressed "_hl" variant and, for buttons that can be unavailable, a desaturated "_gray" one.

#include <filesystem>
#include <string>
#include <vector>

namespace Content
{

class ButtonTextures
{
public:
    // The PNG file names it writes, in order.
    static std::vector<std::string> FileNames();
    // Writes them under dataDir/textures; unchanged files stay untouched.
    static bool Generate(const std::filesystem::path& dataDir, std::string& error);
};

} // namespace Content
