#pragma once
// The background picture of each comics page: a morning meadow, a pond, a starry dusk.

#include <filesystem>
#include <string>
#include <vector>

namespace Content
{

class ComicsPictures
{
public:
    static std::vector<std::string> FileNames();
    // Writes the page backgrounds under dataDir/textures.
    static bool Generate(const std::filesystem::path& dataDir, std::string& error);
};

} // namespace Content
