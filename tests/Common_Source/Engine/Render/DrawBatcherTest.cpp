// The draws of a frame collected into runs of one state, each run one GL draw, where the design
// sends each primitive at its call: a software renderer keeps up so (a level frame is 25 GL draws
// instead of 82). A draw joins the last run of its state, or an earlier one only when its box
// meets no draw of the runs after that one, over all its quads (a triangle draw keeps a box per
// triangle), so every pixel sees its draws in the order they were made; a draw that reaches no
// pixel is left out; a static mesh (the map's water) is a run of its own that nothing passes;
// outside a frame every draw goes out at once.
#include "Engine/Render/DrawBatcher.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

DrawState StateOf(int texture)
{
    DrawState state;
    state.shader = 0;
    state.texture = texture;
    state.blend = DrawState::Switch::On;
    state.blendSource = BlendFactor::SourceAlpha;
    state.blendDestination = BlendFactor::OneMinusSourceAlpha;
    return state;
}

DrawTraits Traits(bool mayPass)
{
    DrawTraits traits;
    traits.mayPass = mayPass;
    return traits;
}

// Six corners of the box, as two triangles; u tells the draws apart.
std::vector<Vertex> Quad(float x0, float y0, float x1, float y1, float tag)
{
    std::vector<Vertex> corners;
    for (const auto& [x, y] : std::array<std::array<float, 2>, 6>{
             {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y0}, {x1, y1}, {x0, y1}}})
    {
        Vertex v;
        v.x = x;
        v.y = y;
        v.u = tag;
        corners.push_back(v);
    }
    return corners;
}

// The runs as "texture:tags", in drawing order.
std::vector<std::string> Runs(DrawBatcher& batcher)
{
    std::vector<std::string> runs;
    batcher.Flush(
        [&](const DrawBatcher::Run& run)
        {
            std::string text = std::to_string(run.state.texture.value_or(-1)) + ":";
            for (size_t i = 0; i < run.vertices.size(); i += 6)
            {
                text += std::to_string(static_cast<int>(run.vertices[i].u));
            }
            runs.push_back(text);
        });
    return runs;
}

// One draw of one quad, or of several: the box, then the others.
struct Draw
{
    int texture;
    std::array<float, 4> box;
    std::vector<std::array<float, 4>> more = {};
};

// Draws of two pages, in order; the tag of each draw, on each of its quads, is its place in the
// list.
struct OrderCase
{
    const char* what;
    std::vector<Draw> draws;
    bool mayPass;
    std::vector<std::string> runs;
};

void PrintTo(const OrderCase& c, std::ostream* out)
{
    *out << c.what;
}

class DrawBatcherOrderTest : public ::testing::TestWithParam<OrderCase>
{
};

