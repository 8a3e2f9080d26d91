// The real drawing path on the SDL OpenGL context (Mesa under Xvfb): shaders from the content
// folder, a texture through the texture manager, pixels read back.

#include "Engine/Desc/DescNode.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/RendererGLWinDesktop.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Shaders/GLDefaultShader.h"
#include "Engine/Shaders/MapWaterShader.h"
#include "Engine/Shaders/ShaderList.h"
#include "Engine/Shaders/ShaderRegistry.h"

#include "e2e/gl/GLTestWindow.h"
#include <GL/glew.h>
#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

// One window and context for the whole program, as in the game.
class RenderGLTest : public ::testing::Test
{
protected:
    // The log sink goes in before the window opens, so what is logged while the window and the
    // programs are made lands in Logged(), which SetUp and the shader list test read later.
    static void SetUpTestSuite()
    {
        SetLogSink([](const char* message) { Logged() += message; });
        Initialised() = GLTesting::OpenWindow();

        GLTesting::UseFixturePictures();
        std::string shaderError;
        // The load must succeed although the list ends with blur, which does not load: a program
        // that fails is logged and left out, and the others stay usable.
        ASSERT_TRUE(LoadShaders(
            DescNode(std::string("Shaders={ default, multiply, grayscale, water_low, blur }")),
            shaderError))
            << shaderError;
    }

    // The textures are deleted while the window and its context still exist, and the sink is taken
    // away last, so messages logged during the closing are still collected.
    static void TearDownTestSuite()
    {
        TextureManager::DeleteAll();
        GLTesting::CloseWindow();
        SetLogSink({});
    }

    // A failed assertion here keeps the test body from running, so no test draws without a window.
    // Each test starts from a new frame, as several draw at the same places and count on a black
    // ground.
    void SetUp() override
    {
        ASSERT_TRUE(Initialised()) << Logged();
        GLTesting::BeginFrame();
    }

