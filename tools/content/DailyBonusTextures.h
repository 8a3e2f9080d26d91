#pragma once
// Draws the pictures of the daily bonus dialog: one reward picture per reward kind, the day
// mounts in their three looks (waiting, taken, today) in a normal and a big size, and the
// sparkles of the claim effect.

#include <filesystem>
#include <string>
#include <vector>

namespace Content
{

class DailyBonusTextures
{
public:
    static std::vector<std::string> FileNames();
    // Writes under dataDir/textures; unchanged files stay untouched.
    static bool Generate(const std::filesystem::path& dataDir, std::string& error);
};

} // namespace Content
