/*
 * Collects a frame's draws into runs of equal state while keeping the visible order. Add drops
 * draws that reach no pixel, finds or opens a run, updates the run's areas and boxes, then appends
 * the corners; AddMesh opens a run that blocks passing. The boxes recorded for each run are what
 * later draws are tested against when they look further back. Flush hands the runs over in order
 * and empties the list, keeping its storage for the next frame.
 */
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
    // Starts inside out, so the first finite corner sets all four edges.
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
    // The comparisons are strict: spans 0 to 10 and 10 to 20 share only an edge, and 10 < 10 is
    // false.
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Nothing of it reaches a pixel: its corners lie on one line across or down, or each of its
// triangles has two corners in one place. Both stay so through any matrix.
bool CoversNothing(DrawPrimitive primitive, const Vertex* vertices, int count, const Rect& box)
{
    // With fewer than three corners outside this case, neither loop below runs and the draw also
    // counts as covering nothing.
    if (box.x0 == box.x1 || box.y0 == box.y1)
    {
        return true;
    }
    const auto same = [](const Vertex& a, const Vertex& b) { return a.x == b.x && a.y == b.y; };
    const auto flat = [&](const Vertex& a, const Vertex& b, const Vertex& c)
    { return same(a, b) || same(b, c) || same(a, c); };
    if (primitive == DrawPrimitive::Triangles)
    {
        for (int i = 0; i + 2 < count; i += 3)
        {
            if (!flat(vertices[i], vertices[i + 1], vertices[i + 2]))
            {
                return false;
            }
        }
        return true;
    }
    for (int i = 0; i + 2 < count; ++i)
    {
        if (!flat(vertices[i], vertices[i + 1], vertices[i + 2]))
        {
            return false;
        }
    }
    return true;
}

bool OpaqueCorners(const Vertex* vertices, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (vertices[i].color[3] != 255)
        {
            return false;
        }
    }
    return true;
}

bool Meets(const DrawBatcher::Run& run, const Rect& box)
{
    // Once AddBox has merged a run's boxes this can say yes where no draw lies. That costs a join
    // but never breaks the order.
    for (const Rect& drawn : run.boxes)
    {
        if (Overlap(drawn, box))
        {
            return true;
        }
    }
    return false;
}

bool SameBox(const Rect& a, const Rect& b)
{
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

Rect Union(const Rect& a, const Rect& b)
{
    return {std::fmin(a.x0, b.x0), std::fmin(a.y0, b.y0), std::fmax(a.x1, b.x1),
            std::fmax(a.y1, b.y1)};
}

} // namespace

bool DrawBatcher::Meet(const Run& a, const Run& b)
{
    for (const Rect& box : b.boxes)
    {
        if (Meets(a, box))
        {
            return true;
        }
    }
    return false;
}

// Walks from the newest run backwards. With runs A then B, a new draw of A's state joins A only if
// its box misses every box of B; otherwise it needs a run of its own. A matching run is returned
// without testing its own boxes, since the draw goes after everything in it.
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

// Reuses a slot left from before Clear, so every field has to be reset here; a new field of Run
// needs its reset too. Growing the vector can move the runs, so a reference returned earlier must
// not be held across this call.
DrawBatcher::Run& DrawBatcher::NewRun(const DrawState& state, DrawPrimitive primitive)
{
    if (used_ == runs_.size())
    {
        runs_.emplace_back();
    }
    Run& run = runs_[used_++];
    run.state = state;
    run.primitive = primitive;
    run.vertices.clear();
    run.mesh = MeshDraw{};
    run.boxes.clear();
    run.coverArea = 0.0;
    run.boxArea = 0.0;
    run.opaqueBoxes.clear();
    run.clearBoxes.clear();
    return run;
}

void DrawBatcher::AddMesh(const DrawState& state, const MeshDraw& mesh)
{
    constexpr float kHuge = std::numeric_limits<float>::max();
    Run& run = NewRun(state, DrawPrimitive::Mesh);
    run.mesh = mesh;
    // The whole plane as its box stops later draws from joining a run before the mesh.
    run.boxes.push_back({-kHuge, -kHuge, kHuge, kHuge});
}

