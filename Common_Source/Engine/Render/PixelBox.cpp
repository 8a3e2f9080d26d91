/*
 * Cuts, joins and counts pixel boxes whose x1 and y1 lie just outside them. Uncovered splits an
 * area into bands of rows and gathers the columns left open in each, while WithoutRows cuts rows
 * out of boxes. Joined brings a list down to a number of boxes by growing them, so its result can
 * cover more pixels than it was given but not fewer. PixelsOf adds up box by box, so its sum is
 * the pixels covered only when no two boxes overlap.
 */
#include "Engine/Render/PixelBox.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Engine
{
namespace
{
// The rows where some covered box starts or ends, within the area, the area's own included.
std::vector<int> BandEdges(const PixelBox& area, std::span<const PixelBox> covered)
{
    // Between two neighbouring edges no covered box starts or ends, so each one spans the whole
    // band or misses it. OpenColumns relies on that.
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
        // Keeps the furthest end so far, because a taken run may lie inside an earlier one: after
        // 2 to 8, a run 3 to 5 must not bring x back to 5.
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
        // Indices, not pointers: push_back may move the boxes elsewhere while they are still
        // growing.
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
            // Only a box with exactly the same columns grows. In an area of 10 by 10 with columns
            // 2 to 5 of rows 3 to 6 covered, the middle band gives two boxes and the bands below
            // and above one each, four in all.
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

namespace
{
// Boxes beyond this many are joined two by two before the closest are looked for.
constexpr size_t kMostToSearch = 64;

bool Overlap(const PixelBox& a, const PixelBox& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

PixelBox Round(const PixelBox& a, const PixelBox& b)
{
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

int64_t PixelsOfBox(const PixelBox& box)
{
    return box.Empty() ? 0 : static_cast<int64_t>(box.x1 - box.x0) * (box.y1 - box.y0);
}

// Until no two overlap.
void JoinOverlapping(std::vector<PixelBox>& boxes)
{
    for (bool joined = true; joined;)
    {
        joined = false;
        // Starts over after each join, since the grown box may now reach one that was already
        // passed. Each join takes a box away, so this ends.
        for (size_t i = 0; i < boxes.size() && !joined; ++i)
        {
            for (size_t j = i + 1; j < boxes.size(); ++j)
            {
                if (Overlap(boxes[i], boxes[j]))
                {
                    boxes[i] = Round(boxes[i], boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
}

// The two boxes whose box round both adds the fewest pixels, joined.
void JoinClosest(std::vector<PixelBox>& boxes)
{
    // Needs at least two boxes that share no pixel; then no pair adds a negative number, and -1
    // can stand for none tried yet. Two boxes of 10 by 10, side by side with a gap of 10, add 300
    // - 100 - 100 = 100.
    size_t bestI = 0;
    size_t bestJ = 1;
    int64_t best = -1;
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        for (size_t j = i + 1; j < boxes.size(); ++j)
        {
            const int64_t added = PixelsOfBox(Round(boxes[i], boxes[j])) - PixelsOfBox(boxes[i]) -
                                  PixelsOfBox(boxes[j]);
            if (best < 0 || added < best)
            {
                best = added;
                bestI = i;
                bestJ = j;
            }
        }
    }
    boxes[bestI] = Round(boxes[bestI], boxes[bestJ]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestJ));
}
} // namespace

std::vector<PixelBox> Joined(std::vector<PixelBox> boxes, size_t most)
{
    // With at least one box allowed, JoinClosest is not called on fewer than two.
    most = std::max<size_t>(most, 1);
    // Empty boxes go first, as Round would stretch a join to reach them.
    std::erase_if(boxes, [](const PixelBox& box) { return box.Empty(); });
    // Halves the list until the search over all pairs is short: 130 boxes become 65, then 33, the
    // odd last one carried over as it is.
    while (boxes.size() > kMostToSearch)
    {
        std::vector<PixelBox> pairs;
        for (size_t i = 0; i < boxes.size(); i += 2)
        {
            pairs.push_back(i + 1 < boxes.size() ? Round(boxes[i], boxes[i + 1]) : boxes[i]);
        }
        boxes = std::move(pairs);
    }
    JoinOverlapping(boxes);
    while (boxes.size() > most)
    {
        JoinClosest(boxes);
        JoinOverlapping(boxes);
    }
    return boxes;
}

std::vector<PixelBox> WithoutRows(const std::vector<PixelBox>& boxes, int y0, int y1)
{
    std::vector<PixelBox> left;
    for (const PixelBox& box : boxes)
    {
        // Of a box with rows 0 to 10, taking out 4 to 6 leaves 0 to 4 and 6 to 10; a box wholly
        // inside the rows leaves nothing.
        const PixelBox below{box.x0, box.y0, box.x1, std::min(box.y1, y0)};
        const PixelBox above{box.x0, std::max(box.y0, y1), box.x1, box.y1};
        for (const PixelBox& part : {below, above})
        {
            if (!part.Empty())
            {
                left.push_back(part);
            }
        }
    }
    return left;
}

PixelBox BandOf(int width, int height, int band, int bands)
{
    // Multiplied before divided, so each band starts where the one before ends and the last ends
    // at the height: 10 rows in 4 bands are cut at 0, 2, 5, 7 and 10.
    return {0, height * band / bands, width, height * (band + 1) / bands};
}

int64_t PixelsOf(std::span<const PixelBox> boxes)
{
    int64_t pixels = 0;
    for (const PixelBox& box : boxes)
    {
        pixels += PixelsOfBox(box);
    }
    return pixels;
}
} // namespace Engine
