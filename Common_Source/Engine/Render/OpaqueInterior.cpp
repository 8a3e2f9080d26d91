#include "Engine/Render/OpaqueInterior.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine
{
namespace
{
// The texels a linear sample reads lie within half a texel of it; one more keeps the rounding
// of the interpolated coordinate inside.
constexpr float kSampleMargin = 1.5f;
} // namespace

Rect OpaqueTexels(const TextureImage& image, int x, int y, int width, int height)
{
    const int x0 = std::clamp(x, 0, image.width);
    const int y0 = std::clamp(y, 0, image.height);
    const int x1 = std::clamp(x + width, x0, image.width);
    const int y1 = std::clamp(y + height, y0, image.height);
    if (x1 == x0 || y1 == y0)
    {
        return {};
    }
    if (image.format == PixelFormat::Rgb)
    {
        return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                static_cast<float>(y1)};
    }
    const size_t stride = static_cast<size_t>(image.RowStride());
    if (image.format != PixelFormat::Rgba || image.bytesPerPixel != 4 ||
        image.pixels.size() < stride * static_cast<size_t>(image.height))
    {
        return {};
    }
    // Row by row, the run of opaque texels ending in each column; the largest rectangle over
    // those heights, by a stack of rising heights.
    const int columns = x1 - x0;
    std::vector<int> heights(static_cast<size_t>(columns) + 1, 0);
    std::vector<int> stack;
    Rect best;
    long long bestArea = 0;
    for (int row = y0; row < y1; ++row)
    {
        const uint8_t* line = image.pixels.data() + stride * static_cast<size_t>(row);
        for (int c = 0; c < columns; ++c)
        {
            const bool opaque = line[static_cast<size_t>(x0 + c) * 4 + 3] == 255;
            heights[static_cast<size_t>(c)] = opaque ? heights[static_cast<size_t>(c)] + 1 : 0;
        }
        stack.clear();
        for (int c = 0; c <= columns; ++c)
        {
            const int h = heights[static_cast<size_t>(c)];
            while (!stack.empty() && heights[static_cast<size_t>(stack.back())] >= h)
            {
                const int top = heights[static_cast<size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long long area = static_cast<long long>(top) * (c - left);
                if (area > bestArea)
                {
                    bestArea = area;
                    best = {static_cast<float>(x0 + left), static_cast<float>(row + 1 - top),
                            static_cast<float>(x0 + c), static_cast<float>(row + 1)};
                }
            }
            stack.push_back(c);
        }
    }
    return best;
}

Rect OpaqueSamples(const TextureImage& image, const Rect& texels)
{
    if (image.mipmaps > 0 || image.allocatedWidth <= 0 || image.allocatedHeight <= 0)
    {
        return {};
    }
    const float width = static_cast<float>(image.allocatedWidth);
    const float height = static_cast<float>(image.allocatedHeight);
    const Rect samples{(texels.x0 + kSampleMargin) / width, (texels.y0 + kSampleMargin) / height,
                       (texels.x1 - kSampleMargin) / width, (texels.y1 - kSampleMargin) / height};
    if (!(samples.x0 < samples.x1) || !(samples.y0 < samples.y1))
    {
        return {};
    }
    return samples;
}
} // namespace Engine
