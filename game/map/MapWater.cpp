#include "game/map/MapWater.h"

int MapWater::SwarmFrame = 0;
float MapWater::SwarmClock = 0.0f;

namespace
{
constexpr float kSwarmFramesPerSecond = 20.0f;
}

void MapWater::LoadTextures()
{
    // Filled by the map water.
}

void MapWater::BindTextures()
{
    // Filled by the map water.
}

void MapWater::ReleaseTextures()
{
    // Filled by the map water.
}

void MapWater::Draw(float, const float*)
{
    // Filled by the map water.
}

void MapWater::AdvanceSwarm(float deltaMs)
{
    SwarmClock += deltaMs / 1000.0f * kSwarmFramesPerSecond;
    if (SwarmClock >= 1.0f)
    {
        SwarmClock = 0.0f;
        SwarmFrame = (SwarmFrame + 1) % kSwarmFrames;
    }
}
