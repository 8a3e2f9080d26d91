/*
 * Runs the drawing calls of Graphics against a renderer that records what reaches it, then
 * compares the recorded state calls, textures, matrices and vertices with values worked out by
 * hand. Graphics and ShaderRegistry hold static state, so the fixture sets up the shaders before
 * each test and calls StaticInit again after it. State such as the blend mode or the bound texture
 * has to be set before the draw it is meant for, since the tests read its effect from the vertices
 * and shader of the last recorded draw.
 */
#include "support/RecordingRenderer.h"

#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "Engine/Shaders/ShaderRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{

using Testing::RecordingRenderer;
using Testing::RendererScope;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rect kWholeUV{0.0f, 0.0f, 1.0f, 1.0f};

class GraphicsTest : public ::testing::Test
{
protected:
    // Both shaders are needed: the blend test compares draws with DefaultIndex and MultiplyIndex.
    // A failed ASSERT here makes GoogleTest skip the test's body.
    void SetUp() override
    {
        ShaderRegistry::StaticInit();
        ShaderImpl::Failure failure;
        ASSERT_TRUE(
            ShaderRegistry::Register("default", std::make_unique<ShaderImpl>(), "", "", failure));
        ASSERT_TRUE(
            ShaderRegistry::Register("multiply", std::make_unique<ShaderImpl>(), "", "", failure));
    }
    void TearDown() override { ShaderRegistry::StaticInit(); }

    RecordingRenderer& R() { return scope.renderer; }
    // Needs at least one recorded draw. The result refers to the draw that was last at the time of
    // the call, so ask again after drawing more.
    const RecordingRenderer::Draw& LastDraw() { return R().draws.back(); }

    // As a member it is built before SetUp and destroyed after TearDown, so each test has its own
    // recorder for its whole length.
    RendererScope scope;
};

TEST_F(GraphicsTest, ScreenSizeIsOneBeforeInitAndTheRendererSizeAfter)
{
    EXPECT_EQ(Graphics::ScreenWidth, 1.0f);
    EXPECT_EQ(Graphics::ScreenHeight, 1.0f);
    ASSERT_TRUE(Graphics::Init());
    EXPECT_EQ(Graphics::ScreenWidth, 1024.0f);
    EXPECT_EQ(Graphics::ScreenHeight, 768.0f);
}

TEST_F(GraphicsTest, InitFailsWhenTheRendererHasNoContext)
{
    R().initResult = false;
    EXPECT_FALSE(Graphics::Init());
    // A failed Init must stop before any of the reset state is sent.
    EXPECT_TRUE(R().calls.empty());
}

TEST_F(GraphicsTest, ProjectionIsTheOrthographicMatrixOfTheScreen)
{
    R().width = 800;
    R().height = 600;
    ASSERT_TRUE(Graphics::Init());
    // Column by column, with the translation in elements 12 to 14. The depth terms map z = 10 to
    // -1, as (-20 - 90) / 110, and z = -100 to 1, as (200 - 90) / 110, so the quads' depth of 2
    // lies inside the range.
    const float expected[16] = {2.0f / 800, 0,           0, 0,  0, -2.0f / 600,  0, 0, 0,
                                0,          -2.0f / 110, 0, -1, 1, -90.0f / 110, 1};
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_FLOAT_EQ(Graphics::ProjectionMatrix().M[i], expected[i]) << "element " << i;
    }
    // Top-left maps to (-1, 1), bottom-right to (1, -1).
    const Matrix4& p = Graphics::ProjectionMatrix();
    EXPECT_FLOAT_EQ(p.M[0] * 800 + p.M[12], 1.0f);
    EXPECT_FLOAT_EQ(p.M[5] * 600 + p.M[13], -1.0f);
}

TEST_F(GraphicsTest, InitAppliesTheResetStateInOrder)
{
    ASSERT_TRUE(Graphics::Init());
    // The whole list is compared, so a call added, dropped or moved fails, repeats included. The
    // pair 6 7 is the one expected for blend mode 0 below.
    const std::vector<std::string> expected = {
        "blend 6 7",  "blend 6 7",   "state 0 off", "state 1 off", "state 2 off",
        "state 3 on", "state 4 off", "model",       "view",        "projection",
        "wrap 0",     "mask 3",      "blend 6 7",   "aux 7 1",     "no scissor"};
    EXPECT_EQ(R().calls, expected);
}

