/*
 * Turns an atlas region plus the attachment's own placement into a textured quad. SetRegion stores
 * the region and its texture coordinates, then calls UpdateOffset, which works out the four
 * corners relative to the bone. ComputeWorldVertices then needs only those cached corners and the
 * bone's matrix. After a change to size, scale, rotation or position, UpdateOffset must run again
 * before the change shows in the world vertices.
 */
#include "Engine/Platform/Skeletal/RegionAttachment.h"

#include "Engine/Platform/Skeletal/Atlas.h"
#include "Engine/Platform/Skeletal/Bone.h"
#include "Engine/Platform/Skeletal/MathUtil.h"

namespace Skeletal
{
namespace
{

// Each value is the index of the corner's x in an array of eight floats, with y in the next
// element, hence the steps of two.
enum Corner
{
    kBottomLeft = 0,
    kUpperLeft = 2,
    kUpperRight = 4,
    kBottomRight = 6
};

void SetCorner(std::array<float, 8>& values, Corner corner, float x, float y)
{
    values[corner] = x;
    values[corner + 1] = y;
}

} // namespace

void RegionAttachment::SetRegion(const AtlasRegion& atlasRegion)
{
    // Only the address is kept, so the atlas region must outlive its use here by UpdateOffset and
    // RendererObject.
    region = &atlasRegion;
    const float u = atlasRegion.u;
    const float v = atlasRegion.v;
    const float u2 = atlasRegion.u2;
    const float v2 = atlasRegion.v2;
    if (atlasRegion.rotate)
    {
        // The image lies turned counter-clockwise: its top edge runs up the page's left side.
        SetCorner(uvs_, kBottomLeft, u2, v2);
        SetCorner(uvs_, kUpperLeft, u, v2);
        SetCorner(uvs_, kUpperRight, u, v);
        SetCorner(uvs_, kBottomRight, u2, v);
    }
    else
    {
        SetCorner(uvs_, kBottomLeft, u, v2);
        SetCorner(uvs_, kUpperLeft, u, v);
        SetCorner(uvs_, kUpperRight, u2, v);
        SetCorner(uvs_, kBottomRight, u2, v2);
    }
    UpdateOffset();
}

void RegionAttachment::UpdateOffset()
{
    // Without a region the quad spans the whole attachment size.
    float regionWidth = width;
    float regionHeight = height;
    float originalWidth = width;
    float originalHeight = height;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    // The check on the original size also keeps the divisions below from dividing by a region size
    // of zero.
    if (region != nullptr && region->originalWidth > 0 && region->originalHeight > 0)
    {
        regionWidth = static_cast<float>(region->width);
        regionHeight = static_cast<float>(region->height);
        originalWidth = static_cast<float>(region->originalWidth);
        originalHeight = static_cast<float>(region->originalHeight);
        offsetX = static_cast<float>(region->offsetX);
        offsetY = static_cast<float>(region->offsetY);
    }
    // Maps region pixels to attachment units. With width 64, original width 32 and scaleX 1 this
    // is 2, so a region 20 wide at offsetX 4 runs from left = -32 + 8 = -24 to right = -24 + 40 =
    // 16.
    const float regionScaleX = width / originalWidth * scaleX;
    const float regionScaleY = height / originalHeight * scaleY;
    const float left = -width / 2.0f * scaleX + offsetX * regionScaleX;
    const float bottom = -height / 2.0f * scaleY + offsetY * regionScaleY;
    const float right = left + regionWidth * regionScaleX;
    const float top = bottom + regionHeight * regionScaleY;
    const float cosine = CosDeg(rotation);
    const float sine = SinDeg(rotation);
    auto place = [&](Corner corner, float localX, float localY)
    {
        // Rotates about the attachment's origin first and adds x and y afterwards, so the position
        // itself is not turned by the rotation.
        SetCorner(offsets_, corner, localX * cosine - localY * sine + x,
                  localX * sine + localY * cosine + y);
    };
    place(kBottomLeft, left, bottom);
    place(kUpperLeft, left, top);
    place(kUpperRight, right, top);
    place(kBottomRight, right, bottom);
}

void RegionAttachment::ComputeWorldVertices(const Bone& bone, float* out, int offset,
                                            int stride) const
{
    for (int corner = 0; corner < 4; ++corner)
    {
        const float ox = offsets_[static_cast<size_t>(corner) * 2];
        const float oy = offsets_[static_cast<size_t>(corner) * 2 + 1];
        // Both offset and stride count floats, not vertices: with offset 0 and stride 5 the
        // corners land at 0, 5, 10 and 15, and the floats between are left untouched.
        const int w = offset + corner * stride;
        out[w] = ox * bone.a + oy * bone.b + bone.worldX;
        out[w + 1] = ox * bone.c + oy * bone.d + bone.worldY;
    }
}

void* RegionAttachment::RendererObject() const
{
    return region != nullptr && region->page != nullptr ? region->page->rendererObject : nullptr;
}

} // namespace Skeletal
