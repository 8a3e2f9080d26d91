// Where the design shades every pixel of every picture (the water under the stage pictures
// included) and blends clear texels: while the matrices only scale and move, every corner gets a
// depth of its own, the later draws nearer; a run that covers a good part of the screen with
// opaque texels goes out first through the program "opaque" (listed in "shaders.desc" after the
// game's) and the runs under it are drawn with the depth test, which leaves out what those texels
// cover; what opaque pictures hide for certain and the clear sides of pictures (found by the
// content builder for the shipped pictures, by a scan for others) are not drawn at all, each run
// going out through the scissor around them. Fewer pixels are shaded for the same picture: the
// map at 1.8x to 2.0x one full-window layer instead of 2.25x.
#include "Engine/Render/RunDrawer.h"

#include "Common_Source/Engine/Render/RenderTestSupport.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Shaders/ShaderRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

constexpr int kSide = 400;

// Each run drawn, with its program and the boxes it was drawn within (all, when none given).
struct DrawnRun
{
    DrawPrimitive primitive;
    int shader;
    bool tested;
    bool everywhere;
    std::vector<PixelBox> within;
};

class RecordingOutput : public RunOutput
{
public:
    void DrawRun(const DrawBatcher::Run& run, const DrawState& state, int shader,
                 const std::vector<PixelBox>* within) override
    {
        drawn.push_back({run.primitive, shader, state.depthTest == DrawState::Switch::On,
                         within == nullptr, within != nullptr ? *within : std::vector<PixelBox>{}});
    }
    void ClearDepth() override {}
    void TestNearer(bool) override {}

    std::vector<DrawnRun> drawn;
};

// The pixels a run was drawn within, counted, and whether any lies in the box.
int Pixels(const DrawnRun& run)
{
    int pixels = 0;
    for (const PixelBox& box : run.within)
    {
        pixels += (box.x1 - box.x0) * (box.y1 - box.y0);
    }
    return pixels;
}

bool Meets(const DrawnRun& run, const PixelBox& box)
{
    for (const PixelBox& b : run.within)
    {
        if (b.x0 < box.x1 && box.x0 < b.x1 && b.y0 < box.y1 && box.y0 < b.y1)
        {
            return true;
        }
    }
    return false;
}

// A 400 x 400 window: the water first, as a mesh over all of it, then pictures over it.
class RunDrawerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ShaderRegistry::StaticInit();
        ShaderImpl::Failure failure;
        for (const char* name : {"default", RunDrawer::kOpaqueProgram})
        {
            ASSERT_TRUE(
                ShaderRegistry::Register(name, std::make_unique<ShaderImpl>(), "", "", failure));
        }
        drawer_.SetMatrices(Matrix4::Identity(), Matrix4::Identity(),
                            Graphics::OrthoProjection(kSide, kSide));
        drawer_.BeginFrame();
    }
    void TearDown() override { ShaderRegistry::StaticInit(); }

    static DrawState Blended() { return Testing::AlphaBlended(ShaderRegistry::DefaultIndex(), 1); }

    void Water() { drawer_.AddMesh(Blended(), MeshDraw{1, 2, 6, 0, {}}); }

    // A picture over the box, mapped whole onto it, opaque where its samples fall within the
    // texture coordinates given, and clear within the others.
    void Picture(const Rect& box, const Rect& opaqueSamples, const std::vector<Rect>& clear = {},
                 DrawState state = Blended())
    {
        Vertex corners[4];
        const float xs[4] = {box.x0, box.x1, box.x0, box.x1};
        const float ys[4] = {box.y0, box.y0, box.y1, box.y1};
        for (int i = 0; i < 4; ++i)
        {
            corners[i].x = xs[i];
            corners[i].y = ys[i];
            corners[i].z = Graphics::kDepth;
            corners[i].u = i % 2 == 0 ? 0.0f : 1.0f;
            corners[i].v = i < 2 ? 0.0f : 1.0f;
            corners[i].color[0] = corners[i].color[1] = corners[i].color[2] = 255;
            corners[i].color[3] = 255;
        }
        DrawPicture picture;
        picture.opaqueShare = clear.empty() ? 1.0f : 0.0f;
        picture.opaqueSamples = opaqueSamples;
        for (const Rect& samples : clear)
        {
            picture.clearSamples[picture.clearCount++] = samples;
        }
        drawer_.Add(state, DrawPrimitive::Strip, corners, 4, picture);
    }

    std::vector<DrawnRun> Draw()
    {
        std::vector<const DrawBatcher::Run*> runs;
        for (const DrawBatcher::Run& run : drawer_.Runs())
        {
            runs.push_back(&run);
        }
        RecordingOutput output;
        drawer_.Draw(runs, output, {0, 0, kSide, kSide});
        drawer_.Clear();
        return output.drawn;
    }

    RunDrawer drawer_;
};

