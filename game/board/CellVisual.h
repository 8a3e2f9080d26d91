#pragma once

#include <cstdint>
#include <string>

namespace Engine
{
class SpineAnimation;
}

// The skeletal animations that draw one board cell. It keeps what it was built for, so the
// cell rebuilds only what changed. The skeletons come with the board drawing; until then every
// skeleton stays none and playing records only the animation number.
class CellVisual
{
public:
    void Init();
    void Release();
    void Rebuild();
    void RebuildObstacle();
    void RebuildTileLayer();
    void PlayAnimation(float ms, int32_t animation, bool loop);
    void PlayObstacleAnimation(float ms, int32_t animation, bool loop);
    void SetEffect();

    int32_t type = 0;
    int32_t bonusKind = 0;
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
};