TEST_F(GraphicsTest, BlendModesGiveTheirFactorPairs)
{
    // Modes 7 and -1 lie just outside the run from 0 to 6 and give the pair 0 0, so a number
    // beyond that run still has a defined result.
    const struct
    {
        int mode;
        int source;
        int destination;
    } cases[] = {{0, 6, 7}, {1, 1, 7}, {2, 1, 7}, {3, 6, 1}, {4, 1, 0},
                 {5, 4, 0}, {6, 6, 7}, {7, 0, 0}, {-1, 0, 0}};
    for (const auto& c : cases)
    {
        // The numbers the content stores, and those of the factors.
        Graphics::SetBlendMode(static_cast<BlendMode>(c.mode));
        EXPECT_EQ(static_cast<int>(Graphics::BlendSource()), c.source) << "mode " << c.mode;
        EXPECT_EQ(static_cast<int>(Graphics::BlendDestination()), c.destination)
            << "mode " << c.mode;
    }
}

TEST_F(GraphicsTest, MultiplyBlendSelectsTheMultiplyShaderAndRestoreGoesBack)
{
    // Gives RestoreBlendMode a known mode to go back to; the restore must bring back the shader as
    // well as the factors.
    Graphics::SetBlendMode(Engine::BlendMode::Alpha);
    Graphics::SetBlendMode(Engine::BlendMode::Multiply);
    Graphics::DrawRect({0, 0}, {2, 2}, kWholeUV, kWhite);
    EXPECT_EQ(LastDraw().shader, ShaderRegistry::MultiplyIndex());
    Graphics::RestoreBlendMode();
    EXPECT_EQ(R().calls.back(), "blend 6 7");
    Graphics::DrawRect({0, 0}, {2, 2}, kWholeUV, kWhite);
    EXPECT_EQ(LastDraw().shader, ShaderRegistry::DefaultIndex());
}

TEST_F(GraphicsTest, QuadUVsAreMappedIntoTheBoundTexture)
{
    Texture sprite("sprite.png");
    sprite.glId = 7;
    sprite.uvOffsetX = 0.25f;
    sprite.uvOffsetY = 0.5f;
    sprite.uvScaleX = 0.5f;
    sprite.uvScaleY = 0.25f;
    Graphics::BindTexture(&sprite);
    // The position is the quad's centre: 10 - 4 / 2 = 8 and 20 - 6 / 2 = 17 for the top-left
    // corner.
    Graphics::DrawRect({10, 20}, {4, 6}, kWholeUV, kWhite);

    const auto& v = LastDraw().vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(LastDraw().kind, "strip");
    // Top-left, top-right, bottom-left, bottom-right.
    EXPECT_FLOAT_EQ(v[0].x, 8.0f);
    EXPECT_FLOAT_EQ(v[0].y, 17.0f);
    EXPECT_FLOAT_EQ(v[3].x, 12.0f);
    EXPECT_FLOAT_EQ(v[3].y, 23.0f);
    EXPECT_FLOAT_EQ(v[0].z, 2.0f);
    // Each coordinate becomes offset + value * scale, so u runs from 0.25 to 0.25 + 1 * 0.5 =
    // 0.75, and v from 0.5 to 0.5 + 1 * 0.25 = 0.75.
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    EXPECT_FLOAT_EQ(v[1].u, 0.75f);
    EXPECT_FLOAT_EQ(v[2].v, 0.75f);

    // With no texture bound the coordinates pass through unchanged; the sprite's offset and scale
    // must not linger.
    Graphics::BindTexture(nullptr);
    Graphics::DrawRect({10, 20}, {4, 6}, kWholeUV, kWhite);
    EXPECT_FLOAT_EQ(LastDraw().vertices[3].u, 1.0f);
    EXPECT_FLOAT_EQ(LastDraw().vertices[3].v, 1.0f);
}

