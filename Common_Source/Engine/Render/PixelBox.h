#pragma once
// A box of whole window pixels (x from the left, y from the bottom, as GL counts them; x1 and y1
// outside), and what is left of one once others are taken out of it.

#include <cstdint>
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
// Boxes that cover every pixel of the given ones, and share no pixel with one another: those that
// overlap joined into the box round both, then the two whose joined box adds the fewest pixels,
// until at most `most` are left (at least one). Many boxes are first joined two by two in their
// order, which keeps the work small.
std::vector<PixelBox> Joined(std::vector<PixelBox> boxes, size_t most);
// The boxes without their pixels in rows [y0, y1).
std::vector<PixelBox> WithoutRows(const std::vector<PixelBox>& boxes, int y0, int y1);
// Band `band` of `bands` of a window: all its columns, rows [height x band / bands, height x
// (band + 1) / bands).
PixelBox BandOf(int width, int height, int band, int bands);
// The pixels of boxes that share none.
int64_t PixelsOf(std::span<const PixelBox> boxes);
} // namespace Engine
