/*
 * Turns skeleton attachments into screen-space triangle vertices. Regions and meshes first compute
 * world positions, then pass through AddClipped, which cuts them while a clip is active, and end
 * in AddTriangles, which expands the indices into the shared Vertices list. AddRegionQuad takes a
 * separate path: it transforms the stored offsets itself, ignores clipping and writes to the
 * caller's list.
 */
#include "Engine/Animation/SpineBatch.h"

#include "Engine/Platform/Skeletal/Bone.h"
#include "Engine/Platform/Skeletal/MeshAttachment.h"
#include "Engine/Platform/Skeletal/RegionAttachment.h"
#include "Engine/Platform/Skeletal/SkeletonClipping.h"
#include "Engine/Platform/Skeletal/Slot.h"

#include <algorithm>

namespace Engine
{
namespace
{

// Both triangles share the diagonal from corner 0 to corner 2.
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0};

// Scratch for mesh world vertices, sized per mesh and kept across calls.
std::vector<float>& MeshScratch()
{
    // One buffer serves every mesh, so its contents hold only until the next AddMesh call.
    static std::vector<float> scratch;
    return scratch;
}

Vertex MakeVertex(float x, float y, float z, const uint8_t color[4], float u, float v)
{
    Vertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    std::copy(color, color + 4, vertex.color);
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

} // namespace

std::vector<Vertex> SpineBatch::Vertices;
Texture* SpineBatch::Page = nullptr;

void SpineBatch::AddTriangles(const Point& position, const uint8_t color[4],
                              const uint16_t* indices, const float* positions, const float* uvs,
                              size_t indexCount)
{
    for (size_t i = 0; i < indexCount; ++i)
    {
        // Positions and UVs are packed in pairs: index 3 reads floats 6 and 7. With position.y at
        // 100, a skeleton y of 30 lands at 70.
        const size_t at = static_cast<size_t>(indices[i]) * 2;
        Vertices.push_back(MakeVertex(position.x + positions[at], position.y - positions[at + 1],
                                      kDepth, color, uvs[at], uvs[at + 1]));
    }
}

void SpineBatch::AddClipped(const Point& position, const uint8_t color[4], const uint16_t* indices,
                            const float* positions, const float* uvs, size_t indexCount,
                            Skeletal::SkeletonClipping& clipper)
{
    if (!clipper.IsClipping())
    {
        AddTriangles(position, color, indices, positions, uvs, indexCount);
        return;
    }
    clipper.ClipTriangles(positions, indices, indexCount, uvs);
    // Clipping produces its own vertices and UVs, so the indices and their count must come from
    // the clipper too; the original indices do not fit these arrays.
    AddTriangles(position, color, clipper.ClippedTriangles().data(),
                 clipper.ClippedVertices().data(), clipper.ClippedUVs().data(),
                 clipper.ClippedTriangles().size());
}

void SpineBatch::AddRegion(const Point& position, const uint8_t color[4],
                           const Skeletal::Slot& slot, const Skeletal::RegionAttachment& region,
                           Skeletal::SkeletonClipping& clipper)
{
    float corners[8];
    region.ComputeWorldVertices(*slot.bone, corners);
    AddClipped(position, color, kQuadIndices, corners, region.UVs().data(), 6, clipper);
}

void SpineBatch::AddMesh(const Point& position, const uint8_t color[4], const Skeletal::Slot& slot,
                         const Skeletal::MeshAttachment& mesh, Skeletal::SkeletonClipping& clipper)
{
    std::vector<float>& world = MeshScratch();
    // A negative length would turn into a huge size_t, hence the floor of 0. The resize must come
    // first, since ComputeWorldVertices gets only a bare pointer.
    world.resize(static_cast<size_t>(std::max(mesh.worldVerticesLength, 0)));
    mesh.ComputeWorldVertices(slot, world.data());
    AddClipped(position, color, mesh.triangles.data(), world.data(), mesh.uvs.data(),
               mesh.triangles.size(), clipper);
}

void SpineBatch::AddRegionQuad(std::vector<Vertex>& out, const Skeletal::Slot& slot, float x,
                               float y, const Skeletal::RegionAttachment& region,
                               const uint8_t color[4])
{
    // Offsets are stored bottom-left, upper-left, upper-right, bottom-right.
    constexpr int kCorners[6] = {0, 1, 2, 2, 3, 0};
    // Listed in the same corner order as the offsets, with v = 1 at the bottom.
    constexpr float kUVs[4][2] = {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    const Skeletal::Bone& bone = *slot.bone;
    const auto& offsets = region.Offsets();
    for (int corner : kCorners)
    {
        const float ox = offsets[static_cast<size_t>(corner) * 2];
        const float oy = offsets[static_cast<size_t>(corner) * 2 + 1];
        // The bone's matrix and translation give skeleton coordinates, and the whole y is then
        // subtracted. With a = d = 1, b = c = 0, world position (10, 20) and offset (5, 5), a call
        // at (100, 100) gives (115, 75).
        out.push_back(MakeVertex(x + bone.a * ox + bone.b * oy + bone.worldX,
                                 y - (bone.c * ox + bone.d * oy + bone.worldY), 0.0f, color,
                                 kUVs[corner][0], kUVs[corner][1]));
    }
}

} // namespace Engine