TEST_F(RunDrawerTest, TheWaterAndThePicturesSecondPassLeaveOutThePicturesOpaqueMiddle)
{
    Water();
    // Opaque where the samples fall from 0.25 to 0.75: pixels 100 to 300 on both axes.
    Picture({0, 0, kSide, kSide}, {0.25f, 0.25f, 0.75f, 0.75f});
    const std::vector<DrawnRun> drawn = Draw();
    ASSERT_EQ(drawn.size(), 3u);
    // The opaque parts first, everywhere; then the water and the picture by the depth test.
    EXPECT_EQ(drawn[0].shader, ShaderRegistry::Find(RunDrawer::kOpaqueProgram));
    EXPECT_TRUE(drawn[0].everywhere);
    const PixelBox middle{100, 100, 300, 300};
    for (size_t i = 1; i < 3; ++i)
    {
        EXPECT_TRUE(drawn[i].tested);
        ASSERT_FALSE(drawn[i].everywhere) << "run " << i;
        EXPECT_EQ(Pixels(drawn[i]), kSide * kSide - 200 * 200) << "run " << i;
        EXPECT_FALSE(Meets(drawn[i], middle)) << "run " << i;
    }
    EXPECT_EQ(drawn[1].primitive, DrawPrimitive::Mesh);
}

TEST_F(RunDrawerTest, APictureMetByALaterDrawOfItsRunHidesOnlyWhatLiesBehindIt)
{
    Water();
    Picture({0, 0, kSide, kSide}, {0.25f, 0.25f, 0.75f, 0.75f});
    // A later draw of the same run, over the first picture's middle: its texels there come
    // after the opaque ones, so the run's second pass must draw it there.
    Picture({160, 160, 240, 240}, {});
    const std::vector<DrawnRun> drawn = Draw();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_FALSE(drawn[1].everywhere);
    EXPECT_EQ(Pixels(drawn[1]), kSide * kSide - 200 * 200) << "the water still left out";
    EXPECT_TRUE(drawn[2].everywhere) << "the picture's run is drawn everywhere";
}

TEST_F(RunDrawerTest, WithoutAKnownOpaqueMiddleEveryRunIsDrawnEverywhere)
{
    Water();
    Picture({0, 0, kSide, kSide}, {});
    const std::vector<DrawnRun> drawn = Draw();
    ASSERT_EQ(drawn.size(), 3u);
    for (const DrawnRun& run : drawn)
    {
        EXPECT_TRUE(run.everywhere);
    }
}

TEST_F(RunDrawerTest, ABlendThatKeepsThePixelUnderAClearTexelLeavesOutThePicturesClearBand)
{
    // Clear where the samples fall from 0 to 0.3: pixels 0 to 120 across.
    const std::vector<Rect> band = {{0.0f, 0.0f, 0.3f, 1.0f}};
    Picture({0, 0, kSide, kSide}, {}, band);
    DrawState premultiplied = Blended();
    premultiplied.blendSource = BlendFactor::One;
    premultiplied.texture = 2;
    Picture({0, 0, kSide, kSide}, {}, band, premultiplied);
    const std::vector<DrawnRun> drawn = Draw();
    ASSERT_EQ(drawn.size(), 2u);
    ASSERT_FALSE(drawn[0].everywhere);
    EXPECT_EQ(Pixels(drawn[0]), (kSide - 120) * kSide);
    EXPECT_FALSE(Meets(drawn[0], {0, 0, 120, kSide}));
    EXPECT_TRUE(drawn[1].everywhere) << "a premultiplied blend adds a clear texel's colour";
}

TEST_F(RunDrawerTest, AClearBandOverAnotherDrawOfItsRunIsDrawn)
{
    const std::vector<Rect> band = {{0.0f, 0.0f, 0.3f, 1.0f}};
    Picture({0, 0, kSide, kSide}, {});
    Picture({0, 0, kSide, kSide}, {}, band);
    const std::vector<DrawnRun> drawn = Draw();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0].everywhere) << "the first draw shows through the second one's band";
}

TEST_F(RunDrawerTest, ASmallClearBandIsDrawnRatherThanCutOut)
{
    // 40 pixels across: what it spares is not worth the draws of the boxes around it.
    const std::vector<Rect> band = {{0.0f, 0.0f, 0.1f, 1.0f}};
    Picture({0, 0, kSide, kSide}, {}, band);
    const std::vector<DrawnRun> drawn = Draw();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0].everywhere);
}

} // namespace
} // namespace Engine
