// Where a frame is drawn while the last frame is kept: everywhere until the picture holds the
// window (a band of rows a frame once the frames are calm, never more than a band's copy in one
// frame), then only where the frame changed and where the picture is still behind; while the
// frames change as much as before the picture takes nothing, and once they calm down it takes
// back what it lacks. A frame drawn within boxes that miss a pixel where the picture is behind
// would show an old pixel there.

#include "Engine/Render/LastFrame.h"

#include "Common_Source/Engine/Render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine
{
namespace
{

constexpr int kSide = 100;
constexpr PixelBox kWindow{0, 0, kSide, kSide};

class LastFrameTest : public ::testing::Test
{
protected:
    // A background and a chip at x (and a second chip when asked) of one page.
    LastFrame::Plan Frame(float x, bool withinAllowed = true, float second = -1.0f)
    {
        DrawBatcher batcher;
        const auto quad = [&](int texture, Rect b)
        {
            const std::vector<Vertex> corners = Testing::TriangleCorners(b);
            DrawTraits traits;
            traits.mayPass = true;
            batcher.Add(Testing::AlphaBlended(0, texture), DrawPrimitive::Triangles, corners.data(),
                        static_cast<int>(corners.size()), traits);
        };
        quad(1, {0, 0, 100, 100});
        quad(2, {x, 10, x + 10, 20});
        if (second >= 0.0f)
        {
            quad(2, {second, 60, second + 30, 90});
        }
        FrameDamage::Frame frame;
        frame.runs = batcher.Runs();
        frame.setting.width = kSide;
        frame.setting.height = kSide;
        frame.program = 0;
        frame.textureStamp = [](std::optional<int>) { return uint64_t{0}; };
        frame.pixelsAround = Testing::PixelsAround;
        return last_.Choose(frame, withinAllowed);
    }

    static bool Covers(const std::vector<PixelBox>& boxes, const PixelBox& area)
    {
        for (int y = area.y0; y < area.y1; ++y)
        {
            for (int x = area.x0; x < area.x1; ++x)
            {
                bool in = false;
                for (const PixelBox& box : boxes)
                {
                    in = in || (x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1);
                }
                if (!in)
                {
                    return false;
                }
            }
        }
        return true;
    }

    LastFrame last_;
};

TEST_F(LastFrameTest, ThePictureIsTakenABandAFrameThenFramesAreDrawnWhereTheyChanged)
{
    // Nothing known: drawn everywhere, nothing taken (the next frame may change everything).
    LastFrame::Plan plan = Frame(10.0f);
    EXPECT_TRUE(Covers(plan.within, kWindow));
    EXPECT_TRUE(plan.takeBack.empty());
    // Calm frames: a band each, until the picture holds the window.
    for (int band = 0; band < LastFrame::kTakeBands; ++band)
    {
        SCOPED_TRACE(band);
        plan = Frame(10.0f);
        EXPECT_TRUE(Covers(plan.takeBack, BandOf(kSide, kSide, band, LastFrame::kTakeBands)));
        EXPECT_LE(PixelsOf(plan.takeBack), kSide * kSide / LastFrame::kTakeBands);
        // Drawn where the picture is still behind: every band not taken yet.
        EXPECT_TRUE(Covers(plan.within, {0, kSide * band / LastFrame::kTakeBands, kSide, kSide}));
    }
    plan = Frame(10.0f);
    EXPECT_TRUE(plan.within.empty()) << "nothing changed: the picture is copied in alone";
    // The chip moves: drawn where it was and where it is; the next frame, which changes less,
    // draws that again and the picture takes it back.
    plan = Frame(14.0f);
    EXPECT_TRUE(Covers(plan.within, {10, 10, 24, 20}));
    EXPECT_LE(PixelsOf(plan.within), 20 * 12);
    plan = Frame(14.0f);
    EXPECT_TRUE(Covers(plan.within, {10, 10, 24, 20}));
    EXPECT_TRUE(Covers(plan.takeBack, {10, 10, 24, 20}));
    EXPECT_TRUE(Frame(14.0f).within.empty());
}

TEST_F(LastFrameTest, WhatTheFramesKeepChangingIsTakenBackOnceTheyCalmDown)
{
    for (int i = 0; i < 1 + LastFrame::kTakeBands; ++i)
    {
        Frame(10.0f, true, 0.0f);
    }
    ASSERT_TRUE(Frame(10.0f, true, 0.0f).within.empty());
    // The large chip moves every frame: drawn where it was and is, the picture takes nothing.
    for (int i = 1; i <= 5; ++i)
    {
        const LastFrame::Plan plan = Frame(10.0f, true, static_cast<float>(i) * 5.0f);
        EXPECT_TRUE(plan.takeBack.empty()) << i;
        EXPECT_TRUE(Covers(plan.within, {0, 60, i * 5 + 30, 90})) << i;
    }
    // Calm again, with a small change: everything behind is drawn and taken back.
    const LastFrame::Plan calm = Frame(12.0f, true, 25.0f);
    EXPECT_TRUE(Covers(calm.within, {0, 60, 55, 90}));
    EXPECT_TRUE(Covers(calm.takeBack, {0, 60, 55, 90}));
    EXPECT_TRUE(Covers(calm.takeBack, {10, 10, 22, 20}));
    EXPECT_TRUE(Frame(12.0f, true, 25.0f).within.empty());
}

TEST_F(LastFrameTest, AFrameThatMustBeDrawnEverywhereIsAndTheForgottenPictureIsTakenAgain)
{
    for (int i = 0; i < 2 + LastFrame::kTakeBands; ++i)
    {
        Frame(10.0f);
    }
    ASSERT_TRUE(Frame(10.0f).within.empty());
    EXPECT_TRUE(Covers(Frame(10.0f, false).within, kWindow)) << "the kept picture is being drawn";
    last_.Forget();
    EXPECT_TRUE(Covers(Frame(10.0f).within, kWindow)) << "the picture lost";
    EXPECT_TRUE(Covers(Frame(10.0f).within, {0, kSide / LastFrame::kTakeBands, kSide, kSide}));
}

} // namespace
} // namespace Engine
