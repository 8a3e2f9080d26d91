#pragma once
// Draws what dresses a level up: the field decals (leaves and flowers that peek out from under
// the board) on one atlas page, the gradient bands of the game scene's mounts with their
// landscape twins, and the backgrounds of the second stage's levels.

#include <filesystem>
#include <string>
#include <vector>

namespace Content
{

class LevelDecorTextures
{
public:
    // The decal sprites on the page, at their pixel sizes (256 pixels make one board cell).
    struct Sprite
    {
        const char* name;
        int x;
        int y;
        int width;
        int height;
    };

    static constexpr const char* kAtlas = "field_decals.atlas";
    static constexpr const char* kPage = "field_decals.png";
    static const std::vector<Sprite>& Sprites();
    // The portrait gradients; each has a twin with "_h" before its extension.
    static const std::vector<std::string>& Gradients();
    static const std::vector<std::string>& Backgrounds();
    // Writes them under dataDir/textures; unchanged files stay untouched.
    static bool Generate(const std::filesystem::path& dataDir, std::string& error);
};

} // namespace Content