void DrawBatcher::Add(const DrawState& state, DrawPrimitive primitive, const Vertex* vertices,
                      int count, const DrawTraits& traits)
{
    if (count <= 0 || primitive == DrawPrimitive::Mesh)
    {
        return;
    }
    const Rect box = BoundsOf(vertices, count);
    if (CoversNothing(primitive, vertices, count, box))
    {
        return;
    }
    Run* run = Joinable(state, primitive, box, traits.mayPass);
    if (run == nullptr)
    {
        run = &NewRun(state, primitive);
    }
    // A 10 by 20 box adds 200 to boxArea and, with opaque corners and an opaque share of 0.5, 100
    // to coverArea. The box of a corner that is not finite overflows to an infinite area and is
    // left out of both sums.
    const double area = static_cast<double>(box.x1 - box.x0) * (box.y1 - box.y0);
    if (std::isfinite(area))
    {
        run->boxArea += area;
        if (OpaqueCorners(vertices, count))
        {
            run->coverArea += area * traits.opaqueShare;
        }
    }
    // Earlier boxes are marked before this draw's own is added, or the draw would count as meeting
    // itself.
    for (Run::OpaqueBox& opaque : run->opaqueBoxes)
    {
        opaque.metLater = opaque.metLater || Overlap(opaque.box, box);
    }
    if (traits.opaqueBox.has_value() && run->opaqueBoxes.size() < kMaxOpaqueBoxes)
    {
        run->opaqueBoxes.push_back({*traits.opaqueBox, false});
    }
    for (Run::ClearBox& clear : run->clearBoxes)
    {
        clear.metOther = clear.metOther || Overlap(clear.box, box);
    }
    // The run's boxes do not yet hold this draw, so Meets sees only earlier ones; adding the
    // draw's boxes first would mark each clear box as met. The count must not exceed the four
    // places of the array.
    for (size_t i = 0; i < traits.clearCount && run->clearBoxes.size() < kMaxOpaqueBoxes; ++i)
    {
        // An earlier draw of the run under it shows through it.
        const Rect& clear = traits.clearBoxes[i];
        run->clearBoxes.push_back({clear, Meets(*run, clear)});
    }
    if (primitive == DrawPrimitive::Triangles)
    {
        AddTriangleBoxes(*run, vertices, count);
    }
    else
    {
        AddBox(*run, box);
    }
    std::vector<Vertex>& out = run->vertices;
    if (primitive == DrawPrimitive::Strip && !out.empty())
    {
        // Repeated corners join the strips with triangles of no area; the new strip starts at
        // an even place, so each of its triangles keeps its own corner order.
        out.push_back(out.back());
        out.push_back(vertices[0]);
        // After 4 corners the two repeats make 6 and the new strip starts at 6; after 5 they make
        // 7, so a third repeat moves the start to 8.
        if (out.size() % 2 != 0)
        {
            out.push_back(vertices[0]);
        }
    }
    // Lists of triangles are joined end to end, so each count must be a multiple of three for the
    // next draw's corners to group correctly.
    out.insert(out.end(), vertices, vertices + count);
}

void DrawBatcher::AddBox(Run& run, const Rect& box)
{
    if (run.boxes.size() < kMaxBoxes)
    {
        run.boxes.push_back(box);
        return;
    }
    // The 65th box folds all of them into one, after which boxes are kept apart again until the
    // limit is next reached.
    Rect all = box;
    for (const Rect& drawn : run.boxes)
    {
        all = Union(all, drawn);
    }
    run.boxes.assign(1, all);
}

void DrawBatcher::AddTriangleBoxes(Run& run, const Vertex* vertices, int count)
{
    // The two triangles of a quad share its box.
    std::optional<Rect> last;
    for (int first = 0; first + 2 < count; first += 3)
    {
        const Rect box = BoundsOf(vertices + first, 3);
        // Only the previous triangle's box is compared, which suffices for a quad: both halves of
        // a 10 by 10 square have the same box, so it is stored once.
        if (!last.has_value() || !SameBox(*last, box))
        {
            AddBox(run, box);
            last = box;
        }
    }
}

void DrawBatcher::Flush(const std::function<void(const Run&)>& draw)
{
    // The callback must not add draws to this batcher: the span points into the run storage, which
    // may move when it grows.
    for (const Run& run : Runs())
    {
        draw(run);
    }
    Clear();
}

} // namespace Engine
