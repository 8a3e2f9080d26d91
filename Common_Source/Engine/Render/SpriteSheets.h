#pragma once

namespace Engine
{
// Frame-grid sprite animations. Declared for shutdown; the sprite-sheet module fills it in.
class SpriteSheets
{
public:
    static void DeleteAll();
};
} // namespace Engine
