#pragma once

#include "game/values/BonusKind.h"

#include <cstdint>
#include <string>

namespace Engine
{
class SpineAnimation;
}

// The skeletal animations that draw one board cell. It keeps what it was built for, so the
// cell rebuilds only what changed. Skeletons come from the animation cache and go back to it
// when released; none is owned here.
class CellVisual
{
public:
    void Init();
    void Release();
    void Rebuild();
    // The chip skeleton is the one the type and bonus name now. A chip's name passes through
    // the level's colour permutation, which the level start shuffles after the cells are read.
    bool ShowsCurrentLook() const;
    void RebuildObstacle();
    void RebuildTileLayer();
    // Animation numbers index the chip (or obstacle) animation names; ms above 0 stretches a
    // one-shot animation to that length.
    void PlayAnimation(float ms, int32_t animation, bool loop);
    void PlayObstacleAnimation(float ms, int32_t animation, bool loop);
    // The drop exit marker.
    void SetEffect();
    // Starts a stopped overlay loop somewhere in its first tenth, so overlays do not pulse in step.
    void RandomizeOverlayPhase();
    static void OnAnimationEnd(Engine::SpineAnimation& animation, void* visual);
    static void OnObstacleAnimationEnd(Engine::SpineAnimation& animation, void* visual);

    int32_t type = 0;
    BonusKind bonusKind = BonusKind::None;
    float scale = 1.0f;
    int32_t chipAnimation = 0;
    Engine::SpineAnimation* chipSkeleton = nullptr;
    Engine::SpineAnimation* overlaySkeleton = nullptr;
    int32_t tileLayers = 0;
    int32_t tileState = 0;
    Engine::SpineAnimation* tileSkeleton = nullptr;
    int32_t tileVariant = 0;
    std::string obstacleName;
    int32_t obstacleCount = 0;
    int32_t obstacleAnimation = 0;
    Engine::SpineAnimation* obstacleSkeleton = nullptr;
    Engine::SpineAnimation* effectSkeleton = nullptr;
    // The chip skeleton's name as last built (empty for none).
    std::string chipName;
};
