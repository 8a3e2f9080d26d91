#pragma once
// The one triangle list that every skeleton appends to; a flush draws it with one texture and
// empties it. Skeleton coordinates (y up) become screen coordinates (y down) on the way in.

#include "Engine/Core/Geometry.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Skeletal
{
class MeshAttachment;
class RegionAttachment;
class SkeletonClipping;
class Slot;
} // namespace Skeletal

namespace Engine
{

class SpineBatch
{
public:
    static constexpr float kDepth = 2.0f;

    // One vertex per index: (position x + x, position y - y) of the indexed x, y pair.
    static void AddTriangles(const Point& position, const uint8_t color[4], const uint16_t* indices,
                             const float* positions, const float* uvs, size_t indexCount);
    // The region's world quad, through the clipper while it clips.
    static void AddRegion(const Point& position, const uint8_t color[4], const Skeletal::Slot& slot,
                          const Skeletal::RegionAttachment& region,
                          Skeletal::SkeletonClipping& clipper);
    static void AddMesh(const Point& position, const uint8_t color[4], const Skeletal::Slot& slot,
                        const Skeletal::MeshAttachment& mesh, Skeletal::SkeletonClipping& clipper);
    // Six vertices (two triangles) at depth 0 with the corner UVs of a whole texture.
    static void AddRegionQuad(std::vector<Vertex>& out, const Skeletal::Slot& slot, float x,
                              float y, const Skeletal::RegionAttachment& region,
                              const uint8_t color[4]);

    // Reused between frames: emptied, never freed.
    static std::vector<Vertex> Vertices;
    // The atlas page of the vertices appended in batch mode; none while empty.
    static Texture* Page;

private:
    static void AddClipped(const Point& position, const uint8_t color[4], const uint16_t* indices,
                           const float* positions, const float* uvs, size_t indexCount,
                           Skeletal::SkeletonClipping& clipper);
};

} // namespace Engine
