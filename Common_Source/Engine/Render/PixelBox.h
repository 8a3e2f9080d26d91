#pragma once
// A box of whole window pixels (x from the left, y from the bottom, as GL counts them; x1 and y1
// outside), and what is left of one once others are taken out of it.

#include <span>
#include <vector>

namespace Engine
{
struct PixelBox
{
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelBox&) const = default;
};

// The boxes that together cover the pixels of the area outside every one of the covered boxes,
// each pixel once: bands from the bottom up, each cut where covered boxes start and end.
std::vector<PixelBox> Uncovered(const PixelBox& area, std::span<const PixelBox> covered);
} // namespace Engine
