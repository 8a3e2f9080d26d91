#pragma once
// One decoration of a map stage: a background picture of the stage, or a decoration tied to a
// level that plays when the level is passed.

#include "Engine/Core/Geometry.h"
#include "game/values/LevelId.h"

#include <string>

class DescMapDrawable;
namespace Engine
{
class SpineAnimation;
class Texture;
} // namespace Engine

// The tint the scenes draw with, as a colour; white without one.
Engine::Color TintColor(const float* tint);

struct MapDecal
{
    // Acquires the skeleton its kind and flags name, plays the first animation (looped only
    // when not new) and queues the follow-up; the ms of the playing animation, 0 without one.
    float StartAnimation(float scale);
    // The first animation it plays: "active" or "activate" for an icon, else the name +
    // "_active", "_activate" or "_deactivate".
    std::string GetAnimationName() const;
    // "alchemy_decals" for an icon, else "stage" + (stage + 1) + "_decals".
    std::string GetSkeletonName() const;
    // The animation at the rect's top-left corner moved by the offset, else the texture over the
    // rect moved by the offset; both in the tint.
    void Draw(const Engine::Point& offset, const float* tint) const;

    // None for background pictures.
    const DescMapDrawable* Description = nullptr;
    // Where it is drawn; also names its stage animations.
    int Stage = 0;
    // Id -1 for a background picture.
    LevelId Level;
    Engine::Rect Rect;
    // The picture of a background decoration; none otherwise.
    Engine::Texture* Texture = nullptr;
    std::string Name;
    // Owned by the animation cache; none until started.
    Engine::SpineAnimation* Animation = nullptr;
    bool Icon = false;
    // Drawn over the level icons.
    bool Over = false;
    bool New = false;
    bool Deactivate = false;
    float FlyTimer = 0.0f;
    float AnimationTimer = 0.0f;
    float ZoomTimer = 0.0f;
};