// One GL draw per primitive, sent at its call, is more than a software renderer keeps up with.
// Within a frame the draws are collected into runs of one state, each one GL draw, and a draw joins
// an earlier run only where no pixel sees it out of order, so the pixels are the same. Also held by
// DrawBatcherTest and, on GL, CollectedDrawsGLTest.EveryPixelIsAsWhenEachDrawGoesOutAtOnce.
TEST_P(DrawBatcherOrderTest, DrawsJoinARunOnlyWhereNoPixelSeesThemInAnotherOrder)
{
    DrawBatcher batcher;
    const OrderCase& c = GetParam();
    for (size_t i = 0; i < c.draws.size(); ++i)
    {
        const Draw& d = c.draws[i];
        const float tag = static_cast<float>(i);
        std::vector<Vertex> quads = Quad(d.box[0], d.box[1], d.box[2], d.box[3], tag);
        for (const std::array<float, 4>& box : d.more)
        {
            const std::vector<Vertex> quad = Quad(box[0], box[1], box[2], box[3], tag);
            quads.insert(quads.end(), quad.begin(), quad.end());
        }
        batcher.Add(StateOf(d.texture), DrawPrimitive::Triangles, quads.data(),
                    static_cast<int>(quads.size()), Traits(c.mayPass));
    }
    EXPECT_EQ(Runs(batcher), c.runs) << c.what;
    EXPECT_TRUE(batcher.Empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawBatcherOrderTest,
    ::testing::Values(
        OrderCase{"one page in a row", {{1, {0, 0, 10, 10}}, {1, {0, 0, 10, 10}}}, true, {"1:01"}},
        OrderCase{"apart: the chips of one page go out together",
                  {{1, {0, 0, 10, 10}}, {2, {20, 0, 30, 10}}, {1, {40, 0, 50, 10}}},
                  true,
                  {"1:02", "2:1"}},
        OrderCase{"over the other page's draw: kept after it",
                  {{1, {0, 0, 10, 10}}, {2, {20, 0, 30, 10}}, {1, {25, 5, 35, 15}}},
                  true,
                  {"1:0", "2:1", "1:2"}},
        OrderCase{"boxes that touch share no pixel",
                  {{1, {0, 0, 10, 10}}, {2, {10, 0, 20, 10}}, {1, {20, 0, 30, 10}}},
                  true,
                  {"1:02", "2:1"}},
        OrderCase{"a draw a run took in later blocks as its first one does",
                  {{1, {0, 0, 10, 10}},
                   {2, {100, 0, 110, 10}},
                   {3, {200, 0, 210, 10}},
                   {2, {50, 0, 60, 10}},
                   {1, {55, 5, 65, 15}}},
                  true,
                  {"1:0", "2:13", "3:2", "1:4"}},
        OrderCase{
            "a draw of several quads, one of them over the other page's draw: kept after it",
            {{1, {0, 0, 10, 10}}, {2, {20, 0, 30, 10}}, {1, {40, 0, 50, 10}, {{25, 5, 35, 15}}}},
            true,
            {"1:0", "2:1", "1:22"}},
        OrderCase{
            "a draw of several quads, all apart from the other page's draw: joins",
            {{1, {0, 0, 10, 10}}, {2, {20, 0, 30, 10}}, {1, {40, 0, 50, 10}, {{60, 0, 70, 10}}}},
            true,
            {"1:022", "2:1"}},
        OrderCase{
            "a later draw over a run's second quad: kept after that run",
            {{2, {100, 0, 110, 10}}, {1, {0, 0, 10, 10}, {{40, 0, 50, 10}}}, {2, {45, 5, 55, 15}}},
            true,
            {"2:0", "1:11", "2:2"}},
        OrderCase{"matrices that turn: only the last run is joined",
                  {{1, {0, 0, 10, 10}}, {2, {20, 0, 30, 10}}, {1, {40, 0, 50, 10}}},
                  false,
                  {"1:0", "2:1", "1:2"}}));

TEST(DrawBatcherTest, ARunFurtherBackThanTheLookBackIsNotJoined)
{
    DrawBatcher batcher;
    const auto add = [&](int texture, float x)
    {
        const std::vector<Vertex> quad = Quad(x, 0, x + 1, 1, 0);
        batcher.Add(StateOf(texture), DrawPrimitive::Triangles, quad.data(), 6, Traits(true));
    };
    add(1, 0);
    for (size_t i = 0; i < DrawBatcher::kLookBack; ++i)
    {
        add(static_cast<int>(i) + 2, static_cast<float>(i + 1) * 10);
    }
    add(1, 1000);
    EXPECT_EQ(Runs(batcher).size(), DrawBatcher::kLookBack + 2);
}

TEST(DrawBatcherTest, ACornerThatIsNotANumberKeepsTheDrawInPlace)
{
    DrawBatcher batcher;
    std::vector<Vertex> first = Quad(0, 0, 10, 10, 0);
    std::vector<Vertex> other = Quad(20, 0, 30, 10, 1);
    std::vector<Vertex> last = Quad(40, 0, 50, 10, 2);
    last[4].y = std::numeric_limits<float>::quiet_NaN();
    batcher.Add(StateOf(1), DrawPrimitive::Triangles, first.data(), 6, Traits(true));
    batcher.Add(StateOf(2), DrawPrimitive::Triangles, other.data(), 6, Traits(true));
    batcher.Add(StateOf(1), DrawPrimitive::Triangles, last.data(), 6, Traits(true));
    EXPECT_EQ(Runs(batcher), (std::vector<std::string>{"1:0", "2:1", "1:2"}));
}

TEST(DrawBatcherTest, ADifferentProgramBlendOrPrimitiveStartsARun)
{
    DrawBatcher batcher;
    const std::vector<Vertex> quad = Quad(0, 0, 10, 10, 0);
    DrawState multiply = StateOf(1);
    multiply.shader = 1;
    DrawState additive = StateOf(1);
    additive.blendDestination = BlendFactor::One;
    DrawState unblended = StateOf(1);
    unblended.blend = DrawState::Switch::Off;
    for (const DrawState& state : {StateOf(1), multiply, additive, unblended})
    {
        batcher.Add(state, DrawPrimitive::Triangles, quad.data(), 6, Traits(true));
    }
    batcher.Add(StateOf(1), DrawPrimitive::Strip, quad.data(), 4, Traits(true));
    int runs = 0;
    batcher.Flush([&](const DrawBatcher::Run&) { ++runs; });
    EXPECT_EQ(runs, 5);
}

// The triangles a GL strip makes, as their corners' tags in GL's order (every other triangle
// with its first two corners swapped); those of no area left out.
std::vector<std::array<float, 3>> StripTriangles(const std::vector<Vertex>& strip)
{
    std::vector<std::array<float, 3>> triangles;
    for (size_t i = 2; i < strip.size(); ++i)
    {
        const bool odd = (i % 2) != 0;
        const Vertex& a = strip[odd ? i - 1 : i - 2];
        const Vertex& b = strip[odd ? i - 2 : i - 1];
        const Vertex& c = strip[i];
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (area != 0.0f)
        {
            triangles.push_back({a.u, b.u, c.u});
        }
    }
    return triangles;
}

TEST(DrawBatcherTest, StripsJoinedKeepEachTriangleWithItsCornersInTheirOrder)
{
    // Corner tags: strip s, corner k is 10 s + k.
    const auto strip = [](int s, float x, int corners)
    {
        std::vector<Vertex> v;
        for (int k = 0; k < corners; ++k)
        {
            Vertex corner;
            corner.x = x + static_cast<float>(k / 2) * 10.0f;
            corner.y = static_cast<float>(k % 2) * 10.0f;
            corner.u = static_cast<float>(10 * s + k);
            v.push_back(corner);
        }
        return v;
    };
    // A strip of five corners makes the next start at an odd place unless padded.
    const std::vector<std::vector<Vertex>> strips = {strip(0, 0, 4), strip(1, 100, 5),
                                                     strip(2, 200, 4)};
    std::vector<std::array<float, 3>> alone;
    DrawBatcher batcher;
    for (const std::vector<Vertex>& s : strips)
    {
        for (const auto& triangle : StripTriangles(s))
        {
            alone.push_back(triangle);
        }
        batcher.Add(StateOf(1), DrawPrimitive::Strip, s.data(), static_cast<int>(s.size()),
                    Traits(true));
    }
    std::vector<std::vector<Vertex>> runs;
    batcher.Flush([&](const DrawBatcher::Run& run) { runs.push_back(run.vertices); });
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(StripTriangles(runs[0]), alone);
}

TEST(DrawBatcherTest, DrawsThatReachNoPixelAreLeftOut)
{
    DrawBatcher batcher;
    std::vector<Vertex> flat = Quad(10, 10, 10, 50, 0);
    // A progress sector at nothing: one triangle with two corners in one place.
    std::vector<Vertex> sector = Quad(0, 0, 40, 40, 1);
    sector.resize(3);
    sector[2] = sector[1];
    std::vector<Vertex> seen = Quad(0, 0, 40, 40, 2);
    for (const std::vector<Vertex>* draw : {&flat, &sector, &seen})
    {
        batcher.Add(StateOf(1), DrawPrimitive::Triangles, draw->data(),
                    static_cast<int>(draw->size()), Traits(true));
    }
    EXPECT_EQ(Runs(batcher), (std::vector<std::string>{"1:2"}));
}

TEST(DrawBatcherTest, ARunCoversWithItsOpaqueColouredDrawsTimesTheOpaqueShare)
{
    DrawBatcher batcher;
    DrawTraits traits = Traits(true);
    traits.opaqueShare = 0.5f;
    std::vector<Vertex> opaque = Quad(0, 0, 100, 100, 0);
    for (Vertex& v : opaque)
    {
        v.color[3] = 255;
    }
    std::vector<Vertex> faded = Quad(200, 0, 300, 100, 1);
    for (Vertex& v : faded)
    {
        v.color[3] = 254;
    }
    batcher.Add(StateOf(1), DrawPrimitive::Triangles, opaque.data(), 6, traits);
    batcher.Add(StateOf(1), DrawPrimitive::Triangles, faded.data(), 6, traits);
    ASSERT_EQ(batcher.Runs().size(), 1u);
    EXPECT_DOUBLE_EQ(batcher.Runs()[0].coverArea, 5000.0);
    EXPECT_DOUBLE_EQ(batcher.Runs()[0].boxArea, 20000.0);
}

TEST(DrawBatcherTest, NothingPassesAMeshAndAMeshMeetsEveryRun)
{
    DrawBatcher batcher;
    const std::vector<Vertex> left = Quad(0, 0, 10, 10, 0);
    const std::vector<Vertex> right = Quad(500, 0, 510, 10, 1);
    batcher.Add(StateOf(1), DrawPrimitive::Triangles, left.data(), 6, Traits(true));
    batcher.AddMesh(StateOf(2), MeshDraw{1, 2, 6, 0, {}});
    batcher.Add(StateOf(1), DrawPrimitive::Triangles, right.data(), 6, Traits(true));
    const std::span<const DrawBatcher::Run> runs = batcher.Runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].primitive, DrawPrimitive::Mesh);
    EXPECT_TRUE(DrawBatcher::Meet(runs[0], runs[1]));
    EXPECT_TRUE(DrawBatcher::Meet(runs[1], runs[2]));
    EXPECT_FALSE(DrawBatcher::Meet(runs[0], runs[2]));
}

} // namespace
} // namespace Engine
