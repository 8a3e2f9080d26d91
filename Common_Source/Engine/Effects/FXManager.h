#pragma once

#include "Engine/Core/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class AnimationFX;
class BezierSplineFX;
class FX;
class FXBase;
class SpineAnimation;
class Texture;
struct DelayedFX;

// Factories of the common effects; each hands its effect to the current effect host.
namespace FXManager
{

// A free instance of the cached name that stops once its last non-looping animation has played,
// which finishes the effect showing it; null for an unknown name.
SpineAnimation* AcquireOneShot(const std::string& cachedName);
// Null without an instance of the cached name. A duration of 0 is the animation's own length,
// or one day when looping; a positive delay puts the effect on the delayed list.
AnimationFX* CreateAnimationFX(float duration, int layer, Point position,
                               const std::string& cachedName, const std::string& skin,
                               const std::string& animation, float delay, bool loop);
// On layer 7, never looping, along a path through the points.
BezierSplineFX* CreateBezierSplineFX(float duration, const std::vector<Point>& points,
                                     const std::string& cachedName, const std::string& skin,
                                     const std::string& animation, float delay);
// On layer 7 and started at once; made without an animation when the name gives none.
FX* CreateFXWithAnimation(float duration, const std::vector<Point>& points, Point size,
                          Texture* texture, const Rect& uv, const std::string& cachedName,
                          const std::string& skin, const std::string& animation,
                          float startRotation, float endRotation, float startScale, float endScale);
FX* CreateFX(float duration, const std::vector<Point>& points, Point size, Texture* texture,
             const Rect& uv, float startRotation, float endRotation, float startScale,
             float endScale);
// Ends every active animation effect whose instance has the name and stands exactly at the
// position.
void StopAnimationFX(const std::string& cachedName, Point position);
void DeleteAll(std::vector<std::unique_ptr<FXBase>>& list);
void DeleteAll(std::vector<DelayedFX>& list);

// The life of a looping effect made with duration 0.
inline constexpr float kLoopingDurationMs = 86400000.0f;

} // namespace FXManager
} // namespace Engine
