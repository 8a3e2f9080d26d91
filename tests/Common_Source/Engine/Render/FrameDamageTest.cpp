// Where a frame can differ from the frame before it: every pixel a changed draw reaches, where it
// was and where it is, lies in the damage; the pixels of draws that stayed the same, also when
// their place in their run moved or only their depth changed, lie outside it. A pixel left out
// would keep the last frame's colour; one put in for nothing is drawn again for nothing.

#include "Engine/Render/FrameDamage.h"

#include "Common_Source/Engine/Render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace Engine
{
namespace
{

constexpr int kProgram = 0;
constexpr int kSide = 100;

struct Draw
{
    int texture;
    Rect box;
    bool strip = false;
    float z = 0.0f;
    int program = kProgram;
};

struct Point
{
    int x;
    int y;
};

class FrameDamageTest : public ::testing::Test
{
protected:
    FrameDamage::Damage Compare(const std::vector<Draw>& draws, int width = kSide)
    {
        DrawBatcher batcher;
        for (const Draw& d : draws)
        {
            // A strip of one quad: its top left, top right, bottom left and bottom right corners.
            const std::vector<Vertex> six = Testing::TriangleCorners(d.box, d.z);
            const std::vector<Vertex> corners =
                d.strip ? std::vector<Vertex>{six[0], six[1], six[2], six[4]} : six;
            DrawState state = Testing::AlphaBlended(d.program, d.texture);
            DrawTraits traits;
            traits.mayPass = true;
            batcher.Add(state, d.strip ? DrawPrimitive::Strip : DrawPrimitive::Triangles,
                        corners.data(), static_cast<int>(corners.size()), traits);
        }
        FrameDamage::Frame frame;
        frame.runs = batcher.Runs();
        frame.setting.width = width;
        frame.setting.height = kSide;
        frame.program = kProgram;
        frame.textureStamp = [this](std::optional<int> texture)
        { return stamps_[texture.value_or(-1)]; };
        frame.pixelsAround = Testing::PixelsAround;
        return damage_.Compare(frame);
    }

    static bool Inside(const FrameDamage::Damage& damage, Point p)
    {
        for (const PixelBox& box : damage.boxes)
        {
            if (p.x >= box.x0 && p.x < box.x1 && p.y >= box.y0 && p.y < box.y1)
            {
                return true;
            }
        }
        return damage.whole;
    }

    FrameDamage damage_;
    std::map<int, uint64_t> stamps_;
};

// A background, three chips of one page in a batch, a panel, and two labels drawn as strips.
std::vector<Draw> Scene()
{
    return {
        {1, {0, 0, 100, 100}},       {2, {10, 10, 20, 20}}, {2, {30, 10, 40, 20}},
        {2, {50, 10, 60, 20}},       {3, {70, 70, 90, 90}}, {4, {10, 60, 20, 65}, true},
        {4, {30, 60, 40, 65}, true},
    };
}

TEST_F(FrameDamageTest, ChangedDrawsAreDamagedWhereTheyWereAndAreTheRestNot)
{
    struct Case
    {
        const char* what;
        std::vector<Draw> next;
        std::vector<Point> damaged;
        std::vector<Point> kept;
        std::function<void(std::map<int, uint64_t>&)> before = {};
    };
    const auto with = [](std::function<void(std::vector<Draw>&)> change)
    {
        std::vector<Draw> draws = Scene();
        change(draws);
        return draws;
    };
    const std::vector<Point> chips = {{15, 15}, {35, 15}, {55, 15}};
    const Case cases[] = {
        {"the same, at other depths",
         with([](std::vector<Draw>& d) { d[3].z = 0.5f; }),
         {},
         {{15, 15}, {35, 15}, {55, 15}, {80, 80}, {15, 62}, {5, 5}}},
        {"the middle chip moves down",
         with(
             [](std::vector<Draw>& d) {
                 d[2].box = {30, 30, 40, 40};
             }),
         {{35, 15}, {35, 35}},
         {{15, 15}, {55, 15}, {80, 80}, {5, 5}}},
        {"the middle chip goes: the one after it keeps its place in the run",
         with([](std::vector<Draw>& d) { d.erase(d.begin() + 2); }),
         {{35, 15}},
         {{15, 15}, {55, 15}, {80, 80}, {15, 62}}},
        {"a glow comes",
         with(
             [](std::vector<Draw>& d) {
                 d.insert(d.begin() + 4, Draw{5, {40, 40, 60, 50}});
             }),
         {{50, 45}},
         {{15, 15}, {35, 15}, {55, 15}, {80, 80}, {5, 5}}},
        {"the panel goes",
         with([](std::vector<Draw>& d) { d.erase(d.begin() + 4); }),
         {{80, 80}},
         chips},
        {"a label of a strip grows",
         with([](std::vector<Draw>& d) { d[6].box.x1 = 45.0f; }),
         {{42, 62}, {35, 62}},
         {{15, 62}, {15, 15}, {80, 80}}},
        {"the chips' page drawn into",
         Scene(),
         {{15, 15}, {35, 15}, {55, 15}},
         {{80, 80}, {15, 62}, {5, 5}},
         [](std::map<int, uint64_t>& s) { s[2] = 9; }},
        {"a program whose values the runs do not hold",
         with([](std::vector<Draw>& d) { d[4].program = 1; }),
         {{80, 80}},
         {{15, 15}, {15, 62}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        damage_.Forget();
        stamps_.clear();
        ASSERT_TRUE(Compare(Scene()).whole) << "nothing is known of the frame before the first";
        if (c.before)
        {
            c.before(stamps_);
        }
        const FrameDamage::Damage damage = Compare(c.next);
        ASSERT_FALSE(damage.whole);
        EXPECT_LE(damage.boxes.size(), FrameDamage::kMostBoxes);
        for (const Point& p : c.damaged)
        {
            EXPECT_TRUE(Inside(damage, p)) << p.x << ", " << p.y;
        }
        for (const Point& p : c.kept)
        {
            EXPECT_FALSE(Inside(damage, p)) << p.x << ", " << p.y;
        }
    }
}

TEST_F(FrameDamageTest, AnotherWindowSizeOrAFrameForgottenDamagesEverything)
{
    ASSERT_TRUE(Compare(Scene()).whole);
    EXPECT_TRUE(Compare(Scene()).boxes.empty());
    EXPECT_TRUE(Compare(Scene(), 120).whole) << "another window size";
    EXPECT_TRUE(Compare(Scene(), 120).boxes.empty());
    damage_.Forget();
    EXPECT_TRUE(Compare(Scene(), 120).whole) << "forgotten";
}

} // namespace
} // namespace Engine
