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

void PrintTo(const UncoveredCase& c, std::ostream* out)
{
    *out << c.what;
}

class UncoveredTest : public ::testing::TestWithParam<UncoveredCase>
{
};

bool Inside(const PixelBox& box, int x, int y)
{
    return x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
}

TEST_P(UncoveredTest, EveryPixelOutsideTheCoveredBoxesLiesInExactlyOneBox)
{
    const PixelBox area{0, 0, 20, 12};
    const UncoveredCase& c = GetParam();
    const std::vector<PixelBox> boxes = Uncovered(area, c.covered);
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
    EXPECT_EQ(Uncovered({0, 0, 20, 12}, covered).size(), 4u);
}

} // namespace
} // namespace Engine
