/*
 * Borrows a cell's skeletons from the animation cache, plays them and hands them back. The rebuild
 * methods read the look from the public fields, give back the old skeleton and take a new one, so
 * the fields must be set before the call. Playing another animation keeps the skeleton and only
 * looks up new names. When a one-shot animation ends, its callback returns the chip or obstacle to
 * the standing loop, unless the chip's last pose is to be held.
 */
#include "game/board/CellVisual.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Platform/Random.h"
#include "game/scenes/AnimNames.h"

namespace
{

using Engine::SpineAnimation;

constexpr int32_t kStand = 0;
constexpr int32_t kSelectTap = 2;
constexpr int32_t kLastHeldPose = 8;
constexpr int32_t kFirstHeldAfterTap = 5;

// A free instance of the skeleton, kept from the cache until it is given back.
SpineAnimation* Take(const std::string& skeleton, float scale)
{
    SpineAnimation* instance = Engine::AnimationCache::Acquire(skeleton);
    if (instance != nullptr)
    {
        instance->reusable = false;
        instance->SetScale(scale, scale);
    }
    return instance;
}

// The callback goes before the stop, so the instance can no longer call into this cell, even when
// someone else plays it later. The caller's pointer is cleared too, which makes a second call do
// nothing.
void GiveBack(SpineAnimation*& instance)
{
    if (instance != nullptr)
    {
        instance->completionCallback = nullptr;
        instance->completionUser = nullptr;
        instance->Stop();
        instance->reusable = true;
        instance = nullptr;
    }
}

// Taps and the end-of-level and break moves hold their last pose.
bool HoldsPose(int32_t animation)
{
    // Holds 2 and 5 to 8; a chip playing 3 or 4 goes back to standing when it ends.
    return animation == kSelectTap ||
           (animation >= kFirstHeldAfterTap && animation <= kLastHeldPose);
}

} // namespace

// Overwrites the skeleton pointers without giving the instances back, so a visual that holds some
// needs Release first.
void CellVisual::Init()
{
    *this = CellVisual{};
}

// Only the skeletons go. The type, counts and names stay, so the rebuild methods can restore the
// chip, its overlay, the tile and the obstacle from them; the marker needs SetEffect.
void CellVisual::Release()
{
    GiveBack(chipSkeleton);
    GiveBack(overlaySkeleton);
    GiveBack(tileSkeleton);
    GiveBack(obstacleSkeleton);
    GiveBack(effectSkeleton);
}

void CellVisual::Rebuild()
{
    // Both go back together because the overlay depends on the bonus kind: a chip that lost its
    // bonus ends up with no overlay.
    GiveBack(chipSkeleton);
    GiveBack(overlaySkeleton);
    chipAnimation = kStand;
    std::string skeleton, skin, animation;
    AnimNames::Chip(type, bonusKind != BonusKind::None, kStand, skeleton, skin, animation);
    // Kept even when the cache has no instance to give, because ShowsCurrentLook compares names
    // and not pointers.
    chipName = skeleton;
    if (!skeleton.empty())
    {
        chipSkeleton = Take(skeleton, scale);
    }
    if (chipSkeleton != nullptr)
    {
        chipSkeleton->Play(skin, animation, true);
    }
    if (bonusKind != BonusKind::None)
    {
        AnimNames::BombsFx(BonusNumber(bonusKind), skeleton, skin, animation);
        overlaySkeleton = Take(skeleton, scale);
        if (overlaySkeleton != nullptr)
        {
            overlaySkeleton->Play(skin, animation, true);
        }
    }
}

bool CellVisual::ShowsCurrentLook() const
{
    // The standing names are looked up afresh, and only the skeleton's name is compared; a change
    // of skin alone does not count as a new look.
    std::string skeleton, skin, animation;
    AnimNames::Chip(type, bonusKind != BonusKind::None, kStand, skeleton, skin, animation);
    return skeleton == chipName;
}

void CellVisual::RebuildObstacle()
{
    // Given back before the count is checked, so an obstacle whose count fell to 0 disappears from
    // the cell.
    GiveBack(obstacleSkeleton);
    obstacleAnimation = kStand;
    if (obstacleCount <= 0)
    {
        return;
    }
    std::string skeleton, skin, animation;
    AnimNames::Obstacle(obstacleName, obstacleCount, kStand, skeleton, skin, animation);
    obstacleSkeleton = Take(skeleton, scale);
    if (obstacleSkeleton != nullptr)
    {
        obstacleSkeleton->Play(skin, animation, true);
    }
}

