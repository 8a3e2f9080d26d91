/*
 * Works out which rectangles to darken so that everything on the screen except the clear areas is
 * dimmed. The screen is cut into horizontal bands at the edges of the clear areas, and each band
 * is filled from left to right around them. The results do not overlap, so a translucent colour is
 * not laid twice over one spot.
 */
#include "game/play/TutorialOverlay.h"

#include <algorithm>
#include <utility>

namespace
{

// Rectangles that do not meet give one with swapped edges, which IsEmpty then rejects.
Engine::Rect Clipped(const Engine::Rect& r, const Engine::Rect& to)
{
    return {std::max(r.x0, to.x0), std::max(r.y0, to.y0), std::min(r.x1, to.x1),
            std::min(r.y1, to.y1)};
}

bool IsEmpty(const Engine::Rect& r)
{
    return r.x1 <= r.x0 || r.y1 <= r.y0;
}

} // namespace

std::vector<Engine::Rect> TutorialOverlay::DimRects(const Engine::Rect& screen,
                                                    const std::vector<Engine::Rect>& clear)
{
    std::vector<Engine::Rect> holes;
    for (const Engine::Rect& rect : clear)
    {
        const Engine::Rect inside = Clipped(rect, screen);
        if (!IsEmpty(inside))
        {
            holes.push_back(inside);
        }
    }
    std::vector<float> cuts{screen.y0, screen.y1};
    for (const Engine::Rect& hole : holes)
    {
        cuts.push_back(hole.y0);
        cuts.push_back(hole.y1);
    }
    std::sort(cuts.begin(), cuts.end());
    // Equal edges would make bands without height, so each is kept once.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    std::vector<Engine::Rect> dimmed;
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
    {
        const float top = cuts[i];
        const float bottom = cuts[i + 1];
        // The clear spans of this band, merged, from left to right.
        std::vector<std::pair<float, float>> spans;
        for (const Engine::Rect& hole : holes)
        {
            // Every hole edge is a cut, so a hole either spans the whole band or misses it.
            if (hole.y0 <= top && hole.y1 >= bottom)
            {
                spans.emplace_back(hole.x0, hole.x1);
            }
        }
        std::sort(spans.begin(), spans.end());
        float x = screen.x0;
        for (const auto& [left, right] : spans)
        {
            // On a 100 by 100 screen with a hole from x 20 to 40 and y 30 to 50, the middle band
            // gives 0 to 20 here and 40 to 100 after the loop; with the bands above and below that
            // makes four rectangles.
            if (left > x)
            {
                dimmed.push_back({x, top, left, bottom});
            }
            // A span may end inside an earlier one: after 10 to 60, a span of 20 to 30 must leave
            // x at 60.
            x = std::max(x, right);
        }
        if (x < screen.x1)
        {
            dimmed.push_back({x, top, screen.x1, bottom});
        }
    }
    return dimmed;
}
