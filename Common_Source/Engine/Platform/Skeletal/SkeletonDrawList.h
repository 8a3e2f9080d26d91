#pragma once

#include "Engine/Platform/Skeletal/Color.h"
#include "Engine/Platform/Skeletal/SkeletonClipping.h"
#include "Engine/Platform/Skeletal/SkeletonData.h"

#include <cstdint>
#include <vector>

namespace Skeletal
{

class Attachment;
class Skeleton;
class Slot;

// One attachment ready to draw: its vertices are Positions/UVs from firstVertex on, its
// triangles Indices from firstIndex on (relative to firstVertex).
struct DrawCommand
{
    const Slot* slot = nullptr;
    const Attachment* attachment = nullptr;
    // The page texture the engine stored in the atlas page.
    void* texture = nullptr;
    BlendMode blendMode = BlendMode::Normal;
    // Skeleton colour x slot colour x attachment colour.
    Color color;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// The region and mesh attachments of a posed skeleton in draw order, in world space, with
// clipping applied. Buffers are kept between builds.
class SkeletonDrawList
{
public:
    void Build(const Skeleton& skeleton);

    const std::vector<DrawCommand>& Commands() const { return commands_; }
    const std::vector<float>& Positions() const { return positions_; }
    const std::vector<float>& UVs() const { return uvs_; }
    const std::vector<uint16_t>& Indices() const { return indices_; }

private:
    void Add(const Slot& slot, const Attachment& attachment, void* texture, const Color& color,
             const float* vertices, const float* uvs, size_t vertexCount, const uint16_t* triangles,
             size_t indexCount);

    SkeletonClipping clipper_;
    std::vector<float> world_;
    std::vector<DrawCommand> commands_;
    std::vector<float> positions_;
    std::vector<float> uvs_;
    std::vector<uint16_t> indices_;
};

} // namespace Skeletal
