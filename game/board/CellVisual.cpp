#include "game/board/CellVisual.h"

void CellVisual::Init()
{
    *this = CellVisual{};
}

void CellVisual::Release()
{
    chipSkeleton = nullptr;
    overlaySkeleton = nullptr;
    tileSkeleton = nullptr;
    obstacleSkeleton = nullptr;
    effectSkeleton = nullptr;
}

void CellVisual::Rebuild()
{
    chipAnimation = 0;
}

void CellVisual::RebuildObstacle()
{
    obstacleAnimation = 0;
}

void CellVisual::RebuildTileLayer()
{
}

void CellVisual::PlayAnimation(float, int32_t animation, bool)
{
    chipAnimation = animation;
}

void CellVisual::PlayObstacleAnimation(float, int32_t animation, bool)
{
    obstacleAnimation = animation;
}

void CellVisual::SetEffect()
{
}
