#pragma once
// Draws the resource bar's pictures: the cream mounts of both parts, the heart under the lives
// count, the small mount of the refill timer and the diamond icon.

#include <filesystem>
#include <string>

namespace Content
{

class ResourceBarTextures
{
public:
    // Writes them under dataDir/textures; unchanged files stay untouched.
    static bool Generate(const std::filesystem::path& dataDir, std::string& error);
};

} // namespace Content
