#pragma once
// Draws the map's water: the surface in the palette's blue, the sandy sea bed seen through it,
// and the 30 frames of soft moving light over the bed. Every picture tiles, and the frames loop
// without a seam at 20 a second.

#include "ImageEncoders.h"
#include "game/map/MapWater.h"

#include <filesystem>
#include <string>

namespace Content
{

class WaterTextures
{
public:
    static constexpr int kSwarmFrames = MapWater::kSwarmFrames;
    static constexpr int kSurfaceSize = 512;
    static constexpr int kSwarmSize = 128;

    static Picture Surface();
    static Picture Bottom();
    // Frame 0 to 29; frame 30 would equal frame 0.
    static Picture Swarm(int frame);
    // Writes them under dataDir/textures; unchanged files stay untouched.
    static bool Generate(const std::filesystem::path& dataDir, std::string& error);
};

} // namespace Content
