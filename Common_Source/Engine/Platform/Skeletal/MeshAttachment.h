#pragma once

#include "Engine/Platform/Skeletal/Attachment.h"

#include <cstdint>

namespace Skeletal
{

struct AtlasRegion;

// A textured triangle mesh; a linked mesh shares the geometry of its parent mesh and keeps
// its own region and colour.
class MeshAttachment : public VertexAttachment
{
public:
    explicit MeshAttachment(std::string name)
        : VertexAttachment(AttachmentType::Mesh, std::move(name))
    {
    }

    std::string path;
    Color color;
    const AtlasRegion* region = nullptr;
    // UVs in 0..1 over the original image, then mapped into the page by UpdateUVs.
    std::vector<float> regionUVs;
    std::vector<float> uvs;
    std::vector<uint16_t> triangles;
    int hullLength = 0;
    float width = 0.0f;
    float height = 0.0f;
    const MeshAttachment* parentMesh = nullptr;
    bool inheritDeform = true;

    void SetRegion(const AtlasRegion& atlasRegion);
    void UpdateUVs();
    // Takes over the parent's geometry; the UVs are then remapped into this mesh's region.
    void SetParentMesh(const MeshAttachment& parent);
    bool AppliesDeform(const VertexAttachment* keyed) const override
    {
        return keyed == this || (inheritDeform && parentMesh != nullptr && keyed == parentMesh);
    }
    void* RendererObject() const;
};

} // namespace Skeletal
