/*
 * Works out what a texture record stands for when drawn: its GL id, its UV window and whether a
 * screen point lands on a pixel that isn't fully clear. A record with an atlas takes the GL id and
 * the hit test from the atlas page and adds only its own UV window. BuildHitMask and HitTest share
 * one mask layout, a bit for two neighbouring pixels, so a change to one needs the same change in
 * the other. The image size must be set before the mask is built.
 */
#include "Engine/Render/Texture.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureAtlas.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
int Texture::ResolvedGLId() const
{
    if (atlas != nullptr)
    {
        return atlas->page != nullptr ? atlas->page->glId : -1;
    }
    return glId;
}

void Texture::UpdateUV()
{
    uvOffsetX = 0.0f;
    uvOffsetY = 0.0f;
    // A failed load leaves sizes of 0; the whole-texture mapping keeps drawing defined.
    if (imageWidth <= 0 || imageHeight <= 0 || allocatedWidth <= 0 || allocatedHeight <= 0)
    {
        uvScaleX = 1.0f;
        uvScaleY = 1.0f;
        return;
    }
    // An image 100 wide in an allocation of 128 gets a scale of 0.78125, so the padding is never
    // sampled as part of the picture.
    uvScaleX = static_cast<float>(imageWidth) / static_cast<float>(allocatedWidth);
    uvScaleY = static_cast<float>(imageHeight) / static_cast<float>(allocatedHeight);
}

void Texture::BuildHitMask(const uint8_t* pixels, int rowStride)
{
    int rowBytes = HitMaskRowBytes();
    hitMask.assign(static_cast<size_t>(rowBytes) * std::max(imageHeight, 0), 0);
    for (int y = 0; y < imageHeight; ++y)
    {
        const uint8_t* row = pixels + static_cast<size_t>(y) * rowStride;
        uint8_t* maskRow = hitMask.data() + static_cast<size_t>(y) * rowBytes;
        for (int x = 0; x < imageWidth; x += 2)
        {
            // An odd width leaves the last pixel paired with itself.
            int second = std::min(x + 1, imageWidth - 1);
            if (row[x * 4 + 3] != 0 || row[second * 4 + 3] != 0)
            {
                // Pixels 18 and 19 form pair 9, which is bit 1 of byte 1 in the row.
                int pair = x / 2;
                maskRow[pair / 8] |= static_cast<uint8_t>(1u << (pair % 8));
            }
        }
    }
}

bool Texture::HitTest(const Rect& screen, const Rect& uv, const Point& point) const
{
    if (atlas != nullptr)
    {
        if (atlas->page == nullptr)
        {
            return true;
        }
        // For a sprite the caller's uv is not used; the sprite's window on the page takes its
        // place.
        Rect pageUV{uvOffsetX, uvOffsetY, uvOffsetX + uvScaleX, uvOffsetY + uvScaleY};
        return atlas->page->HitTest(screen, pageUV, point);
    }
    if (hitMask.empty())
    {
        // Without a mask the whole picture counts as hit, before the point is even compared with
        // the rectangle.
        return true;
    }
    float width = std::fabs(screen.x0 - screen.x1);
    float height = std::fabs(screen.y0 - screen.y1);
    if (width <= 0.0f || height <= 0.0f)
    {
        return false;
    }
    if (point.x < std::min(screen.x0, screen.x1) || point.x > std::max(screen.x0, screen.x1) ||
        point.y < std::min(screen.y0, screen.y1) || point.y > std::max(screen.y0, screen.y1))
    {
        return false;
    }
    // With x0 at 0, a width of 100, uv from 0 to 1 and an image 64 wide, a point at 50 gives
    // column 32.
    int column = static_cast<int>(((uv.x1 - uv.x0) * (point.x - screen.x0) / width + uv.x0) *
                                  static_cast<float>(imageWidth));
    int row = static_cast<int>(((point.y - screen.y0) * (uv.y1 - uv.y0) / height + uv.y0) *
                               static_cast<float>(imageHeight));
    // A point on the right or bottom edge maps one past the last pixel.
    column = std::clamp(column, 0, imageWidth - 1);
    row = std::clamp(row, 0, imageHeight - 1);
    // A mask byte spans 16 pixels, hence column / 16 for the byte and the pair number modulo 8 for
    // the bit.
    uint8_t bits = hitMask[static_cast<size_t>(row) * HitMaskRowBytes() + column / 16];
    return ((bits >> ((column / 2) % 8)) & 1) != 0;
}

int BitsPerPixelOf(PixelFormat format)
{
    switch (format)
    {
    case PixelFormat::Rgba4444:
        return 16;
    case PixelFormat::Pvrtc2:
        return 2;
    case PixelFormat::Pvrtc4:
        return 4;
    case PixelFormat::Alpha:
        return 8;
    default:
        return 32;
    }
}
} // namespace Engine
