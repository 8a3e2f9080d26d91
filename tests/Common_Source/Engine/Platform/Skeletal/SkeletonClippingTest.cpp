/*
 * Cuts one quad with several polygons and compares the area that is left, so the result does not
 * depend on how the clipper splits it into triangles. Each polygon goes as JSON text through the
 * loader into a skeleton, whose slot supplies the attachment for ClipStart. ClipTriangles then
 * fills the clipper's output arrays, which have to be read before ClipEnd empties them.
 */
#include "Engine/Platform/Skeletal/SkeletonClipping.h"

#include "Engine/Platform/Skeletal/Skeleton.h"

#include "Common_Source/Engine/Platform/Skeletal/SkeletalTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Skeletal
{
namespace
{

// Sums half the absolute cross product of two edges of each triangle. Taking fabs per triangle
// makes the winding irrelevant, but ground covered twice counts twice, so overlapping output shows
// up as too large an area.
float TriangleArea(const std::vector<float>& v, const std::vector<uint16_t>& triangles)
{
    float area = 0.0f;
    // Written as i + 2 < size() so that an empty list ends the loop at once; size() - 2 would wrap
    // around.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        const size_t a = triangles[i] * 2u;
        const size_t b = triangles[i + 1] * 2u;
        const size_t c = triangles[i + 2] * 2u;
        area += std::fabs((v[b] - v[a]) * (v[c + 1] - v[a + 1]) -
                          (v[b + 1] - v[a + 1]) * (v[c] - v[a])) /
                2.0f;
    }
    return area;
}

struct ClipCase
{
    const char* what;
    const char* polygon; // clipping vertices in the root bone's space
    float area;          // of the 10 x 10 quad inside it
};

TEST(SkeletonClippingTest, ClipsAQuadAgainstThePolygon)
{
    const ClipCase cases[] = {
        {"triangle", "0, 0, 10, 0, 0, 10", 50.0f},
        {"clockwise triangle", "0, 0, 0, 10, 10, 0", 50.0f},
        {"larger square", "-5, -5, 15, -5, 15, 15, -5, 15", 100.0f},
        {"concave L", "0, 0, 10, 0, 10, 5, 5, 5, 5, 10, 0, 10", 75.0f},
        {"outside", "20, 20, 30, 20, 20, 30", 0.0f},
    };
    // A quad with UVs that equal its position / 10.
    const float quad[] = {0, 0, 10, 0, 10, 10, 0, 10};
    const float uvs[] = {0, 0, 1, 0, 1, 1, 0, 1};
    const uint16_t triangles[] = {0, 1, 2, 2, 3, 0};
    for (const ClipCase& item : cases)
    {
        const std::string polygon = item.polygon;
        // A vertex is two numbers, so the commas plus one, halved, give the vertex count: the
        // triangle has 5 commas, 6 numbers and 3 vertices.
        const int count = static_cast<int>(std::count(polygon.begin(), polygon.end(), ',') + 1) / 2;
        const std::string json = R"({ "bones": [ { "name": "root" } ],
            "slots": [ { "name": "clip", "bone": "root", "attachment": "c" } ],
            "skins": { "default": { "clip": { "c": { "type": "clipping", "vertexCount": )" +
                                 std::to_string(count) + R"(, "vertices": [ )" + polygon +
                                 " ] } } } } }";
        const auto data = SkeletalTest::LoadJson(nullptr, json);
        ASSERT_NE(data, nullptr) << item.what;
        Skeleton skeleton(*data);
        const Slot& slot = skeleton.Slots()[0];

        SkeletonClipping clipper;
        clipper.ClipStart(slot, static_cast<const ClippingAttachment&>(*slot.attachment));
        ASSERT_TRUE(clipper.IsClipping());
        clipper.ClipTriangles(quad, triangles, 6, uvs);
        const auto& vertices = clipper.ClippedVertices();
        EXPECT_NEAR(TriangleArea(vertices, clipper.ClippedTriangles()), item.area, 1e-3f)
            << item.what;
        for (size_t i = 0; i < vertices.size(); i += 2)
        {
            // Corners made by the cut need interpolated UVs: a new corner at (5, 5) must carry
            // (0.5, 0.5).
            EXPECT_NEAR(clipper.ClippedUVs()[i], vertices[i] / 10.0f, 1e-5f) << item.what;
            EXPECT_NEAR(clipper.ClippedUVs()[i + 1], vertices[i + 1] / 10.0f, 1e-5f) << item.what;
        }
        // A second clip while one is active is ignored; the end slot (none) never matches.
        clipper.ClipStart(slot, static_cast<const ClippingAttachment&>(*slot.attachment));
        clipper.ClipEnd(slot);
        EXPECT_TRUE(clipper.IsClipping());
        // Without a slot the call ends the clip whatever its end slot is.
        clipper.ClipEnd();
        EXPECT_FALSE(clipper.IsClipping());
        EXPECT_TRUE(clipper.ClippedVertices().empty());
    }
}

} // namespace
} // namespace Skeletal
