#pragma once
// Small pieces the game's effect starters share: rect sizes and a looping picture for a flight.

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Effects/AnimationFX.h"

#include <cmath>
#include <string>

namespace GameFXParts
{

struct Picture
{
    std::string skeleton;
    std::string skin;
    std::string animation;
};

inline Engine::Point Centre(const Engine::Rect& rect)
{
    return Engine::Point{(rect.x0 + rect.x1) / 2.0f, (rect.y0 + rect.y1) / 2.0f};
}

// |width of to| / |width of from|; 1 when from has no width.
inline float WidthRatio(const Engine::Rect& to, const Engine::Rect& from)
{
    const float width = std::fabs(from.x1 - from.x0);
    return width > 0.0f ? std::fabs(to.x1 - to.x0) / width : 1.0f;
}

// A looping picture at the first point of the path, at scale 1; none leaves the flight on its
// time alone.
inline void AttachLooping(Engine::AnimationFX& effect, const Picture& picture, Engine::Point at)
{
    Engine::SpineAnimation* instance = Engine::AnimationCache::Acquire(picture.skeleton);
    effect.SetAnimation(instance, picture.skin, picture.animation, at, true);
    if (instance != nullptr)
    {
        instance->SetScale(1.0f, 1.0f);
    }
}

} // namespace GameFXParts
