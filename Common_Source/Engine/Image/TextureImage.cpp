/*
 * Works out how large a texture buffer a picture needs and whether its size is acceptable at all.
 * A decoder first checks the declared size against the file's length, then plans the image, which
 * rounds the sides and allocates zeroed pixels.
 */
#include "Engine/Image/TextureImage.h"

#include <cstddef>

namespace Engine
{
int RoundUpPow2(int size, bool npotSupported)
{
    if (npotSupported)
    {
        return size;
    }
    for (int side = 8; side <= 8192; side *= 2)
    {
        if (side >= size)
        {
            return side;
        }
    }
    return 0;
}

bool FitsPictureLimits(int64_t width, int64_t height, size_t fileBytes, int maxSide)
{
    if (width < 1 || height < 1 || width > maxSide || height > maxSide)
    {
        return false;
    }
    // Both sides are capped by now, so the product cannot overflow. A 2048 x 2048 picture has
    // 4194304 pixels and needs a file of at least 4096 bytes.
    const int64_t pixels = width * height;
    return pixels <= kFreePixels || pixels / kMaxPixelsPerByte <= static_cast<int64_t>(fileBytes);
}

bool PlanTextureImage(int width, int height, int bytesPerPixel, bool npotSupported,
                      TextureImage& image)
{
    image = TextureImage{};
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide)
    {
        return false;
    }
    int allocatedWidth = RoundUpPow2(width, npotSupported);
    int allocatedHeight = RoundUpPow2(height, npotSupported);
    if (allocatedWidth <= 0 || allocatedHeight <= 0)
    {
        return false;
    }
    image.width = width;
    image.height = height;
    image.allocatedWidth = allocatedWidth;
    image.allocatedHeight = allocatedHeight;
    image.bytesPerPixel = bytesPerPixel;
    image.format = bytesPerPixel == 3 ? PixelFormat::Rgb : PixelFormat::Rgba;
    // RowStride() reads allocatedWidth and bytesPerPixel, so both are set first.
    image.pixels.assign(static_cast<size_t>(image.RowStride()) * allocatedHeight, 0);
    return true;
}
} // namespace Engine
