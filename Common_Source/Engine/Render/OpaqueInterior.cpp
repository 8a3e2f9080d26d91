/*
 * Reads the alpha of a decoded picture to find rectangles that are opaque or clear, and turns such
 * a rectangle into texture coordinates. ClearMargins walks inwards from each edge, while
 * OpaqueTexels goes down the rows keeping a height per column. Both first hold the part asked for
 * to the picture. SamplesWithin takes a rectangle of texels, such as one from OpaqueTexels, and
 * shrinks it for filtered sampling.
 */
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

namespace
{
// Whether the texels of a part of the picture can be read as 4-byte pixels.
bool ReadablePart(const TextureImage& image, int x0, int y0, int x1, int y1)
{
    // The buffer must hold height full rows, since the loops after this check index it without
    // another test.
    const size_t stride = static_cast<size_t>(image.RowStride());
    return image.format == PixelFormat::Rgba && image.bytesPerPixel == 4 &&
           image.pixels.size() >= stride * static_cast<size_t>(image.height) && x1 > x0 && y1 > y0;
}

uint8_t AlphaAt(const TextureImage& image, int x, int y)
{
    return image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.RowStride()) +
                        static_cast<size_t>(x) * 4 + 3];
}
} // namespace

std::vector<Rect> ClearMargins(const TextureImage& image, int x, int y, int width, int height)
{
    const int x0 = std::clamp(x, 0, image.width);
    const int y0 = std::clamp(y, 0, image.height);
    // The lower bound x0 makes a part outside the picture, or of negative width, empty. With x -5,
    // width 20 and a picture 100 wide, the part becomes 0 to 15.
    const int x1 = std::clamp(x + width, x0, image.width);
    const int y1 = std::clamp(y + height, y0, image.height);
    std::vector<Rect> margins;
    if (!ReadablePart(image, x0, y0, x1, y1))
    {
        return margins;
    }
    const auto clearColumn = [&](int column)
    {
        for (int row = y0; row < y1; ++row)
        {
            if (AlphaAt(image, column, row) != 0)
            {
                return false;
            }
        }
        return true;
    };
    const auto clearRow = [&](int row)
    {
        for (int column = x0; column < x1; ++column)
        {
            if (AlphaAt(image, column, row) != 0)
            {
                return false;
            }
        }
        return true;
    };
    int left = x0;
    while (left < x1 && clearColumn(left))
    {
        ++left;
    }
    if (left == x1)
    {
        // Clear throughout.
        return {{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                 static_cast<float>(y1)}};
    }
    int right = x1;
    while (right > left && clearColumn(right - 1))
    {
        --right;
    }
    int top = y0;
    while (top < y1 && clearRow(top))
    {
        ++top;
    }
    int bottom = y1;
    while (bottom > top && clearRow(bottom - 1))
    {
        --bottom;
    }
    const auto add = [&](int ax, int ay, int bx, int by)
    {
        if (bx > ax && by > ay)
        {
            margins.push_back({static_cast<float>(ax), static_cast<float>(ay),
                               static_cast<float>(bx), static_cast<float>(by)});
        }
    };
    // The side bands take the full height and the top and bottom bands the full width, so they
    // share the corners. In a 10 by 10 part with a clear border of 2, the four add up to 80 texels
    // though only 64 are clear.
    add(x0, y0, left, y1);
    add(right, y0, x1, y1);
    add(x0, y0, x1, top);
    add(x0, bottom, x1, y1);
    return margins;
}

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
    // One column more than the part has, which stays at height 0: it empties the stack at the end
    // of each row, so that runs reaching the right edge are measured too.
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
            // A column leaves the stack once one no taller comes, as its rectangle cannot reach
            // further right. Heights 2, 3, 1 give at the third column 3 high by 1 wide, area 3,
            // then 2 by 2, area 4; the closing 0 gives 1 by 3, area 3, so 4 stays the best.
            while (!stack.empty() && heights[static_cast<size_t>(stack.back())] >= h)
            {
                const int top = heights[static_cast<size_t>(stack.back())];
                stack.pop_back();
                // The column now on top of the stack is lower than the one taken off, so the
                // rectangle starts just right of it.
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

Rect SamplesWithin(const TextureImage& image, const Rect& texels)
{
    if (image.mipmaps > 0 || image.allocatedWidth <= 0 || image.allocatedHeight <= 0)
    {
        return {};
    }
    const float width = static_cast<float>(image.allocatedWidth);
    const float height = static_cast<float>(image.allocatedHeight);
    const Rect samples{(texels.x0 + kSampleMargin) / width, (texels.y0 + kSampleMargin) / height,
                       (texels.x1 - kSampleMargin) / width, (texels.y1 - kSampleMargin) / height};
    // A rectangle of three texels or fewer either way has nothing left after the margin on both
    // sides. Ten texels from 0 in an allocated width of 100 give 0.015 to 0.085.
    if (!(samples.x0 < samples.x1) || !(samples.y0 < samples.y1))
    {
        return {};
    }
    return samples;
}
} // namespace Engine
