#pragma once
// Draws the game scene's HUD pictures: the two mounts, the moves and time panel with its clock
// face, edge and "+" marker, the score bar with its star and fill, the more-tasks mount, the
// goal icons of the goal panel (on one atlas page), the apply, cancel and alchemy-log buttons, the
// tutorial's highlight rings and its pictures of the field.

#include <filesystem>
#include <string>

namespace Content
{

class HudTextures
{
public:
    static constexpr const char* kGoalAtlas = "goal_icons.atlas";
    static constexpr const char* kGoalPage = "goal_icons.png";
    // Each goal icon has a cell of its own, its size and a texel around it.
    static constexpr int kGoalCell = 130;
    static constexpr int kGoalPageWidth = 8 * kGoalCell;
    static constexpr int kGoalPageHeight = 4 * kGoalCell;

    // Writes them under dataDir/textures; unchanged files stay untouched.
    static bool Generate(const std::filesystem::path& dataDir, std::string& error);
};

} // namespace Content
