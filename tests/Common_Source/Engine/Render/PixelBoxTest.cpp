/*
 * Checks the box arithmetic pixel by pixel against plain counting. A test hands a few boxes to the
 * function under test, then walks a grid wider than the boxes it expects back and counts how many
 * of the returned boxes hold each pixel. The count shows a gap as 0 and an overlap as 2, whichever
 * way the function cut the boxes up. Results whose cut is itself the point are compared by box
 * count, pixel count or exact coordinates instead.
 */
#include "Engine/Render/PixelBox.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace Engine
{
namespace
{

struct UncoveredCase
{
    const char* what;
    std::vector<PixelBox> covered;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UncoveredCase; without it a failing case is printed as raw bytes.
void PrintTo(const UncoveredCase& c, std::ostream* out)
{
    *out << c.what;
}

class UncoveredTest : public ::testing::TestWithParam<UncoveredCase>
{
};

// The right and bottom edges are exclusive: boxes that only touch share no pixel, and one with x0
// equal to x1 holds none.
bool Inside(const PixelBox& box, int x, int y)
{
    return x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
}

TEST_P(UncoveredTest, EveryPixelOutsideTheCoveredBoxesLiesInExactlyOneBox)
{
    const PixelBox area{0, 0, 20, 12};
    const UncoveredCase& c = GetParam();
    const std::vector<PixelBox> boxes = Uncovered(area, c.covered);
    // Two pixels beyond the area on each side, so that a returned box that follows {-5, 4, 30, 8}
    // out of the area is caught.
    for (int y = -2; y < 14; ++y)
    {
        for (int x = -2; x < 22; ++x)
        {
            bool covered = false;
            for (const PixelBox& box : c.covered)
            {
                covered = covered || Inside(box, x, y);
            }
            int in = 0;
            for (const PixelBox& box : boxes)
            {
                in += Inside(box, x, y) ? 1 : 0;
            }
            const int expected = Inside(area, x, y) && !covered ? 1 : 0;
            ASSERT_EQ(in, expected) << c.what << " at " << x << ", " << y;
        }
    }
}

// Cases are named by index because their descriptions hold spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, UncoveredTest,
    ::testing::Values(UncoveredCase{"nothing covered", {}},
                      UncoveredCase{"the middle covered", {{5, 3, 15, 9}}},
                      UncoveredCase{"a box past the area's edges", {{-5, 4, 30, 8}}},
                      UncoveredCase{"all of it covered", {{-1, -1, 21, 13}}},
                      UncoveredCase{"two boxes over one another", {{2, 2, 10, 10}, {6, 1, 18, 6}}},
                      UncoveredCase{"two boxes side by side, as two stages",
                                    {{3, 0, 17, 7}, {3, 6, 17, 12}}},
                      UncoveredCase{"an empty box", {{8, 8, 8, 10}}}),
    [](const ::testing::TestParamInfo<UncoveredCase>& info)
    { return "Case" + std::to_string(info.index); });

TEST(UncoveredTest, BandsOfTheSameColumnsBecomeOneBox)
{
    // Covered in the middle: a band below, one above, and one column of boxes on each side.
    const std::vector<PixelBox> covered = {{5, 3, 15, 9}};
    // Cutting at every edge would give a 3 by 3 grid less its middle, 8 boxes; 4 are left only
    // when neighbours are joined.
    EXPECT_EQ(Uncovered({0, 0, 20, 12}, covered).size(), 4u);
}

// Joined boxes are where a frame is drawn again: a pixel of a given box left out of them would
// keep the last frame's colour; two that share a pixel would draw it twice.
TEST(JoinedTest, CoverEveryPixelOfTheBoxesShareNoneAndAreAtMostAsMany)
{
    struct Case
    {
        const char* what;
        std::vector<PixelBox> boxes;
        size_t most;
    };
    std::vector<PixelBox> many;
    for (int i = 0; i < 150; ++i)
    {
        // Both remainders repeat together only after 180 steps, so the 150 corners differ; i = 3
        // gives {21, 39, 24, 41}. No box passes x 92 or y 61, inside the grid walked below.
        many.push_back({(i * 37) % 90, (i * 53) % 60, (i * 37) % 90 + 3, (i * 53) % 60 + 2});
    }
    const Case cases[] = {
        {"apart, as many as allowed", {{0, 0, 5, 5}, {10, 10, 15, 15}}, 2},
        {"a chain of overlaps", {{0, 0, 5, 5}, {4, 4, 9, 9}, {8, 8, 12, 12}}, 8},
        {"more than allowed", {{0, 0, 2, 2}, {3, 0, 5, 2}, {40, 40, 42, 42}, {80, 0, 82, 2}}, 2},
        {"one at most", {{0, 0, 2, 2}, {50, 50, 60, 60}}, 1},
        {"empty ones among them", {{5, 5, 5, 9}, {1, 1, 3, 3}}, 4},
        {"many, scattered", many, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<PixelBox> joined = Joined(c.boxes, c.most);
        EXPECT_LE(joined.size(), c.most);
        for (int y = -1; y < 100; ++y)
        {
            for (int x = -1; x < 100; ++x)
            {
                bool given = false;
                for (const PixelBox& box : c.boxes)
                {
                    given = given || Inside(box, x, y);
                }
                int in = 0;
                for (const PixelBox& box : joined)
                {
                    in += Inside(box, x, y) ? 1 : 0;
                }
                ASSERT_LE(in, 1) << x << ", " << y;
                // One way only: keeping to the limit can mean joining boxes across a gap, so
                // pixels that were not given may be covered too.
                ASSERT_TRUE(!given || in == 1) << x << ", " << y;
            }
        }
    }
    // Boxes apart stay apart while they may.
    EXPECT_EQ(Joined({{0, 0, 5, 5}, {10, 10, 15, 15}}, 2).size(), 2u);
    // The two boxes hold 25 + 25 - 1 = 49 pixels; 81 is the 9 by 9 box around both.
    EXPECT_EQ(PixelsOf(Joined({{0, 0, 5, 5}, {4, 4, 9, 9}}, 8)), 81);
}

TEST(JoinedTest, RowsTakenOutOfBoxesLeaveTheirPartsAboveAndBelow)
{
    const std::vector<PixelBox> boxes = {{0, 0, 10, 10}, {20, 4, 30, 6}, {40, 12, 50, 20}};
    const std::vector<PixelBox> left = WithoutRows(boxes, 5, 15);
    EXPECT_EQ(left, (std::vector<PixelBox>{{0, 0, 10, 5}, {20, 4, 30, 5}, {40, 15, 50, 20}}));
    // The band starts at 10 * 3 / 4 = 7.5, cut to 7, and the last one ends at the full height.
    EXPECT_EQ(BandOf(100, 10, 3, 4), (PixelBox{0, 7, 100, 10}));
    EXPECT_EQ(BandOf(100, 10, 0, 4), (PixelBox{0, 0, 100, 2}));
}

} // namespace
} // namespace Engine
