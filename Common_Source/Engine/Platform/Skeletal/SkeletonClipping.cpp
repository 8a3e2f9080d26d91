/*
 * Cuts triangles down to the area of a clipping polygon and produces new vertices, UVs and
 * indices. ClipStart brings the polygon into world space, makes it counter-clockwise and stores it
 * as convex parts. ClipTriangles then clips each input triangle against those parts, passing whole
 * triangles to AddTriangle and cut ones to AddClipped. The output buffers are shared by successive
 * calls, so results must be read before the next ClipTriangles or before the clip ends.
 */
#include "Engine/Platform/Skeletal/SkeletonClipping.h"

#include "Engine/Platform/Skeletal/Attachment.h"
#include "Engine/Platform/Skeletal/Slot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Skeletal
{
namespace
{

using Point = SkeletonClipping::Point;

// Twice the signed area of triangle abc: positive when c lies left of the line from a to b, zero
// when the three are in line. For (0,0), (1,0), (0,1) it gives 1, the counter-clockwise case.
float Cross(const Point& a, const Point& b, const Point& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Shoelace sum over all edges, the modulo closing the last one back to the first point. Positive
// means counter-clockwise; an empty polygon gives 0.
float SignedArea(const std::vector<Point>& polygon)
{
    float area = 0.0f;
    for (size_t i = 0, n = polygon.size(); i < n; ++i)
    {
        const Point& p = polygon[i];
        const Point& q = polygon[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    return area * 0.5f;
}

// Expects counter-clockwise order, where a negative turn marks a reflex corner. Points in line
// give zero and are accepted.
bool IsConvex(const std::vector<Point>& polygon)
{
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i)
    {
        if (Cross(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]) < 0.0f)
        {
            return false;
        }
    }
    return true;
}

bool InsideTriangle(const Point& p, const Point& a, const Point& b, const Point& c)
{
    // Points on an edge count as inside, so a vertex that merely touches a candidate ear also
    // blocks it.
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Ear clipping of a counter-clockwise polygon.
std::vector<std::vector<Point>> Triangulate(std::vector<Point> polygon)
{
    std::vector<std::vector<Point>> triangles;
    // Every pass removes exactly one vertex, so the loop ends, and n vertices yield at most n - 2
    // triangles.
    while (polygon.size() > 3)
    {
        const size_t n = polygon.size();
        size_t ear = 0;
        bool found = false;
        for (size_t i = 0; i < n && !found; ++i)
        {
            const Point& a = polygon[(i + n - 1) % n];
            const Point& b = polygon[i];
            const Point& c = polygon[(i + 1) % n];
            // A reflex or straight corner cannot be an ear: its triangle would lie outside the
            // polygon or have no area.
            if (Cross(a, b, c) <= 0.0f)
            {
                continue;
            }
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j)
            {
                if (j != i && j != (i + n - 1) % n && j != (i + 1) % n &&
                    InsideTriangle(polygon[j], a, b, c))
                {
                    empty = false;
                }
            }
            if (empty)
            {
                ear = i;
                found = true;
            }
        }
        // A self-touching polygon may have no clean ear: cut the first corner anyway.
        const Point& a = polygon[(ear + n - 1) % n];
        const Point& c = polygon[(ear + 1) % n];
        // A corner without positive area is still removed below, but adds no triangle, so each
        // part stays counter-clockwise as ClipConvex requires.
        if (Cross(a, polygon[ear], c) > 0.0f)
        {
            triangles.push_back({a, polygon[ear], c});
        }
        polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    if (polygon.size() == 3 && Cross(polygon[0], polygon[1], polygon[2]) > 0.0f)
    {
        triangles.push_back(std::move(polygon));
    }
    return triangles;
}

// Sutherland-Hodgman against a convex counter-clockwise polygon; answers whether any
// part of the subject lay outside.
bool ClipConvex(const std::vector<Point>& clip, std::vector<Point>& subject,
                std::vector<Point>& scratch)
{
    bool clipped = false;
    // Each edge trims what the previous edges left over, and the loop stops early once nothing
    // remains.
    for (size_t e = 0, n = clip.size(); e < n && !subject.empty(); ++e)
    {
        const Point& a = clip[e];
        const Point& b = clip[(e + 1) % n];
        scratch.clear();
        for (size_t i = 0, m = subject.size(); i < m; ++i)
        {
            const Point& p = subject[i];
            const Point& q = subject[(i + 1) % m];
            const float sideP = Cross(a, b, p);
            const float sideQ = Cross(a, b, q);
            // A point exactly on the edge counts as inside, so a triangle that only touches the
            // border is not reported as clipped.
            if (sideP >= 0.0f)
            {
                scratch.push_back(p);
            }
            else
            {
                clipped = true;
            }
            if ((sideP >= 0.0f) != (sideQ >= 0.0f))
            {
                // The signed distances give the crossing point: with sideP = 3 and sideQ = -1, t =
                // 3 / 4, three quarters of the way from p to q. The sides differ in sign here, so
                // the divisor cannot be zero.
                const float t = sideP / (sideP - sideQ);
                scratch.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
            }
        }
        // The trimmed polygon becomes the input for the next edge, and the old storage is reused
        // as scratch.
        subject.swap(scratch);
    }
    return clipped;
}

} // namespace

void SkeletonClipping::ClipStart(const Slot& slot, const ClippingAttachment& clip)
{
    if (clip_ != nullptr)
    {
        return;
    }
    // Set before the polygon is checked. A polygon with fewer than three points therefore still
    // counts as an active clip, but one without parts, and ClipTriangles then outputs nothing.
    clip_ = &clip;
    const int length = clip.worldVerticesLength;
    polygonVertices_.resize(static_cast<size_t>(length));
    clip.ComputeWorldVertices(slot, 0, length, polygonVertices_.data(), 0, 2);
    std::vector<Point> polygon;
    for (int i = 0; i + 1 < length; i += 2)
    {
        polygon.push_back({polygonVertices_[static_cast<size_t>(i)],
                           polygonVertices_[static_cast<size_t>(i) + 1]});
    }
    parts_.clear();
    if (polygon.size() < 3)
    {
        return;
    }
    // The convexity test, the ear cutting and the clipping all take the left side of an edge as
    // inside, so clockwise input is reversed first.
    if (SignedArea(polygon) < 0.0f)
    {
        std::reverse(polygon.begin(), polygon.end());
    }
    if (IsConvex(polygon))
    {
        parts_.push_back(std::move(polygon));
    }
    else
    {
        parts_ = Triangulate(std::move(polygon));
    }
}

void SkeletonClipping::ClipEnd(const Slot& slot)
{
    // Compares slot data by address, since the attachment names its end slot in the shared data
    // and not in a particular skeleton.
    if (clip_ != nullptr && clip_->endSlot == slot.data)
    {
        ClipEnd();
    }
}

void SkeletonClipping::ClipEnd()
{
    // Also empties the clipped output, so callers have to copy it before ending the clip.
    clip_ = nullptr;
    parts_.clear();
    clippedVertices_.clear();
    clippedUVs_.clear();
    clippedTriangles_.clear();
}

void SkeletonClipping::ClipTriangles(const float* vertices, const uint16_t* triangles,
                                     size_t indexCount, const float* uvs)
{
    clippedVertices_.clear();
    clippedUVs_.clear();
    clippedTriangles_.clear();
    for (size_t i = 0; i + 2 < indexCount; i += 3)
    {
        Point corners[3];
        Point cornerUVs[3];
        for (size_t k = 0; k < 3; ++k)
        {
            const size_t v = static_cast<size_t>(triangles[i + k]) * 2;
            corners[k] = {vertices[v], vertices[v + 1]};
            cornerUVs[k] = {uvs[v], uvs[v + 1]};
        }
        // Triangles without area are dropped, because AddClipped divides by this same value.
        if (std::fabs(Cross(corners[0], corners[1], corners[2])) <=
            std::numeric_limits<float>::min())
        {
            continue;
        }
        for (const std::vector<Point>& part : parts_)
        {
            // ClipConvex changes its subject in place, so every part starts again from the full
            // triangle.
            scratchIn_.assign(std::begin(corners), std::end(corners));
            if (!ClipConvex(part, scratchIn_, scratchOut_))
            {
                AddTriangle(corners, cornerUVs);
                // Wholly inside one part: the other parts cannot hold any of it.
                break;
            }
            // The parts do not replace one another: a triangle crossing several contributes a
            // piece for each. A part it misses leaves an empty polygon, which AddClipped ignores.
            AddClipped(scratchIn_, corners, cornerUVs);
        }
    }
}

void SkeletonClipping::AddTriangle(const Point (&corners)[3], const Point (&cornerUVs)[3])
{
    const size_t base = clippedVertices_.size() / 2;
    // Indices are 16 bits wide. A base of 65533 still fits, its last index being 65535; beyond
    // that the triangle is left out.
    if (base + 3 > 65536)
    {
        return;
    }
    for (size_t k = 0; k < 3; ++k)
    {
        clippedVertices_.insert(clippedVertices_.end(), {corners[k].x, corners[k].y});
        clippedUVs_.insert(clippedUVs_.end(), {cornerUVs[k].x, cornerUVs[k].y});
        clippedTriangles_.push_back(static_cast<uint16_t>(base + k));
    }
}

// Fans the clipped polygon into triangles, with UVs interpolated over the original one.
void SkeletonClipping::AddClipped(const std::vector<Point>& polygon, const Point (&corners)[3],
                                  const Point (&cornerUVs)[3])
{
    const size_t base = clippedVertices_.size() / 2;
    if (polygon.size() < 3 || base + polygon.size() > 65536)
    {
        return;
    }
    // The area keeps its sign, so the weights come out the same for clockwise and
    // counter-clockwise triangles.
    const float area = Cross(corners[0], corners[1], corners[2]);
    for (const Point& p : polygon)
    {
        // Barycentric weights of p: the areas of the opposite sub-triangles.
        const float w0 = Cross(corners[1], corners[2], p) / area;
        const float w1 = Cross(corners[2], corners[0], p) / area;
        const float w2 = 1.0f - w0 - w1;
        clippedVertices_.insert(clippedVertices_.end(), {p.x, p.y});
        clippedUVs_.insert(clippedUVs_.end(),
                           {cornerUVs[0].x * w0 + cornerUVs[1].x * w1 + cornerUVs[2].x * w2,
                            cornerUVs[0].y * w0 + cornerUVs[1].y * w1 + cornerUVs[2].y * w2});
    }
    // A fan from the first vertex is enough because a triangle cut by a convex part stays convex.
    // Five points give (0,1,2), (0,2,3) and (0,3,4).
    for (size_t k = 1; k + 1 < polygon.size(); ++k)
    {
        clippedTriangles_.push_back(static_cast<uint16_t>(base));
        clippedTriangles_.push_back(static_cast<uint16_t>(base + k));
        clippedTriangles_.push_back(static_cast<uint16_t>(base + k + 1));
    }
}

} // namespace Skeletal
