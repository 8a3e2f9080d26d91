#pragma once
// Draws the dialogs' shared pictures: the medium cream mount, the ribbon that carries a dialog's
// header, and the empty and ticked check boxes.

#include <filesystem>
#include <string>
#include <vector>

namespace Content
{

class DialogTextures
{
public:
    // The PNG file names it writes, in order.
    static std::vector<std::string> FileNames();
    // Writes them under dataDir/textures; unchanged files stay untouched.
    static bool Generate(const std::filesystem::path& dataDir, std::string& error);
};

} // namespace Content
