#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Skeletal
{

class ClippingAttachment;
class Slot;

// Clips triangles against the polygon of a clipping attachment. A concave polygon is cut
// into triangles first; each triangle is then clipped against every convex part.
class SkeletonClipping
{
public:
    struct Point
    {
        float x;
        float y;
    };

    // Takes the attachment's polygon in world space; does nothing while a clip is active.
    void ClipStart(const Slot& slot, const ClippingAttachment& clip);
    // Ends the clip when the slot is its end slot.
    void ClipEnd(const Slot& slot);
    void ClipEnd();
    bool IsClipping() const { return clip_ != nullptr; }

    // Replaces the clipped output with the parts of the triangles inside the polygon;
    // vertices and uvs hold x, y pairs, triangles index them.
    void ClipTriangles(const float* vertices, const uint16_t* triangles, size_t indexCount,
                       const float* uvs);

    const std::vector<float>& ClippedVertices() const { return clippedVertices_; }
    const std::vector<float>& ClippedUVs() const { return clippedUVs_; }
    const std::vector<uint16_t>& ClippedTriangles() const { return clippedTriangles_; }
    // The convex parts of the active polygon, counter-clockwise.
    const std::vector<std::vector<Point>>& ConvexParts() const { return parts_; }

private:
    void AddTriangle(const Point (&corners)[3], const Point (&cornerUVs)[3]);
    void AddClipped(const std::vector<Point>& polygon, const Point (&corners)[3],
                    const Point (&cornerUVs)[3]);

    const ClippingAttachment* clip_ = nullptr;
    std::vector<std::vector<Point>> parts_;
    std::vector<float> polygonVertices_;
    std::vector<Point> scratchIn_;
    std::vector<Point> scratchOut_;
    std::vector<float> clippedVertices_;
    std::vector<float> clippedUVs_;
    std::vector<uint16_t> clippedTriangles_;
};

} // namespace Skeletal