TEST_F(GraphicsTest, QuadBatchesTakeTheUVScaleButNotTheTextureMapping)
{
    Texture sprite("sprite.png");
    sprite.glId = 7;
    sprite.uvOffsetX = 0.5f;
    sprite.uvScaleX = 0.5f;
    Graphics::BindTexture(&sprite);
    GlyphQuad plain{{0, 0, 10, 20}, {0.0f, 0.0f, 1.0f, 1.0f}, 0.0f, kWhite};
    // Turns about its centre (5, 10): the top-left corner, at (-5, -10) from it, goes to (10, -5)
    // from it, which is (15, 5). Its corners start at vertex 6, after the six of the plain quad.
    GlyphQuad turned{{0, 0, 10, 20}, {0.0f, 0.0f, 1.0f, 1.0f}, 90.0f, {1, 0, 0, 1}};
    Graphics::DrawQuadBatch({plain, turned}, {0.5f, 2.0f});

    const auto& draw = LastDraw();
    EXPECT_EQ(draw.kind, "triangles");
    ASSERT_EQ(draw.vertices.size(), 12u);
    // TL, TR, BL, TR, BR, BL.
    EXPECT_FLOAT_EQ(draw.vertices[4].x, 10.0f);
    EXPECT_FLOAT_EQ(draw.vertices[4].y, 20.0f);
    // The batch's own scale gives 1 * 0.5. Were the sprite's offset of 0.5 added too, vertex 0
    // could not stay at u = 0.
    EXPECT_FLOAT_EQ(draw.vertices[4].u, 0.5f);
    EXPECT_FLOAT_EQ(draw.vertices[4].v, 2.0f);
    EXPECT_FLOAT_EQ(draw.vertices[0].u, 0.0f);
    // A quarter turn clockwise takes the top-left corner to the top-right of the turned box.
    EXPECT_NEAR(draw.vertices[6].x, 15.0f, 1e-4);
    EXPECT_NEAR(draw.vertices[6].y, 5.0f, 1e-4);
    EXPECT_EQ(draw.vertices[6].color[0], 255);
    EXPECT_EQ(draw.vertices[6].color[1], 0);

    // An empty batch is still recorded as a draw, one with no vertices; otherwise the twelve from
    // before would be seen here.
    Graphics::DrawQuadBatch({}, {1.0f, 1.0f});
    EXPECT_TRUE(LastDraw().vertices.empty());
}

TEST_F(GraphicsTest, PieDrawsWholeOctantsThenThePartialOne)
{
    const Rect rect{0, 0, 8, 8};
    // Each octant is one triangle of three vertices. 0.5 is four octants, so 12; 0.55 adds a
    // partial fifth, so 15. An exact 0.125 adds no empty partial one, while 0 still gives one
    // triangle.
    const struct
    {
        float fraction;
        size_t vertices;
    } cases[] = {{0.0f, 3}, {0.0625f, 3}, {0.125f, 3}, {0.5f, 12}, {0.55f, 15}, {1.0f, 24}};
    for (const auto& c : cases)
    {
        Graphics::DrawPie(c.fraction, rect, true, kWholeUV, kWhite);
        EXPECT_EQ(LastDraw().vertices.size(), c.vertices) << "fraction " << c.fraction;
    }

    // Half of the first octant. The rim point moves evenly along the edge, not by angle: half way
    // from x = 4 to x = 8 is 6, and u is 6 / 8 = 0.75.
    Graphics::DrawPie(0.0625f, rect, true, kWholeUV, kWhite);
    const auto& half = LastDraw().vertices;
    // Centre, 12 o'clock, then half way to the top-right corner.
    EXPECT_FLOAT_EQ(half[0].x, 4.0f);
    EXPECT_FLOAT_EQ(half[1].x, 4.0f);
    EXPECT_FLOAT_EQ(half[1].y, 0.0f);
    EXPECT_FLOAT_EQ(half[2].x, 6.0f);
    EXPECT_FLOAT_EQ(half[2].u, 0.75f);

    Graphics::DrawPie(0.25f, rect, false, kWholeUV, kWhite);
    // Counter-clockwise the first octant runs to the top-left corner.
    EXPECT_FLOAT_EQ(LastDraw().vertices[2].x, 0.0f);
    EXPECT_FLOAT_EQ(LastDraw().vertices[2].y, 0.0f);

    Graphics::DrawPie(1.0f, rect, true, kWholeUV, kWhite);
    const auto& whole = LastDraw().vertices;
    // The last rim point must meet the first one, or a full pie would show a gap at 12 o'clock.
    EXPECT_FLOAT_EQ(whole.back().x, whole[1].x);
    EXPECT_FLOAT_EQ(whole.back().y, whole[1].y);
}

