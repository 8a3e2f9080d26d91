/*
 * Supplies a fixed identity permutation, so colour c shows as chip c, and no decal textures.
 */
#include "game/shell/GameTextures.h"

void GameTextures::ShuffleColors()
{
}

const std::vector<int32_t>& GameTextures::ColorPermutation()
{
    // Unshuffled until the catalogue lands.
    static const std::vector<int32_t> identity{0, 1, 2, 3, 4, 5};
    return identity;
}

Engine::Texture* GameTextures::FindDecalPrefix(const std::string&)
{
    return nullptr;
}
