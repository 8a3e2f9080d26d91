#pragma once
// A decoded picture laid out for upload: allocatedWidth x allocatedHeight pixels with the image
// in the top-left corner, rows RowStride() bytes apart.

#include "Engine/Image/PixelFormat.h"

#include <cstdint>
#include <vector>

namespace Engine
{
struct TextureImage
{
    int width = 0;
    int height = 0;
    int allocatedWidth = 0;
    int allocatedHeight = 0;
    int bytesPerPixel = 4;
    int format = PixelFormat::Rgba;
    int mipmaps = 0;
    std::vector<uint8_t> pixels;

    // Rows start on 4-byte boundaries, the unpack alignment of the upload; this matters for
    // RGB rows of a width that is not a power of two.
    int RowStride() const { return (allocatedWidth * bytesPerPixel + 3) / 4 * 4; }
};

// Sides above this are never decoded: no driver of ours takes a larger texture, and the buffer
// of a forged header must not exhaust memory.
constexpr int kMaxTextureSide = 16384;

// The size itself with non-power-of-two support; else the smallest of 8, 16, ..., 8192 not
// below it, or 0 above 8192.
int RoundUpPow2(int size, bool npotSupported);

// Fills the sizes for a width x height image, or false when it cannot be a texture.
bool PlanTextureImage(int width, int height, int bytesPerPixel, bool npotSupported,
                      TextureImage& image);
} // namespace Engine
