// Frames of a scene whose background, board and panel stay the same while a quad moves over them
// under a glow: once they have been steady long enough the renderer keeps them in a picture of
// the window and copies it in. Each frame is drawn with that and again with every run drawn: the
// pixels are the same on every frame, the one that draws the picture, those that copy it in, and
// those after a kept run, a kept texture's texels or the clear colour change, those after the
// copies were warmed up out of a frame, and those of a picture made again, twice.

#include "Engine/Render/Graphics.h"
#include "Engine/Render/RendererOpenGL.h"
#include "Engine/Render/SteadyBackdrop.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"

#include "e2e/gl/PictureTestWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

constexpr Rect kWhole{0.0f, 0.0f, 1.0f, 1.0f};
constexpr int kChangeFrame = SteadyBackdrop::kSteadyFrames + 5;
// Where the board moves a second time, once its picture was made again and copied in.
constexpr int kSecondChange = kChangeFrame + SteadyBackdrop::kSteadyFrames + 10;
constexpr int kFrames = kSecondChange + 10;

struct SceneCase
{
    const char* what;
    // What changes at kChangeFrame.
    bool panelMoves = false;
    bool texelsChange = false;
    bool clearChanges = false;
    // From kChangeFrame on the window is cleared to another colour out of a frame and the
    // renderer warms its copies up before each frame: the picture must keep what it holds.
    bool warmUpBetween = false;
    // The board, which the picture holds, moves at kChangeFrame and again at kSecondChange: the
    // picture made again must be taken again, each band of it.
    bool boardMoves = false;
};

void PrintTo(const SceneCase& c, std::ostream* out)
{
    *out << c.what;
}

class SteadyBackdropGLTest : public ::testing::TestWithParam<SceneCase>,
                             protected GLTesting::PictureSuite
{
protected:
    static void SetUpTestSuite() { OpenSuite(); }
    static void TearDownTestSuite() { CloseSuite(); }

    // The board's picture: stripes and a blend of colours, mostly opaque.
    static void MakeBoard()
    {
        GLTesting::MakeStripedBoard(Board(), [](int, int) { return uint8_t{200}; });
        Board().opaqueShare = 0.0f;
    }

    static void PaintScene(const SceneCase& c, int frame)
    {
        const float width = Graphics::ScreenWidth;
        const float height = Graphics::ScreenHeight;
        const bool changed = frame >= kChangeFrame;
        // The clear colour shows through the background.
        Graphics::BindTexture(TextureManager::GetTexture("rgb.png"));
        Graphics::DrawRect({width / 2.0f, height / 2.0f}, {width, height}, kWhole,
                           {1.0f, 1.0f, 1.0f, 0.7f});
        Graphics::BindTexture(&Board());
        const float boardShift =
            !c.boardMoves ? 0.0f : (frame >= kSecondChange ? 12.0f : (changed ? 6.0f : 0.0f));
        Graphics::DrawRect({width / 2.0f, height / 2.0f + 20.0f + boardShift},
                           {width, height - 40.0f}, kWhole, {1.0f, 1.0f, 1.0f, 0.9f});
        Graphics::BindTexture(nullptr);
        const float x = 200.0f + static_cast<float>(frame) * 4.0f;
        Graphics::DrawRect({x, 250.0f}, {80.0f, 80.0f}, kWhole, {0.0f, 0.0f, 1.0f, 0.5f});
        Graphics::BindTexture(TextureManager::GetTexture("rgba.png"));
        Graphics::DrawRect({300.0f, 250.0f}, {300.0f, 200.0f}, kWhole, {1.0f, 1.0f, 1.0f, 0.6f});
        const float panelX = c.panelMoves && changed ? 560.0f : 600.0f;
        Graphics::DrawRect({panelX, 100.0f}, {120.0f, 60.0f}, kWhole, ColorWhite);
        Graphics::BindTexture(nullptr);
    }

    // The frame painted with the steady runs kept or with every run drawn.
    static std::vector<uint8_t> Paint(const SceneCase& c, int frame, bool keep)
    {
        FrameSavings savings;
        savings.keepSteadyBackdrop = keep;
        // The kept picture alone: LastFrameGLTest holds frames drawn only where they changed.
        savings.keepLastFrame = false;
        return GLTesting::PaintFrame(savings,
                                     [&]
                                     {
                                         const bool changed = frame >= kChangeFrame;
                                         TheRenderer->Clear(c.clearChanges && changed
                                                                ? Color{0.5f, 0.2f, 0.1f, 1.0f}
                                                                : Color{0.0f, 0.3f, 0.0f, 1.0f});
                                         PaintScene(c, frame);
                                     });
    }
};

// Drawing a steady background every frame costs more than one copy on a software rasteriser. There,
// runs steady for 30 frames are kept in a picture of the window, taken a band a frame, and copied
// in; the level loader's free step uses its copies once behind the loading screen. The pixels are
// the same. The parts are held by SteadyBackdropTest, BackdropPictureContextTest and
// BackdropPictureBands.
TEST_P(SteadyBackdropGLTest, EveryFrameIsAsWhenEveryRunIsDrawn)
{
    ASSERT_TRUE(Initialised());
    const SceneCase& c = GetParam();
    auto& renderer = dynamic_cast<RendererOpenGL&>(*TheRenderer);
    renderer.RestartSteadyRuns();
    MakeBoard();
    const uint64_t copiesBefore = renderer.BackdropCopyCount();
    uint64_t copiesBeforeChange = 0;
    for (int frame = 0; frame < kFrames; ++frame)
    {
        if (frame == kChangeFrame)
        {
            copiesBeforeChange = renderer.BackdropCopyCount();
            if (c.texelsChange)
            {
                // New texels under the same name: the board drawn into.
                TheRenderer->BeginRenderTarget(&Board());
                TheRenderer->Clear({0.9f, 0.2f, 0.1f, 1.0f});
                TheRenderer->EndRenderTarget();
            }
        }
        const std::vector<uint8_t> drawn = Paint(c, frame, false);
        if (c.warmUpBetween && frame >= kChangeFrame)
        {
            TheRenderer->Clear({1.0f, 0.0f, 0.0f, 1.0f});
            Graphics::WarmUpSavings();
        }
        const std::vector<uint8_t> kept = Paint(c, frame, true);
        const size_t differing = GLTesting::DifferingBytes(drawn, kept);
        EXPECT_EQ(differing, 0u) << c.what << ", frame " << frame;
    }
    EXPECT_GT(copiesBeforeChange, copiesBefore) << "the steady runs were kept";
    if (!c.panelMoves && !c.texelsChange && !c.clearChanges && !c.boardMoves)
    {
        EXPECT_EQ(renderer.BackdropCopyCount() - copiesBeforeChange,
                  static_cast<uint64_t>(kFrames - kChangeFrame));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SteadyBackdropGLTest,
    ::testing::Values(SceneCase{"nothing but the moving quad changes"},
                      SceneCase{"the panel moves", true, false, false},
                      SceneCase{"the board's texels change", false, true, false},
                      SceneCase{"the clear colour changes", false, false, true},
                      SceneCase{"the copies warmed up between frames", false, false, false, true},
                      SceneCase{"the board moves twice", false, false, false, false, true}),
    [](const ::testing::TestParamInfo<SceneCase>& info)
    { return "Scene" + std::to_string(info.index); });

} // namespace
} // namespace Engine