TEST_F(GraphicsTest, BindTextureSkipsTheTextureBoundLastButNeverNull)
{
    Texture a("a.png");
    a.glId = 3;
    Graphics::BindTexture(&a);
    Graphics::BindTexture(&a);
    Graphics::BindTexture(nullptr);
    Graphics::BindTexture(nullptr);
    // The second bind of a is dropped, but both null binds arrive.
    const std::vector<Texture*> expected = {&a, nullptr, nullptr};
    EXPECT_EQ(R().textures, expected);
}

TEST_F(GraphicsTest, PushesKeepOneLevel)
{
    Matrix4 first = Matrix4::Identity();
    first.M[12] = 5.0f;
    Matrix4 second = Matrix4::Identity();
    second.M[12] = 9.0f;
    Graphics::PushViewMatrix(first);
    Graphics::PushViewMatrix(second);
    // Brings back the matrix the last push replaced, 5 instead of 9, and sends it to the renderer
    // too; the x translation tells the two apart.
    Graphics::PopViewMatrix();
    EXPECT_EQ(Graphics::ViewMatrix().M[12], 5.0f);
    EXPECT_EQ(R().matrices.back().M[12], 5.0f);

    Graphics::PushTextureWrap(WrapMode::Repeat);
    EXPECT_EQ(Graphics::TextureWrap(), WrapMode::Repeat);
    Graphics::PopTextureWrap();
    EXPECT_EQ(Graphics::TextureWrap(), WrapMode::ClampToEdge);
    EXPECT_EQ(R().calls.back(), "wrap 0");

    Graphics::PushScissor({10, 10, 10, 40});
    EXPECT_EQ(R().calls.back(), "scissor");
    // An empty rectangle switches the scissor off, and the pop switches the earlier one on again.
    Graphics::PushScissor({0, 0, 0, 0});
    EXPECT_EQ(R().calls.back(), "no scissor");
    Graphics::PopScissor();
    EXPECT_EQ(R().calls.back(), "scissor");
}

TEST_F(GraphicsTest, ScreenCoverCropsTheSquarePictureToTheScreen)
{
    R().width = 768;
    R().height = 1024;
    Graphics::UpdateScreenSize();
    Graphics::DrawScreenCover({384, 512}, kWhite);
    const auto& v = LastDraw().vertices;
    // The square picture is scaled to the longer side, 1024, so 768 / 1024 = 0.75 of its width
    // shows. The remaining 0.25 is cut evenly, 0.125 from each side.
    EXPECT_FLOAT_EQ(v[0].u, 0.125f);
    EXPECT_FLOAT_EQ(v[3].u, 0.875f);
    EXPECT_FLOAT_EQ(v[0].v, 0.0f);
    EXPECT_FLOAT_EQ(v[3].v, 1.0f);
    EXPECT_FLOAT_EQ(v[3].x, 768.0f);
    EXPECT_FLOAT_EQ(v[3].y, 1024.0f);
}

TEST_F(GraphicsTest, LinesReachTheHalfWidthToEachSide)
{
    Graphics::DrawLine(2.0f, {0, 0, 2}, {10, 0, 2}, kWhite);
    const auto& v = LastDraw().vertices;
    EXPECT_FLOAT_EQ(std::fabs(v[0].y - v[2].y), 4.0f);
    EXPECT_FLOAT_EQ(v[1].x, 10.0f);

    // A line of no length has no direction to take a normal from; its corners must all fall on the
    // point, and a NaN would fail the comparison.
    Graphics::DrawLine(2.0f, {3, 3, 2}, {3, 3, 2}, kWhite);
    for (const Vertex& corner : LastDraw().vertices)
    {
        EXPECT_FLOAT_EQ(corner.x, 3.0f);
        EXPECT_FLOAT_EQ(corner.y, 3.0f);
    }

    size_t before = R().draws.size();
    Graphics::DrawRectOutline(1.0f, {0, 0}, {5, 5}, kWhite);
    // One draw for each side of the rectangle.
    EXPECT_EQ(R().draws.size(), before + 4);
}

} // namespace
} // namespace Engine
