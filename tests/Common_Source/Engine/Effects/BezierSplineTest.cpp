/*
 * Checks the timing curves, the paths built on them and the fade of text effects, all as plain
 * calculations without a host or a renderer. A path takes a time from 0 to 1, eases it by its
 * EasingType and writes the position into the point it is given. TextFX derives its colour from
 * RemainingTime against TotalDuration, so the test sets these by hand.
 */
#include "Engine/Effects/BezierSpline.h"
#include "Engine/Effects/Easing.h"
#include "Engine/Effects/TextFX.h"

#include <gtest/gtest.h>

namespace
{

using Engine::BezierSpline;
using Engine::Point;

TEST(BezierSplineTest, EasingsOfTheFourTypes)
{
    struct Case
    {
        int type;
        float c;
        float e;
    };
    // Type 3 joins the curves of types 1 and 2 at half size: 0.25 gives half of 0.5 squared,
    // 0.125, and 0.75 gives 0.5 plus half of 2/3, about 0.833. An unknown type such as 9 returns
    // its input, as type 0 does.
    const Case cases[] = {
        {0, 0.25f, 0.25f},
        {1, 0.5f, 0.25f},
        {2, 0.5f, 2.0f / 3.0f},
        {3, 0.25f, 0.125f},
        {3, 0.75f, 1.5f - 1.0f / 1.5f},
        {9, 0.3f, 0.3f},
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(Engine::Ease(c.type, c.c), c.e) << c.type << " " << c.c;
    }
}

TEST(BezierSplineTest, TwoPointsStopShortOfTheEnd)
{
    BezierSpline path;
    path.SetPoints({Point{0.0f, 0.0f}, Point{100.0f, 200.0f}});
    Point p;
    path.GetPoint(1.0f, p);
    // Time stops at 0.9999, which gives 100 * 0.9999 and 200 * 0.9999.
    EXPECT_FLOAT_EQ(p.x, 99.99f);
    EXPECT_FLOAT_EQ(p.y, 199.98f);
    path.GetPoint(2.0f, p);
    EXPECT_FLOAT_EQ(p.x, 99.99f) << "time is clamped";
    path.EasingType = Engine::EaseIn;
    path.GetPoint(0.5f, p);
    // Easing in squares the time: 0.5 becomes 0.25, a quarter of the way to 100.
    EXPECT_FLOAT_EQ(p.x, 25.0f);
}

TEST(BezierSplineTest, LongerPathsRunThroughTheirSegments)
{
    BezierSpline path;
    path.SetPoints({Point{0.0f, 0.0f}, Point{100.0f, 0.0f}, Point{100.0f, 100.0f},
                    Point{0.0f, 100.0f}, Point{0.0f, 200.0f}});
    Point p;
    path.GetPoint(0.0f, p);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    path.GetPoint(1.0f, p);
    EXPECT_NEAR(p.x, 0.0f, 0.5f);
    EXPECT_NEAR(p.y, 200.0f, 0.5f);
    // Half the time lands halfway between the third point (100, 100) and the fourth (0, 100).
    path.GetPoint(0.5f, p);
    // Both segments meet at the midpoint of the inner points.
    EXPECT_NEAR(p.x, 50.0f, 1e-3f);
    EXPECT_NEAR(p.y, 100.0f, 1e-3f);

    path.StartTime = 0.0f;
    path.EndTime = 0.95f;
    // 0.97 lies past EndTime but below 1, so clamping to 1 alone would not bring the last point.
    path.GetPoint(0.97f, p);
    EXPECT_NEAR(p.y, 200.0f, 0.5f) << "rests on the last point after its end time";
}

TEST(BezierSplineTest, TextsFadeOnlyInTheLastThirtyPercent)
{
    Engine::TextFX text;
    text.TotalDuration = 1000.0f;
    text.StartColor = Engine::Color{1.0f, 0.5f, 0.0f, 1.0f};
    text.EndColor = Engine::Color{1.0f, 0.5f, 0.0f, 0.0f};
    struct Case
    {
        float remaining;
        float alpha;
    };
    // The last 30 percent of 1000 ms begins at 300 left, still opaque; 150 left is half of that
    // stretch, so alpha is 0.5.
    for (const Case c :
         {Case{1000.0f, 1.0f}, Case{300.0f, 1.0f}, Case{150.0f, 0.5f}, Case{0.0f, 0.0f}})
    {
        text.RemainingTime = c.remaining;
        EXPECT_NEAR(text.CurrentColor().a, c.alpha, 1e-5f) << c.remaining;
    }
    text.EndColor = text.StartColor;
    text.RemainingTime = 0.0f;
    EXPECT_FLOAT_EQ(text.CurrentColor().a, 1.0f) << "equal colours never fade";
}

} // namespace
