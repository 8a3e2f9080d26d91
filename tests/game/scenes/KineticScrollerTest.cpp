/*
 * Drives a scroller through a drag and its release, then lets the fling slow down frame by frame
 * until it stands still. The frame time is a global that the test sets by hand and puts back at
 * the end, which makes the velocities exact.
 */
#include "game/scenes/KineticScroller.h"

#include "Engine/Platform/FrameTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

TEST(KineticScrollerTest, FlingVelocityAndItsDecay)
{
    const float saved = Engine::FrameDeltaMs;
    KineticScroller scroller;
    scroller.Factor = 2.0f;
    scroller.Cap = 4.0f;
    scroller.Begin({0.0f, 100.0f});
    for (int i = 1; i <= 8; ++i)
    {
        scroller.AddSample({0.0f, 100.0f + 10.0f * static_cast<float>(i)});
    }
    EXPECT_EQ(scroller.Samples.size(), 6u);
    EXPECT_FLOAT_EQ(scroller.Velocity, 0.0f);

    // The kept samples start at y 130; the release at 250 makes 120 pixels.
    Engine::FrameDeltaMs = 16.0f;
    scroller.End({0.0f, 250.0f});
    // 120 pixels over a 16 ms frame make 7.5, and Factor doubles that to 15.
    EXPECT_FLOAT_EQ(scroller.Velocity, 7.5f * 2.0f);

    float previous = scroller.Velocity;
    for (int frame = 0; frame < 20 && previous > 0.0f; ++frame)
    {
        scroller.Decay();
        const float drop = previous - scroller.Velocity;
        EXPECT_LE(drop, scroller.Cap + 1e-5f);
        // Each step takes between a tenth of Cap and Cap, here 0.4 to 4. The step that reaches
        // zero may be smaller, since the velocity stops there instead of changing sign.
        EXPECT_TRUE(scroller.Velocity == 0.0f || drop >= 0.1f * scroller.Cap - 1e-5f);
        EXPECT_GE(scroller.Velocity, 0.0f);
        previous = scroller.Velocity;
    }
    EXPECT_FLOAT_EQ(scroller.Velocity, 0.0f);
    EXPECT_EQ(scroller.Samples.size(), 3u);

    // An upward fling keeps its sign while slowing.
    scroller.Begin({0.0f, 200.0f});
    scroller.End({0.0f, 120.0f});
    EXPECT_LT(scroller.Velocity, 0.0f);
    const float before = scroller.Velocity;
    scroller.Decay();
    EXPECT_LT(scroller.Velocity, 0.0f);
    EXPECT_GT(scroller.Velocity, before);
    Engine::FrameDeltaMs = saved;
}

} // namespace
