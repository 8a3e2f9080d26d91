#include "Engine/Render/PixelBox.h"

#include <algorithm>
#include <utility>

namespace Engine
{
namespace
{
// The rows where some covered box starts or ends, within the area, the area's own included.
std::vector<int> BandEdges(const PixelBox& area, std::span<const PixelBox> covered)
{
    std::vector<int> edges = {area.y0, area.y1};
    for (const PixelBox& box : covered)
    {
        for (const int y : {box.y0, box.y1})
        {
            if (y > area.y0 && y < area.y1)
            {
                edges.push_back(y);
            }
        }
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

// The columns of the area that no covered box spanning the band takes, as runs [from, to).
std::vector<std::pair<int, int>> OpenColumns(const PixelBox& area,
                                             std::span<const PixelBox> covered, int bottom, int top)
{
    std::vector<std::pair<int, int>> taken;
    for (const PixelBox& box : covered)
    {
        if (!box.Empty() && box.y0 <= bottom && box.y1 >= top)
        {
            taken.emplace_back(std::max(box.x0, area.x0), std::min(box.x1, area.x1));
        }
    }
    std::sort(taken.begin(), taken.end());
    std::vector<std::pair<int, int>> open;
    int x = area.x0;
    for (const auto& [from, to] : taken)
    {
        if (from > x)
        {
            open.emplace_back(x, from);
        }
        x = std::max(x, to);
    }
    if (x < area.x1)
    {
        open.emplace_back(x, area.x1);
    }
    return open;
}
} // namespace

std::vector<PixelBox> Uncovered(const PixelBox& area, std::span<const PixelBox> covered)
{
    std::vector<PixelBox> boxes;
    if (area.Empty())
    {
        return boxes;
    }
    const std::vector<int> edges = BandEdges(area, covered);
    // Boxes of the band below, still open upwards.
    std::vector<size_t> below;
    for (size_t band = 0; band + 1 < edges.size(); ++band)
    {
        const int bottom = edges[band];
        const int top = edges[band + 1];
        std::vector<size_t> here;
        for (const auto& columns : OpenColumns(area, covered, bottom, top))
        {
            // Named apart: a lambda may not capture a structured binding before clang 16.
            const int from = columns.first;
            const int to = columns.second;
            // The same columns as a box of the band below: that box grows up.
            const auto same =
                std::find_if(below.begin(), below.end(),
                             [&](size_t i) { return boxes[i].x0 == from && boxes[i].x1 == to; });
            if (same != below.end())
            {
                boxes[*same].y1 = top;
                here.push_back(*same);
            }
            else
            {
                boxes.push_back({from, bottom, to, top});
                here.push_back(boxes.size() - 1);
            }
        }
        below = std::move(here);
    }
    return boxes;
}
} // namespace Engine
