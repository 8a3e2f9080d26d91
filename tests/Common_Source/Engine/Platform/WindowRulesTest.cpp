/*
 * Checks the window rules as plain arithmetic, without opening a window: the client size from
 * screen and .ini values, the centred rectangle for that size, and the choice of a display mode.
 * The functions take numbers and return values, so the tests need no set-up or order.
 */
#include "Engine/Platform/Window.h"

#include <gtest/gtest.h>

namespace
{
using Engine::ChooseClientSize;

struct SizeCase
{
    const char* name;
    int screenWidth, screenHeight, iniWidth, iniHeight;
    int expectedWidth, expectedHeight;
};

class ClientSizeRule : public testing::TestWithParam<SizeCase>
{
};

TEST_P(ClientSizeRule, PicksTheWindowedClientSize)
{
    const SizeCase& c = GetParam();
    Engine::ClientSize size =
        ChooseClientSize(c.screenWidth, c.screenHeight, c.iniWidth, c.iniHeight);
    EXPECT_EQ(size.width, c.expectedWidth);
    EXPECT_EQ(size.height, c.expectedHeight);
}

// The screen rule takes four fifths of each side and drops the fraction: 1366 gives 1092.8, so
// 1092, and 768 gives 614. The .ini size counts when both of its values are positive.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClientSizeRule,
    testing::Values(SizeCase{"FullHdScreen", 1920, 1080, 0, 0, 1536, 864},
                    SizeCase{"SxgaScreenIsSpecial", 1280, 1024, 0, 0, 1024, 768},
                    SizeCase{"IniSizeWins", 1920, 1080, 800, 600, 800, 600},
                    SizeCase{"IniOnlyWidthUsesScreenRule", 1920, 1080, 800, 0, 1536, 864},
                    SizeCase{"IniZeroWidthUsesScreenRule", 1280, 1024, 0, 600, 1024, 768},
                    SizeCase{"NegativeIniValueUsesScreenRule", 1920, 1080, -5, 600, 1536, 864},
                    SizeCase{"OddScreenTruncates", 1366, 768, 0, 0, 1092, 614}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(WindowRect, IsCentredWithSignedDivision)
{
    Engine::WindowRect rect = Engine::CentreRect(1920, 1080, {1536, 864});
    EXPECT_EQ(rect.left, 192);
    EXPECT_EQ(rect.top, 108);
    EXPECT_EQ(rect.right, 1728);
    EXPECT_EQ(rect.bottom, 972);

    // An .ini size larger than the screen overhangs both edges.
    Engine::WindowRect big = Engine::CentreRect(800, 600, {1001, 700});
    // (800 - 1001) / 2 is -100.5 and truncates towards zero to -100; the right edge is then -100 +
    // 1001 = 901. Unsigned arithmetic would wrap here.
    EXPECT_EQ(big.left, -100);
    EXPECT_EQ(big.right, 901);
    EXPECT_EQ(big.top, -50);
}

TEST(BestDisplayMode, PrefersBitsThenWidthThenHeightAndKeepsTheFirstOfEquals)
{
    using Engine::DisplayMode;
    std::vector<DisplayMode> modes = {
        {2560, 1440, 16}, {1920, 1080, 32}, {1920, 1200, 32}, {1280, 1024, 32}, {1920, 1200, 32}};
    // Index 0 is the widest but loses on its 16 bits. Index 2 beats index 1 on height, and the
    // equal mode at index 4 does not replace it.
    EXPECT_EQ(Engine::ChooseBestDisplayMode(modes), 2);
    EXPECT_EQ(Engine::ChooseBestDisplayMode({}), -1);
    EXPECT_EQ(Engine::ChooseBestDisplayMode({{640, 480, 24}, {640, 480, 24}}), 0);
}
} // namespace
