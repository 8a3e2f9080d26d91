#pragma once
// One stage of the map: a level pack shown as a picture of its own, or the placeholder above the
// last pack.

class LevelPack;
namespace Engine
{
class SpineAnimation;
}

struct MapStage
{
    // None for the placeholder stage. Owned by the level packs.
    LevelPack* Pack = nullptr;
    // Screen pixels before the scroll is added.
    float X = 0.0f;
    float Y = 0.0f;
    // Owned by the animation cache; none while the stage has no clouds.
    Engine::SpineAnimation* Clouds = nullptr;
};
