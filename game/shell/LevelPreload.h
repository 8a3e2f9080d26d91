#pragma once
// What a level can show and play beyond what start-up and the loader's other steps bind: the
// pages of its skeletons, the board's and the goal panel's pictures, its background and
// decorations, and every sound its board, effects, obstacles and tutorial play. The level loader
// decodes them all, so the level's first moves decode nothing.

#include <string>
#include <vector>

namespace Engine
{
class Texture;
} // namespace Engine

class LevelPreload
{
public:
    // For the level the loader has read and started (its colours and obstacles are known).
    static std::vector<Engine::Texture*> Textures();
    static std::vector<std::string> Sounds();
    // Binds (so uploads) every texture, then loads every sound.
    static void DecodeAll();
};
