#pragma once
// Writes the game's skeletons: the editor's JSON export, its text atlas and the atlas page
// picture, for the loading spinner, the chips, the board, the effects, the scene layouts and the
// HUD.

#include "LayoutFiles.h"

#include <filesystem>
#include <string>

namespace Content
{

class SkeletonGenerator
{
public:
    // Writes under dataDir/animations, each layout skeleton's slots boxed as the controls of its
    // layouts; unchanged files stay untouched. False, writing nothing, when a slot list names a
    // control its layouts lack.
    static bool Generate(LayoutFiles& layouts, const std::filesystem::path& dataDir,
                         std::string& error);
};

} // namespace Content
