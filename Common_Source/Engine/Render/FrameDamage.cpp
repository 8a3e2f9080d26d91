#include "Engine/Render/FrameDamage.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{

bool SameState(const DrawState& state, DrawPrimitive primitive, const DrawBatcher::Run& run)
{
    return state == run.state && primitive == run.primitive;
}

// A triangle with two corners in one place, or all three on a line, reaches no pixel.
bool Flat(const Vertex& a, const Vertex& b, const Vertex& c)
{
    const double cross = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
    return cross == 0.0;
}

Rect BoxOf(const Vertex& a, const Vertex& b, const Vertex& c)
{
    return {std::fmin(a.x, std::fmin(b.x, c.x)), std::fmin(a.y, std::fmin(b.y, c.y)),
            std::fmax(a.x, std::fmax(b.x, c.x)), std::fmax(a.y, std::fmax(b.y, c.y))};
}

Rect Round(const Rect& a, const Rect& b)
{
    return {std::fmin(a.x0, b.x0), std::fmin(a.y0, b.y0), std::fmax(a.x1, b.x1),
            std::fmax(a.y1, b.y1)};
}

bool SameCorners(const std::vector<Vertex>& a, size_t atA, const std::vector<Vertex>& b, size_t atB,
                 size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        if (!SteadyBackdrop::SameCorner(a[atA + i], b[atB + i]))
        {
            return false;
        }
    }
    return true;
}

// How many corners lie between the first corners of two triangles one after the other: three
// for triangles, one for a strip (whose triangle k has corners k to k + 2).
size_t Step(DrawPrimitive primitive)
{
    return primitive == DrawPrimitive::Triangles ? 3 : 1;
}

// The boxes of the triangles beginning at corners [from, to) that reach a pixel.
void AddTriangles(const std::vector<Vertex>& corners, DrawPrimitive primitive, size_t from,
                  size_t to, std::vector<Rect>& boxes)
{
    const size_t step = Step(primitive);
    for (size_t first = from; first < to && first + 2 < corners.size(); first += step)
    {
        const Vertex& a = corners[first];
        const Vertex& b = corners[first + 1];
        const Vertex& c = corners[first + 2];
        if (!Flat(a, b, c))
        {
            boxes.push_back(BoxOf(a, b, c));
        }
    }
}

// The boxes of the triangles that differ between two lists of corners of one state and
// primitive: triangle by triangle when they are as many, else the triangles between the corners
// both lists begin and end with.
void AddDifferingTriangles(const std::vector<Vertex>& was, const std::vector<Vertex>& is,
                           DrawPrimitive primitive, std::vector<Rect>& boxes)
{
    const size_t step = Step(primitive);
    // A triangle spans three corners.
    const size_t span = 3;
    if (was.size() == is.size())
    {
        for (size_t first = 0; first + 2 < is.size(); first += step)
        {
            if (!SameCorners(was, first, is, first, span))
            {
                AddTriangles(was, primitive, first, first + 1, boxes);
                AddTriangles(is, primitive, first, first + 1, boxes);
            }
        }
        return;
    }
    const size_t shorter = std::min(was.size(), is.size());
    size_t begin = 0;
    while (begin < shorter && SteadyBackdrop::SameCorner(was[begin], is[begin]))
    {
        ++begin;
    }
    size_t end = 0;
    while (end < shorter - begin &&
           SteadyBackdrop::SameCorner(was[was.size() - 1 - end], is[is.size() - 1 - end]))
    {
        ++end;
    }
    // Whole triangles of a list of triangles; for a strip every triangle that holds a corner of
    // the differing middle, the two before its first corner among them.
    if (primitive == DrawPrimitive::Triangles)
    {
        begin = begin / span * span;
        end = end / span * span;
    }
    else
    {
        begin -= std::min<size_t>(begin, 2);
    }
    AddTriangles(was, primitive, begin, was.size() - end, boxes);
    AddTriangles(is, primitive, begin, is.size() - end, boxes);
}

// The run's boxes: every box of its draws where it came, went or changed as a whole.
void AddBoxes(const std::vector<Rect>& runBoxes, std::vector<Rect>& boxes)
{
    boxes.insert(boxes.end(), runBoxes.begin(), runBoxes.end());
}

