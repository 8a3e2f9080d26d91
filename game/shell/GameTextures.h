#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class Texture;
}

// The game's texture catalogue and the per-level chip colour permutation. Declared for the
// level data; the texture catalogue fills it in.
class GameTextures
{
public:
    // A new random chip colour permutation for the level.
    static void ShuffleColors();
    // The permutation: entry c is the chip colour shown for colour c.
    static const std::vector<int32_t>& ColorPermutation();
    // The field decal texture whose file name without extension equals the name's; none yet.
    static Engine::Texture* FindDecalPrefix(const std::string& name);
};
