/*
 * Maps a mesh's texture coordinates from the original image into its atlas region and lets a
 * linked mesh take another's geometry. Both SetRegion and SetParentMesh end in UpdateUVs, so they
 * may be called in either order.
 */
#include "Engine/Platform/Skeletal/MeshAttachment.h"

#include "Engine/Platform/Skeletal/Atlas.h"

namespace Skeletal
{

void MeshAttachment::SetRegion(const AtlasRegion& atlasRegion)
{
    region = &atlasRegion;
    UpdateUVs();
}

void MeshAttachment::UpdateUVs()
{
    uvs.resize(regionUVs.size());
    float u = 0.0f;
    float v = 0.0f;
    float spanU = 1.0f;
    float spanV = 1.0f;
    bool rotate = false;
    if (region != nullptr)
    {
        u = region->u;
        v = region->v;
        spanU = region->u2 - region->u;
        spanV = region->v2 - region->v;
        rotate = region->rotate;
    }
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2)
    {
        if (rotate)
        {
            // A rotated region swaps the axes and runs v backwards: (0.25, 0) lands at u and v +
            // 0.75 * spanV.
            uvs[i] = u + regionUVs[i + 1] * spanU;
            uvs[i + 1] = v + spanV - regionUVs[i] * spanV;
        }
        else
        {
            uvs[i] = u + regionUVs[i] * spanU;
            uvs[i + 1] = v + regionUVs[i + 1] * spanV;
        }
    }
}

void MeshAttachment::SetParentMesh(const MeshAttachment& parent)
{
    parentMesh = &parent;
    // The geometry is copied, so later changes to the parent do not reach this mesh.
    bones = parent.bones;
    vertices = parent.vertices;
    worldVerticesLength = parent.worldVerticesLength;
    regionUVs = parent.regionUVs;
    triangles = parent.triangles;
    hullLength = parent.hullLength;
    UpdateUVs();
}

void* MeshAttachment::RendererObject() const
{
    return region != nullptr && region->page != nullptr ? region->page->rendererObject : nullptr;
}

} // namespace Skeletal
