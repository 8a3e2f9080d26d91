/*
 * Builds effects from a cached animation, a sprite or both, and passes their ownership to the
 * current host. A factory sets the layer, the times, the path and the animation, then ends in
 * Hand, which chooses between the host's active and delayed lists. The pointer handed back is only
 * borrowed: the host owns the effect and deletes it once it has finished. Without a current host
 * the new effect is destroyed and the caller gets null.
 */
#include "Engine/Effects/FXManager.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Effects/AnimationFX.h"
#include "Engine/Effects/BezierSplineFX.h"
#include "Engine/Effects/FX.h"
#include "Engine/Effects/FXHost.h"

namespace Engine::FXManager
{
namespace
{

constexpr int kFlightLayer = 7;

// A duration of exactly 0 asks for the natural length: 0 with loop gives 86400000 ms, 0 without it
// gives the cached animation's length, and 250 stays 250.
float DurationOf(float duration, const std::string& cachedName, const std::string& animation,
                 bool loop)
{
    if (duration != 0.0f)
    {
        return duration;
    }
    return loop ? kLoopingDurationMs : AnimationCache::GetDuration(cachedName, animation);
}

void SetTimes(FXBase& effect, float duration)
{
    effect.RemainingTime = duration;
    effect.TotalDuration = duration;
}

template <typename Effect> Effect* Hand(std::unique_ptr<Effect> effect, float delay)
{
    // Taken before the move, which leaves the unique pointer empty.
    Effect* made = effect.get();
    FXHost* host = FXHost::Current();
    if (host == nullptr)
    {
        // The local pointer still owns the effect, so it is destroyed on return.
        return nullptr;
    }
    // A zero or negative delay starts the effect at once.
    if (delay > 0.0f)
    {
        host->AddDelayed(std::move(effect), delay);
    }
    else
    {
        host->Add(std::move(effect));
    }
    return made;
}

} // namespace

SpineAnimation* AcquireOneShot(const std::string& cachedName)
{
    SpineAnimation* instance = AnimationCache::Acquire(cachedName);
    if (instance != nullptr)
    {
        // Set before the factories start an animation on the instance, so the stop rule already
        // holds when it begins to play.
        instance->completionPredicate = StopOnComplete;
        instance->predicateArgument = 0;
    }
    return instance;
}

AnimationFX* CreateAnimationFX(float duration, int layer, Point position,
                               const std::string& cachedName, const std::string& skin,
                               const std::string& animation, float delay, bool loop)
{
    SpineAnimation* instance = AcquireOneShot(cachedName);
    if (instance == nullptr)
    {
        return nullptr;
    }
    auto effect = std::make_unique<AnimationFX>();
    effect->Layer = layer;
    SetTimes(*effect, DurationOf(duration, cachedName, animation, loop));
    effect->SetAnimation(instance, skin, animation, position, loop);
    return Hand(std::move(effect), delay);
}

BezierSplineFX* CreateBezierSplineFX(float duration, const std::vector<Point>& points,
                                     const std::string& cachedName, const std::string& skin,
                                     const std::string& animation, float delay)
{
    SpineAnimation* instance = AcquireOneShot(cachedName);
    if (instance == nullptr)
    {
        return nullptr;
    }
    auto effect = std::make_unique<BezierSplineFX>();
    effect->Layer = kFlightLayer;
    SetTimes(*effect, DurationOf(duration, cachedName, animation, false));
    effect->SetPoints(points);
    // A path without points falls back to a default point, since points[0] must not be read then.
    effect->SetAnimation(instance, skin, animation, points.empty() ? Point{} : points[0], false);
    return Hand(std::move(effect), delay);
}

FX* CreateFXWithAnimation(float duration, const std::vector<Point>& points, Point size,
                          Texture* texture, const Rect& uv, const std::string& cachedName,
                          const std::string& skin, const std::string& animation,
                          float startRotation, float endRotation, float startScale, float endScale)
{
    auto effect = std::make_unique<FX>();
    effect->Layer = kFlightLayer;
    // The duration is taken as given: 0 stays 0 here and is not replaced by the animation's
    // length.
    SetTimes(*effect, duration);
    effect->SetPoints(points);
    effect->Size = size;
    effect->SpriteTexture = texture;
    effect->UV = uv;
    effect->StartRotation = startRotation;
    effect->EndRotation = endRotation;
    effect->StartSpriteScale = startScale;
    effect->EndSpriteScale = endScale;
    // The animation is optional, so a missing instance still leaves an effect with its sprite.
    if (SpineAnimation* instance = AcquireOneShot(cachedName))
    {
        effect->SetAnimation(instance, skin, animation, points.empty() ? Point{} : points[0],
                             false);
    }
    return Hand(std::move(effect), 0.0f);
}

FX* CreateFX(float duration, const std::vector<Point>& points, Point size, Texture* texture,
             const Rect& uv, float startRotation, float endRotation, float startScale,
             float endScale)
{
    return CreateFXWithAnimation(duration, points, size, texture, uv, {}, {}, {}, startRotation,
                                 endRotation, startScale, endScale);
}

void StopAnimationFX(const std::string& cachedName, Point position)
{
    FXHost* host = FXHost::Current();
    if (host == nullptr)
    {
        return;
    }
    for (const std::unique_ptr<FXBase>& effect : host->Active)
    {
        auto* animated = dynamic_cast<AnimationFX*>(effect.get());
        if (animated == nullptr || animated->Animation == nullptr)
        {
            continue;
        }
        SpineAnimation& instance = *animated->Animation;
        // The coordinates are compared exactly, so an instance that has moved since the caller
        // noted its position is left running.
        if (instance.name == cachedName && instance.position.x == position.x &&
            instance.position.y == position.y)
        {
            instance.Stop();
            // Running out the time leaves the removal to the host's next update, so the list does
            // not change during this walk.
            animated->RemainingTime = 0.0f;
        }
    }
}

// Clearing destroys the effects directly; the arrival action that the host runs for finished
// effects is not run from here.
void DeleteAll(std::vector<std::unique_ptr<FXBase>>& list)
{
    list.clear();
}

void DeleteAll(std::vector<DelayedFX>& list)
{
    list.clear();
}

} // namespace Engine::FXManager
