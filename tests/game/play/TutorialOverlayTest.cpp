// The overlay's dimmed rects for clear rects of every arrangement: none overlaps another or a
// clear rect, and together with the clear rects they cover the screen.

#include "game/play/TutorialOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

bool Inside(const Engine::Rect& r, float x, float y)
{
    return x > r.x0 && x < r.x1 && y > r.y0 && y < r.y1;
}

int CountInside(const std::vector<Engine::Rect>& rects, float x, float y)
{
    return static_cast<int>(std::count_if(rects.begin(), rects.end(),
                                          [&](const Engine::Rect& r) { return Inside(r, x, y); }));
}

TEST(TutorialOverlay, DimmedRectsCoverTheScreenButTheClearOnesOnce)
{
    const Engine::Rect screen{0, 0, 400, 300};
    struct Case
    {
        const char* what;
        std::vector<Engine::Rect> clear;
    };
    const std::vector<Case> cases = {
        {"nothing clear", {}},
        {"one in the middle", {{100, 100, 200, 150}}},
        {"side by side", {{50, 50, 150, 250}, {150, 100, 250, 120}}},
        {"overlapping", {{50, 50, 200, 200}, {150, 150, 300, 250}}},
        // A wide one with a narrow one inside it that ends first.
        {"nested", {{50, 100, 350, 200}, {100, 120, 120, 180}}},
        {"past the screen's edges", {{-50, -20, 80, 60}, {350, 250, 500, 400}}},
        {"empty and inverted", {{100, 100, 100, 200}, {200, 200, 150, 150}}},
        {"the whole screen", {{0, 0, 400, 300}}},
    };
    for (const Case& c : cases)
    {
        const std::vector<Engine::Rect> dimmed = TutorialOverlay::DimRects(screen, c.clear);
        for (float y = 1.37f; y < 300.0f; y += 4.91f)
        {
            for (float x = 1.37f; x < 400.0f; x += 4.91f)
            {
                const bool isClear = CountInside(c.clear, x, y) > 0;
                ASSERT_EQ(CountInside(dimmed, x, y), isClear ? 0 : 1)
                    << c.what << " at " << x << ", " << y;
            }
        }
        for (const Engine::Rect& r : dimmed)
        {
            EXPECT_GT(r.x1, r.x0) << c.what;
            EXPECT_GT(r.y1, r.y0) << c.what;
            EXPECT_GE(r.x0, 0.0f) << c.what;
            EXPECT_LE(r.y1, 300.0f) << c.what;
        }
    }
}

} // namespace
