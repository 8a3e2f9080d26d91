#pragma once

#include "Engine/Platform/Skeletal/Attachment.h"

#include <array>

namespace Skeletal
{

class Bone;
struct AtlasRegion;

// A textured quad placed on one bone. Corners are kept in the order bottom-left, upper-left,
// upper-right, bottom-right (x, y pairs), for the offsets, the UVs and the world vertices.
class RegionAttachment : public Attachment
{
public:
    explicit RegionAttachment(std::string name)
        : Attachment(AttachmentType::Region, std::move(name))
    {
    }

    std::string path;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float width = 32.0f;
    float height = 32.0f;
    Color color;
    const AtlasRegion* region = nullptr;

    // Takes the region's UVs and packing offsets, then places the corners.
    void SetRegion(const AtlasRegion& atlasRegion);
    // Recomputes the corner offsets from the placement fields and the region.
    void UpdateOffset();
    void ComputeWorldVertices(const Bone& bone, float* out, int offset = 0, int stride = 2) const;

    const std::array<float, 8>& Offsets() const { return offsets_; }
    const std::array<float, 8>& UVs() const { return uvs_; }
    // The page texture of the region, or null.
    void* RendererObject() const;

private:
    std::array<float, 8> offsets_{};
    std::array<float, 8> uvs_{};
};

} // namespace Skeletal
