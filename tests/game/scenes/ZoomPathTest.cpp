// The camera zoom path on a 1000 x 800 screen: its scale is the base scale times the ratio of the
// corner distances (1.5, not 2, half-way from 1 to 3), a two-point curve stops just short of its
// end, a zoom back starts where the zoom in stands, and a view that cannot be inverted leaves the
// corner at the origin.

#include "game/scenes/ZoomPath.h"

#include "Engine/Core/Matrix4.h"
#include "Engine/Render/Graphics.h"

#include <gtest/gtest.h>

namespace
{

constexpr Engine::Point kScreenCentre{500.0f, 400.0f};

class ZoomPathTest : public testing::Test
{
protected:
    void SetUp() override
    {
        savedWidth = Engine::Graphics::ScreenWidth;
        savedHeight = Engine::Graphics::ScreenHeight;
        Engine::Graphics::ScreenWidth = 1000.0f;
        Engine::Graphics::ScreenHeight = 800.0f;
    }
    void TearDown() override
    {
        Engine::Graphics::ScreenWidth = savedWidth;
        Engine::Graphics::ScreenHeight = savedHeight;
    }

    // Where the view at the time puts a world point.
    static Engine::Point Screen(const ZoomPath& zoom, float time, Engine::Point world)
    {
        Engine::Matrix4 view;
        zoom.GetViewMatrix(time, zoom.GetScale(time), view);
        return {view.At(0, 0) * world.x + view.At(0, 3), view.At(1, 1) * world.y + view.At(1, 3)};
    }

    float savedWidth = 0.0f;
    float savedHeight = 0.0f;
};

struct ZoomCase
{
    const char* name;
    Engine::Point target;
    float targetScale;
    // Ms left of 1000.
    float time;
    float scale;
    // A world point and where the view shows it.
    Engine::Point world;
    Engine::Point screen;
};

TEST_F(ZoomPathTest, TheScaleFollowsTheCornersAndTheCentrePathStopsJustShortOfItsEnd)
{
    const Engine::Point q{700.0f, 250.0f};
    const ZoomCase cases[] = {
        {"the identity at the start", q, 3.0f, 1000.0f, 1.0f, {123.0f, 456.0f}, {123.0f, 456.0f}},
        // Both curves half-way: the centre at (600, 325) and the corner distance at 2/3.
        {"the ratio half-way", q, 3.0f, 500.0f, 1.5f, {600.0f, 325.0f}, kScreenCentre},
        // 99.99 % of the way: the scale 2.9993, the target a hair from the centre.
        {"just short of the target", q, 3.0f, 0.0f, 2.9993f, q, kScreenCentre},
        {"an icon at the centre zooms in place", kScreenCentre, 3.0f, 500.0f, 1.5f, kScreenCentre,
         kScreenCentre},
        {"in place at the end",
         kScreenCentre,
         3.0f,
         0.0f,
         2.9993f,
         {600.0f, 400.0f},
         {800.0f, 400.0f}},
    };
    for (const ZoomCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZoomPath zoom;
        zoom.Start(kScreenCentre, c.target, 1.0f, c.targetScale, 1000.0f);
        EXPECT_FLOAT_EQ(zoom.Time, 1000.0f);
        EXPECT_NEAR(zoom.GetScale(c.time), c.scale, 2e-4f);
        const Engine::Point shown = Screen(zoom, c.time, c.world);
        EXPECT_NEAR(shown.x, c.screen.x, 0.6f);
        EXPECT_NEAR(shown.y, c.screen.y, 0.6f);
    }
}

TEST_F(ZoomPathTest, AZoomBackFromTheEndOfAZoomInReturnsToTheScreenCentreAtScaleOne)
{
    ZoomPath zoom;
    zoom.Start(kScreenCentre, {200.0f, 650.0f}, 1.0f, 2.0f, 800.0f);
    zoom.Advance(900.0f);
    EXPECT_FLOAT_EQ(zoom.Time, 0.0f) << "counted down, not below 0";
    Engine::Point centre;
    zoom.CentrePath.GetPoint(1.0f, centre);
    const float scale = zoom.GetScale(0.0f);
    EXPECT_NEAR(scale, 2.0f, 2e-3f);

    zoom.Start(centre, kScreenCentre, scale, 1.0f, 600.0f);
    EXPECT_NEAR(zoom.GetScale(600.0f), scale, 1e-5f) << "no jump where the zoom back starts";
    const Engine::Point start = Screen(zoom, 600.0f, {200.0f, 650.0f});
    EXPECT_NEAR(start.x, kScreenCentre.x, 0.6f);
    EXPECT_NEAR(start.y, kScreenCentre.y, 0.6f);
    EXPECT_NEAR(zoom.GetScale(0.0f), 1.0f, 1e-3f);
    const Engine::Point end = Screen(zoom, 0.0f, kScreenCentre);
    EXPECT_NEAR(end.x, kScreenCentre.x, 0.1f);
    EXPECT_NEAR(end.y, kScreenCentre.y, 0.1f);
}

TEST_F(ZoomPathTest, TheFullTimeGivesTheBaseScaleAndTheViewMapsLikeToScreen)
{
    ZoomPath zoom;
    zoom.CentrePath.SetPoints({{300.0f, 300.0f}, {900.0f, 100.0f}});
    zoom.BaseScale = 1.7f;
    zoom.Duration = 400.0f;
    zoom.Time = 400.0f;
    zoom.SetTarget(1.7f, 4.0f, {300.0f, 300.0f});
    EXPECT_FLOAT_EQ(zoom.GetScale(400.0f), 1.7f);
    zoom.Time = 150.0f;
    const Engine::Point world{420.0f, 260.0f};
    const Engine::Point a = zoom.ToScreen(world);
    const Engine::Point b = Screen(zoom, 150.0f, world);
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
}

TEST_F(ZoomPathTest, AnEndViewWithoutInverseLeavesTheCornerAtTheOrigin)
{
    ZoomPath zoom;
    zoom.Start(kScreenCentre, {700.0f, 250.0f}, 1.0f, 0.0f, 1000.0f);
    ASSERT_EQ(zoom.CornerPath.InputPoints.size(), 2u);
    EXPECT_FLOAT_EQ(zoom.CornerPath.InputPoints[0].x, 0.0f);
    EXPECT_FLOAT_EQ(zoom.CornerPath.InputPoints[1].x, 0.0f);
    EXPECT_FLOAT_EQ(zoom.CornerPath.InputPoints[1].y, 0.0f);
    EXPECT_EQ(zoom.CornerPath.EasingType, 3);
    EXPECT_EQ(zoom.CentrePath.EasingType, 3);
}

} // namespace
