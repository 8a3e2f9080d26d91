#pragma once
// A decoded picture laid out for upload: allocatedWidth x allocatedHeight pixels with the image
// in the top-left corner, rows RowStride() bytes apart.

#include "Engine/Image/PixelFormat.h"

#include <cstddef>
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
    PixelFormat format = PixelFormat::Rgba;
    int mipmaps = 0;
    std::vector<uint8_t> pixels;

    // Rows start on 4-byte boundaries, the unpack alignment of the upload; this matters for
    // RGB rows of a width that is not a power of two.
    int RowStride() const { return (allocatedWidth * bytesPerPixel + 3) / 4 * 4; }
};

// Sides above this are never decoded: the game uses no larger picture, and the buffer of a
// forged header must not exhaust memory.
constexpr int kMaxTextureSide = 4096;
// Pictures from the network (friend pictures) are small; a larger one is refused.
constexpr int kMaxNetworkPictureSide = 512;
// Pictures up to this many pixels are decoded whatever the size of their file...
constexpr int64_t kFreePixels = int64_t{1} << 20;
// ...larger ones only when their file holds at least one byte for this many pixels. The most
// compressible picture the game ships holds one byte for 47 pixels, while a forged header
// declares millions of pixels in a few bytes.
constexpr int64_t kMaxPixelsPerByte = 1024;

// Whether a picture of the declared size may be decoded from a file of that many bytes: both
// sides from 1 to the cap, and not more pixels than the file can plausibly hold. Checked
// before anything is allocated for it.
bool FitsPictureLimits(int64_t width, int64_t height, size_t fileBytes,
                       int maxSide = kMaxTextureSide);

// The size itself with non-power-of-two support; else the smallest of 8, 16, ..., 8192 not
// below it, or 0 above 8192.
int RoundUpPow2(int size, bool npotSupported);

// Fills the sizes for a width x height image, or false when it cannot be a texture.
bool PlanTextureImage(int width, int height, int bytesPerPixel, bool npotSupported,
                      TextureImage& image);
} // namespace Engine
