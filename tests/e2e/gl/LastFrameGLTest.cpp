// Frames drawn only where they changed since the frame before, the rest copied from the last
// frame's picture, keep every pixel of the frame drawn whole: a scene like a level's (a
// background, a board, chips that move, come and go in the middle of their run, a run that comes
// and goes, a counter that grows, a full-window gradient over it all and panels over that) is
// drawn frame after frame with every saving and again with every run drawn, through the frames
// the picture is taken in bands, those drawn within the changed boxes, one whose picture's texels
// change, one whose clear colour changes and one where everything moves. A box left out of the
// redraw would show the last frame's pixels there; a box whose runs were not all drawn would
// show the copy without them.

#include "Engine/Render/Graphics.h"
#include "Engine/Render/RendererOpenGL.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"

#include "e2e/gl/PictureTestWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine
{
namespace
{

constexpr Rect kWhole{0.0f, 0.0f, 1.0f, 1.0f};
// What happens when.
constexpr int kTexelsChange = 40;
constexpr int kClearChanges = 50;
constexpr int kAllMove = 60;
constexpr int kFrames = 75;

class LastFrameGLTest : public ::testing::Test, protected GLTesting::PictureSuite
{
protected:
    static void SetUpTestSuite() { OpenSuite(); }
    static void TearDownTestSuite() { CloseSuite(); }

    static void MakeBoard()
    {
        GLTesting::MakeStripedBoard(Board(), [](int x, int y)
                                    { return uint8_t((x / 8 + y / 8) % 2 == 0 ? 255 : 180); });
    }

    // Eight chips in a row of one batch; the third and the sixth move, the fifth is there only
    // on some frames (so the run's corners after it move along), all of them from kAllMove on.
    static void Chips(int frame)
    {
        std::vector<GlyphQuad> chips;
        for (int i = 0; i < 8; ++i)
        {
            if (i == 4 && frame % 6 < 3)
            {
                continue;
            }
            const bool moves = i == 2 || i == 5 || frame >= kAllMove;
            const float dy = moves ? static_cast<float>(frame % 9) * 3.0f : 0.0f;
            GlyphQuad chip;
            const float x = 160.0f + static_cast<float>(i) * 60.0f;
            chip.rect = {x, 200.0f + dy, x + 50.0f, 250.0f + dy};
            chip.uv = kWhole;
            chip.color = {1.0f, 0.6f + 0.05f * static_cast<float>(i), 0.5f, 0.9f};
            chips.push_back(chip);
        }
        Graphics::BindTexture(TextureManager::GetTexture("rgba.png"));
        Graphics::DrawQuadBatch(chips, {1.0f, 1.0f});
    }

    static void PaintScene(int frame)
    {
        const float width = Graphics::ScreenWidth;
        const float height = Graphics::ScreenHeight;
        Graphics::BindTexture(TextureManager::GetTexture("rgb.png"));
        Graphics::DrawRect({width / 2.0f, height / 2.0f}, {width, height}, kWhole,
                           {1.0f, 1.0f, 1.0f, 0.7f});
        Graphics::BindTexture(&Board());
        Graphics::DrawRect({width / 2.0f, height / 2.0f}, {width - 200.0f, height - 100.0f}, kWhole,
                           {1.0f, 1.0f, 1.0f, 0.95f});
        Chips(frame);
        // A run that comes and goes: a glow on every fourth frame.
        if (frame % 4 == 0)
        {
            Graphics::BindTexture(nullptr);
            Graphics::DrawRect({400.0f, 400.0f}, {90.0f, 60.0f}, kWhole, {1.0f, 1.0f, 0.0f, 0.4f});
        }
        // The gradient over the whole window, the board and the chips.
        Graphics::BindTexture(TextureManager::GetTexture("rgba.png"));
        Graphics::DrawRect({width / 2.0f, height / 2.0f}, {width, height}, kWhole,
                           {0.3f, 0.3f, 1.0f, 0.35f});
        // The panels over it, and a counter that grows every seventh frame.
        Graphics::BindTexture(TextureManager::GetTexture("rgb.png"));
        Graphics::DrawRect({80.0f, 80.0f}, {120.0f, 100.0f}, kWhole, ColorWhite);
        Graphics::DrawRect({width - 80.0f, 80.0f}, {120.0f, 100.0f}, kWhole, ColorWhite);
        Graphics::BindTexture(nullptr);
        const float counter = 20.0f + static_cast<float>(frame / 7 % 5) * 10.0f;
        Graphics::DrawRect({80.0f, 80.0f}, {counter, 20.0f}, kWhole, {0.1f, 0.1f, 0.1f, 1.0f});
    }

    static std::vector<uint8_t> Paint(int frame, bool saved)
    {
        FrameSavings savings;
        savings.keepSteadyBackdrop = saved;
        savings.keepLastFrame = saved;
        return GLTesting::PaintFrame(savings,
                                     [&]
                                     {
                                         TheRenderer->Clear(frame >= kClearChanges
                                                                ? Color{0.4f, 0.1f, 0.2f, 1.0f}
                                                                : Color{0.0f, 0.2f, 0.3f, 1.0f});
                                         PaintScene(frame);
                                     });
    }
};

// Chains and idle chips change the board alone, so with the kept picture the last frame is kept
// too: a frame is drawn only in the boxes where its runs changed or the picture lags, and copied
// elsewhere; the picture takes back at most a band a frame. The pixels are the same. The parts are
// held by FrameDamageTest, LastFrameTest and JoinedTest, and a level's chain and cascade by
// FrameIdentityGLTest.AChainAndItsCascadeKeepEveryPixelFrameByFrame.
TEST_F(LastFrameGLTest, EveryFrameDrawnWhereItChangedIsAsTheFrameDrawnWhole)
{
    ASSERT_TRUE(Initialised());
    auto& renderer = dynamic_cast<RendererOpenGL&>(*TheRenderer);
    renderer.RestartSteadyRuns();
    MakeBoard();
    const uint64_t copiesBefore = renderer.LastFrameCopyCount();
    for (int frame = 0; frame < kFrames; ++frame)
    {
        if (frame == kTexelsChange)
        {
            TheRenderer->BeginRenderTarget(&Board());
            TheRenderer->Clear({0.9f, 0.2f, 0.1f, 1.0f});
            TheRenderer->EndRenderTarget();
        }
        const std::vector<uint8_t> whole = Paint(frame, false);
        const std::vector<uint8_t> saved = Paint(frame, true);
        const size_t differing = GLTesting::DifferingBytes(whole, saved);
        EXPECT_EQ(differing, 0u) << "frame " << frame;
        if (differing != 0)
        {
            GLTesting::SaveFrame("last_frame_" + std::to_string(frame) + ".png");
        }
    }
    // Most frames changed in a few places and were drawn there alone.
    EXPECT_GT(renderer.LastFrameCopyCount() - copiesBefore, static_cast<uint64_t>(kFrames / 2));
}

} // namespace
} // namespace Engine