    // The pixel at screen (x, y), y growing downward.
    static std::array<int, 3> PixelAt(int x, int y)
    {
        uint8_t rgba[4] = {0, 0, 0, 0};
        // OpenGL counts rows from the bottom, so y is turned over: in a window 600 high, y = 50
        // reads row 549.
        glReadPixels(x, TheRenderer->GetHeight() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    // The tolerance of 3 takes up rounding in the blending: half of 255 is 127.5 and may come back
    // as 127 or 128. The position serves the failure message alone.
    static void ExpectNear(std::array<int, 3> actual, std::array<int, 3> expected, int x, int y)
    {
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(actual[i], expected[i], 3) << "channel " << i << " at " << x << ", " << y;
        }
    }
    // Static, because googletest makes a new fixture object for each test while the window is
    // opened once for the suite.
    static bool& Initialised()
    {
        static bool initialised = false;
        return initialised;
    }
    static std::string& Logged()
    {
        static std::string logged;
        return logged;
    }
};

TEST_F(RenderGLTest, ContextScreenSizeAndASecondInitKeepingTheContext)
{
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(Graphics::ScreenWidth, static_cast<float>(TheWindow->ClientWidth()));
    EXPECT_GT(Graphics::ScreenWidth, 1.0f);
    // Initialising again must succeed without making a new context; textures and programs belong
    // to the context they were made in.
    EXPECT_TRUE(TheRenderer->Init(FrameSavings{}));
    EXPECT_EQ(SDL_GL_GetCurrentContext(), context);
}

TEST_F(RenderGLTest, ShaderListBuildsTheKnownProgramsWithoutErrors)
{
    EXPECT_EQ(Logged().find("Shader compile error"), std::string::npos) << Logged();
    EXPECT_EQ(Logged().find("Shader program compile error"), std::string::npos) << Logged();
    // Five programs were asked for and four are registered, in the order of the list. This has to
    // hold before the loop indexes the registry.
    ASSERT_EQ(ShaderRegistry::Count(), 4);
    const char* names[] = {"default", "multiply", "grayscale", "water_low"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(ShaderRegistry::At(i)->name, names[i]);
    }
    // The cast gives null for another class, so these lines check which class stands behind a
    // program: grayscale runs on the default one, water_low on its own.
    EXPECT_NE(dynamic_cast<GLDefaultShader*>(ShaderRegistry::At(2)->impl.get()), nullptr);
    EXPECT_NE(dynamic_cast<MapWaterShader*>(ShaderRegistry::At(3)->impl.get()), nullptr);
    EXPECT_EQ(ShaderRegistry::Find("blur"), -1);
    EXPECT_EQ(ShaderRegistry::DefaultIndex(), 0);
    EXPECT_EQ(ShaderRegistry::MultiplyIndex(), 1);
    // blur has no sources in the content folder.
    EXPECT_NE(Logged().find("Shader load error: blur_vs.glsl: 0 blur_fs.glsl: 0\n"),
              std::string::npos);
}

TEST_F(RenderGLTest, UntexturedAndBlendedQuads)
{
    // Rectangles are given by centre and size: this one covers 10 to 90 both ways, so the pixel at
    // (5, 5) stays black.
    Graphics::DrawRect({50, 50}, {80, 80}, {0, 0, 1, 1}, {1.0f, 0.0f, 0.0f, 1.0f});
    Graphics::DrawRect({250, 50}, {80, 80}, {0, 0, 1, 1}, {1.0f, 1.0f, 1.0f, 1.0f});
    Graphics::DrawRect({250, 50}, {80, 80}, {0, 0, 1, 1}, {0.0f, 0.0f, 1.0f, 0.5f});
    Graphics::SetBlendMode(Engine::BlendMode::Additive);
    Graphics::DrawRect({450, 50}, {80, 80}, {0, 0, 1, 1}, {1.0f, 0.0f, 0.0f, 1.0f});
    // Added to the red below, the green gives 0.5 * 255 = 127 and leaves red at 255; alpha
    // blending would have halved the red.
    Graphics::DrawRect({450, 50}, {80, 80}, {0, 0, 1, 1}, {0.0f, 1.0f, 0.0f, 0.5f});
    Graphics::SetBlendMode(Engine::BlendMode::Alpha);

    ExpectNear(PixelAt(50, 50), {255, 0, 0}, 50, 50);
    ExpectNear(PixelAt(5, 5), {0, 0, 0}, 5, 5);
    // Half blue over white.
    ExpectNear(PixelAt(250, 50), {127, 127, 255}, 250, 50);
    // Additive: half green added to red.
    ExpectNear(PixelAt(450, 50), {255, 127, 0}, 450, 50);
}

TEST_F(RenderGLTest, TexturedQuadThroughTheTextureManager)
{
    Texture* texture = TextureManager::GetTexture("rgb.png");
    ASSERT_NE(texture, nullptr);
    Graphics::BindTexture(texture);
    EXPECT_NE(texture->glId, -1);
    EXPECT_EQ(texture->imageWidth, 3);
    // Each texel becomes a 100 x 100 block; its centre samples the texel alone.
    Graphics::DrawRect({150, 300}, {300, 200}, {0, 0, 1, 1}, {1.0f, 1.0f, 1.0f, 1.0f});
    Graphics::BindTexture(nullptr);

    // The quad covers x 0 to 300 and y 200 to 400, so the samples sit at the block centres. Red,
    // green and blue are expected in the upper row, which also shows that the picture is not
    // upside down.
    const struct
    {
        int x;
        int y;
        std::array<int, 3> colour;
    } samples[] = {{50, 250, {255, 0, 0}},  {150, 250, {0, 255, 0}},
                   {250, 250, {0, 0, 255}}, {50, 350, {255, 255, 255}},
                   {150, 350, {0, 0, 0}},   {250, 350, {128, 128, 128}}};
    for (const auto& s : samples)
    {
        ExpectNear(PixelAt(s.x, s.y), s.colour, s.x, s.y);
    }
}

TEST_F(RenderGLTest, TintedTextureAndMultiplyShader)
{
    Texture* texture = TextureManager::GetTexture("rgba.png");
    ASSERT_NE(texture, nullptr);
    // Multiplying needs a white ground: over the black of a new frame every product would be
    // black, whatever the texture held.
    Graphics::DrawRect({150, 300}, {300, 200}, {0, 0, 1, 1}, {1.0f, 1.0f, 1.0f, 1.0f});
    Graphics::BindTexture(texture);
    // Multiply: red keeps only red of the white; the fully transparent texel leaves white.
    Graphics::SetBlendMode(Engine::BlendMode::Multiply);
    Graphics::DrawRect({150, 300}, {300, 200}, {0, 0, 1, 1}, {1.0f, 1.0f, 1.0f, 1.0f});
    Graphics::SetBlendMode(Engine::BlendMode::Alpha);
    Graphics::BindTexture(nullptr);
    ExpectNear(PixelAt(50, 250), {255, 0, 0}, 50, 250);
    ExpectNear(PixelAt(250, 250), {255, 255, 255}, 250, 250);
}

TEST_F(RenderGLTest, ScissorClipsDrawing)
{
    // The quad reaches from 0 to 200 both ways, so (150, 150) would be green without the scissor.
    // The green at (50, 50) shows that the box is measured from the top left.
    Graphics::PushScissor({0, 0, 100, 100});
    Graphics::DrawRect({100, 100}, {200, 200}, {0, 0, 1, 1}, {0.0f, 1.0f, 0.0f, 1.0f});
    Graphics::PopScissor();
    ExpectNear(PixelAt(50, 50), {0, 255, 0}, 50, 50);
    ExpectNear(PixelAt(150, 150), {0, 0, 0}, 150, 150);
}

TEST_F(RenderGLTest, CompressedFormatsGiveANameWithoutImage)
{
    int id =
        TheRenderer->CreateTexture(8, 8, nullptr, PixelFormat::Pvrtc4, WrapMode::ClampToEdge, 0);
    // Zero is never the name of a texture in OpenGL, so a positive id means that a name was made,
    // even with no pixels given.
    EXPECT_GT(id, 0);
    uint8_t bytes[4];
    TheRenderer->ColorToBytes(bytes, {1.0f, 0.5f, 0.0f, 1.0f});
    EXPECT_EQ(bytes[0], 255);
    // 0.5 * 255 is 127.5, and the exact 127 holds the conversion to cutting the fraction off, not
    // rounding up.
    EXPECT_EQ(bytes[1], 127);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 255);
}

} // namespace
} // namespace Engine