void CellVisual::RebuildTileLayer()
{
    GiveBack(tileSkeleton);
    if (tileLayers == 0)
    {
        return;
    }
    std::string skeleton, skin, animation;
    AnimNames::Tile(tileLayers, 0, skeleton, skin, animation);
    tileSkeleton = Take(skeleton, scale);
    if (tileSkeleton != nullptr)
    {
        // Held in the setup pose: the board draws it without playing it.
        tileSkeleton->SetSkin(skin);
        tileSkeleton->Advance(0.0f);
    }
}

void CellVisual::PlayAnimation(float ms, int32_t animation, bool loop)
{
    if (chipSkeleton != nullptr)
    {
        chipAnimation = animation;
        std::string skeleton, skin, name;
        AnimNames::Chip(type, bonusKind != BonusKind::None, animation, skeleton, skin, name);
        // Only skin and animation are used here: the skeleton stays the one Rebuild took, so a
        // changed type or bonus needs Rebuild first.
        chipSkeleton->Play(skin, name, loop);
        chipSkeleton->completionCallback = OnAnimationEnd;
        // The instance keeps this address until it is given back, so the visual must not be moved
        // or destroyed while it holds a playing skeleton.
        chipSkeleton->completionUser = this;
        if (!loop && ms > 0.0f)
        {
            // Comes after Play so that it fits the animation just started. Loops, and a length of
            // 0, keep their own speed.
            chipSkeleton->FitDuration(ms);
        }
    }
    RandomizeOverlayPhase();
}

void CellVisual::PlayObstacleAnimation(float ms, int32_t animation, bool loop)
{
    if (obstacleSkeleton == nullptr)
    {
        return;
    }
    obstacleAnimation = animation;
    std::string skeleton, skin, name;
    AnimNames::Obstacle(obstacleName, obstacleCount, animation, skeleton, skin, name);
    obstacleSkeleton->Play(skin, name, loop);
    // The standing loop gets no callback: it is what the callback itself starts, and ending a
    // round of it must not start it again.
    obstacleSkeleton->completionCallback = animation != kStand ? OnObstacleAnimationEnd : nullptr;
    obstacleSkeleton->completionUser = this;
    if (!loop && ms > 0.0f)
    {
        obstacleSkeleton->FitDuration(ms);
    }
}

void CellVisual::SetEffect()
{
    // Gives back an earlier marker first, so repeated calls hold one instance.
    GiveBack(effectSkeleton);
    effectSkeleton = Take("drop1", scale);
    if (effectSkeleton != nullptr)
    {
        effectSkeleton->Play("", "arrow_slot_idle", true);
    }
}

void CellVisual::RandomizeOverlayPhase()
{
    // A running overlay keeps its phase, so playing chip animations one after another does not
    // make it jump.
    if (overlaySkeleton == nullptr || overlaySkeleton->playing)
    {
        return;
    }
    std::string skeleton, skin, animation;
    AnimNames::BombsFx(BonusNumber(bonusKind), skeleton, skin, animation);
    overlaySkeleton->Play(skin, animation, true);
    // The duration is in milliseconds and the track time in seconds: a loop of 2000 ms starts
    // somewhere between 0 and 0.2 s.
    const float seconds = overlaySkeleton->GetDuration() / 1000.0f;
    overlaySkeleton->SetTrackTime(seconds * 0.1f * static_cast<float>(Engine::GameRand()) /
                                  static_cast<float>(Engine::GameRandMax));
}

void CellVisual::OnAnimationEnd(Engine::SpineAnimation&, void* user)
{
    auto* visual = static_cast<CellVisual*>(user);
    // The chip's standing loop does carry this callback, unlike the obstacle's, so it is turned
    // away here.
    if (visual == nullptr || HoldsPose(visual->chipAnimation) || visual->chipAnimation == kStand)
    {
        return;
    }
    visual->PlayAnimation(0.0f, kStand, true);
    // PlayAnimation stores the number only when there is a chip skeleton; this sets it in either
    // case.
    visual->chipAnimation = kStand;
}

void CellVisual::OnObstacleAnimationEnd(Engine::SpineAnimation&, void* user)
{
    auto* visual = static_cast<CellVisual*>(user);
    if (visual != nullptr)
    {
        visual->PlayObstacleAnimation(0.0f, kStand, true);
    }
}