// The boxes of one run in window pixels, or the box round them all when they are many.
void AddPixels(const std::vector<Rect>& runBoxes, const FrameDamage::Frame& frame,
               std::vector<PixelBox>& pixels)
{
    if (runBoxes.empty())
    {
        return;
    }
    if (runBoxes.size() > FrameDamage::kMostRunBoxes)
    {
        Rect all = runBoxes.front();
        for (const Rect& box : runBoxes)
        {
            all = Round(all, box);
        }
        pixels.push_back(frame.pixelsAround(all));
        return;
    }
    for (const Rect& box : runBoxes)
    {
        pixels.push_back(frame.pixelsAround(box));
    }
}

} // namespace

bool FrameDamage::Followed(const DrawBatcher::Run& run, int program)
{
    return run.primitive != DrawPrimitive::Mesh && run.state.shader == program;
}

void FrameDamage::Differences(const KeptRun& was, const DrawBatcher::Run& is, uint64_t stamp,
                              const Frame& frame, std::vector<PixelBox>& pixels)
{
    std::vector<Rect> boxes;
    if (!Followed(is, frame.program) || was.stamp != stamp)
    {
        AddBoxes(was.boxes, boxes);
        AddBoxes(is.boxes, boxes);
    }
    else
    {
        AddDifferingTriangles(was.vertices, is.vertices, is.primitive, boxes);
    }
    AddPixels(boxes, frame, pixels);
}

void FrameDamage::Keep(const Frame& frame)
{
    kept_.resize(frame.runs.size());
    for (size_t i = 0; i < frame.runs.size(); ++i)
    {
        const DrawBatcher::Run& run = frame.runs[i];
        KeptRun& kept = kept_[i];
        kept.state = run.state;
        kept.primitive = run.primitive;
        kept.vertices.assign(run.vertices.begin(), run.vertices.end());
        kept.boxes.assign(run.boxes.begin(), run.boxes.end());
        kept.stamp = frame.textureStamp ? frame.textureStamp(run.state.texture) : 0;
    }
    setting_ = frame.setting;
    known_ = true;
}

FrameDamage::Damage FrameDamage::Compare(const Frame& frame)
{
    Damage damage;
    if (!known_ || !(frame.setting == setting_) || !frame.pixelsAround)
    {
        Keep(frame);
        return damage;
    }
    const std::span<const DrawBatcher::Run> runs = frame.runs;
    const auto stampOf = [&](const DrawBatcher::Run& run)
    { return frame.textureStamp ? frame.textureStamp(run.state.texture) : 0; };
    std::vector<PixelBox> pixels;
    // What came or went: every box of its draws.
    const auto came = [&](const DrawBatcher::Run& run) { AddPixels(run.boxes, frame, pixels); };
    const auto went = [&](const KeptRun& run) { AddPixels(run.boxes, frame, pixels); };
    size_t i = 0;
    size_t j = 0;
    while (i < kept_.size() || j < runs.size())
    {
        if (i < kept_.size() && j < runs.size() &&
            SameState(kept_[i].state, kept_[i].primitive, runs[j]))
        {
            Differences(kept_[i], runs[j], stampOf(runs[j]), frame, pixels);
            ++i;
            ++j;
            continue;
        }
        // The nearest run of the same state ahead in either frame: what lies before it came or
        // went.
        size_t ahead = 1;
        for (; ahead <= kLookAhead; ++ahead)
        {
            if (j < runs.size() && i + ahead < kept_.size() &&
                SameState(kept_[i + ahead].state, kept_[i + ahead].primitive, runs[j]))
            {
                for (size_t k = i; k < i + ahead; ++k)
                {
                    went(kept_[k]);
                }
                i += ahead;
                break;
            }
            if (i < kept_.size() && j + ahead < runs.size() &&
                SameState(kept_[i].state, kept_[i].primitive, runs[j + ahead]))
            {
                for (size_t k = j; k < j + ahead; ++k)
                {
                    came(runs[k]);
                }
                j += ahead;
                break;
            }
        }
        if (ahead > kLookAhead)
        {
            if (i < kept_.size())
            {
                went(kept_[i++]);
            }
            if (j < runs.size())
            {
                came(runs[j++]);
            }
        }
    }
    Keep(frame);
    damage.whole = false;
    damage.boxes = Joined(std::move(pixels), kMostBoxes);
    return damage;
}

} // namespace Engine
