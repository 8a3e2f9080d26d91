#include "Engine/Render/DrawBatcher.h"

#include <cmath>
#include <limits>

namespace Engine
{
namespace
{

// The box of the corners; a corner that is not a finite number makes it the whole plane.
Rect BoundsOf(const Vertex* vertices, int count)
{
    constexpr float kHuge = std::numeric_limits<float>::max();
    Rect box{kHuge, kHuge, -kHuge, -kHuge};
    for (int i = 0; i < count; ++i)
    {
        const Vertex& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y))
        {
            return {-kHuge, -kHuge, kHuge, kHuge};
        }
        box.x0 = std::fmin(box.x0, v.x);
        box.y0 = std::fmin(box.y0, v.y);
        box.x1 = std::fmax(box.x1, v.x);
        box.y1 = std::fmax(box.y1, v.y);
    }
    return box;
}

// Boxes that only touch do not overlap.
bool Overlap(const Rect& a, const Rect& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool Meets(const DrawBatcher::Run& run, const Rect& box)
{
    for (const Rect& drawn : run.boxes)
    {
        if (Overlap(drawn, box))
        {
            return true;
        }
    }
    return false;
}

Rect Union(const Rect& a, const Rect& b)
{
    return {std::fmin(a.x0, b.x0), std::fmin(a.y0, b.y0), std::fmax(a.x1, b.x1),
            std::fmax(a.y1, b.y1)};
}

} // namespace

DrawBatcher::Run* DrawBatcher::Joinable(const DrawState& state, DrawPrimitive primitive,
                                        const Rect& box, bool mayPass)
{
    const size_t lookBack = mayPass ? kLookBack : 1;
    for (size_t back = 0; back < used_ && back < lookBack; ++back)
    {
        Run& run = runs_[used_ - 1 - back];
        if (run.state == state && run.primitive == primitive)
        {
            return &run;
        }
        // Joining an earlier run would draw the new draw before this one.
        if (Meets(run, box))
        {
            return nullptr;
        }
    }
    return nullptr;
}

void DrawBatcher::Add(const DrawState& state, DrawPrimitive primitive, const Vertex* vertices,
                      int count, bool mayPass)
{
    if (count <= 0)
    {
        return;
    }
    const Rect box = BoundsOf(vertices, count);
    Run* run = Joinable(state, primitive, box, mayPass);
    if (run == nullptr)
    {
        if (used_ == runs_.size())
        {
            runs_.emplace_back();
        }
        run = &runs_[used_++];
        run->state = state;
        run->primitive = primitive;
        run->vertices.clear();
        run->boxes.clear();
    }
    if (run->boxes.size() < kMaxBoxes)
    {
        run->boxes.push_back(box);
    }
    else
    {
        Rect all = box;
        for (const Rect& drawn : run->boxes)
        {
            all = Union(all, drawn);
        }
        run->boxes.assign(1, all);
    }
    std::vector<Vertex>& out = run->vertices;
    if (primitive == DrawPrimitive::Strip && !out.empty())
    {
        // Repeated corners join the strips with triangles of no area; the new strip starts at
        // an even place, so each of its triangles keeps its own corner order.
        out.push_back(out.back());
        out.push_back(vertices[0]);
        if (out.size() % 2 != 0)
        {
            out.push_back(vertices[0]);
        }
    }
    out.insert(out.end(), vertices, vertices + count);
}

void DrawBatcher::Flush(const std::function<void(const Run&)>& draw)
{
    for (size_t i = 0; i < used_; ++i)
    {
        draw(runs_[i]);
    }
    used_ = 0;
}

} // namespace Engine
