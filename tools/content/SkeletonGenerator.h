#pragma once
// Writes the game's skeletons: the editor's JSON export, its text atlas and the atlas page
// picture, for the loading spinner, the chips, the board, the effects, the scene layouts and the
// HUD.

#include <filesystem>
#include <string>

namespace Content
{

class SkeletonGenerator
{
public:
    // Writes under dataDir/animations; unchanged files stay untouched.
    static bool Generate(const std::filesystem::path& dataDir, std::string& error);
};

} // namespace Content
