// Within a frame the renderer collects draws into runs and sends the state a run needs when it
// draws it. Each case draws overlapping quads with a change of state between them, once inside a
// frame and once with every draw sent as it comes: the pixels are the same.

#include "Engine/Desc/DescNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/RendererOpenGL.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Shaders/ShaderList.h"

#include "e2e/gl/GLTestWindow.h"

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
constexpr Color kHalfBlue{0.0f, 0.0f, 1.0f, 0.5f};

struct StateCase
{
    const char* what;
    std::function<void()> paint;
};

void PrintTo(const StateCase& c, std::ostream* out)
{
    *out << c.what;
}

class CollectedDrawsGLTest : public ::testing::TestWithParam<StateCase>
{
protected:
    static void SetUpTestSuite()
    {
        Initialised() = GLTesting::OpenWindow();
        FileSystem::DataPath = std::string(QS_SOURCE_DIR) + "/content";
        FileSystem::UserPath = std::string(QS_TEST_FIXTURES) + "/images";
        FileSystem::Init();
        TextureManager::RegisterAllImages();
        LoadShaders(DescNode(std::string("Shaders={ default, multiply }")));
    }

    static void TearDownTestSuite()
    {
        TextureManager::DeleteAll();
        GLTesting::CloseWindow();
    }

    // The case painted in a frame, draws collected or not, from a fresh state and unloaded
    // pictures, so that both paintings start alike.
    static std::vector<uint8_t> Paint(const StateCase& c, bool collect)
    {
        TextureManager::UnloadAll();
        GLTesting::BeginFrame();
        RendererOpenGL::CollectDraws = collect;
        TheRenderer->BeginFrame();
        c.paint();
        TheRenderer->EndFrame();
        RendererOpenGL::CollectDraws = true;
        Graphics::BindTexture(nullptr);
        int width = 0;
        int height = 0;
        return GLTesting::ReadFrame(width, height);
    }

    static bool& Initialised()
    {
        static bool initialised = false;
        return initialised;
    }
};

Texture* Picture(const char* name)
{
    return TextureManager::GetTexture(name);
}

void Rect80(float x, float y, const Color& colour)
{
    Graphics::DrawRect({x, y}, {80, 80}, kWhole, colour);
}

TEST_P(CollectedDrawsGLTest, EveryPixelIsAsWhenEachDrawGoesOutAtOnce)
{
    ASSERT_TRUE(Initialised());
    const StateCase& c = GetParam();
    const std::vector<uint8_t> atOnce = Paint(c, false);
    const std::vector<uint8_t> collected = Paint(c, true);
    size_t lit = 0;
    size_t differing = 0;
    for (size_t i = 0; i < atOnce.size(); ++i)
    {
        lit += atOnce[i] != 0 && i % 4 != 3 ? 1 : 0;
        differing += atOnce[i] != collected[i] ? 1 : 0;
    }
    EXPECT_GT(lit, 1000u) << c.what << ": something is drawn";
    EXPECT_EQ(differing, 0u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectedDrawsGLTest,
    ::testing::Values(
        StateCase{"a texture, then none over it, then the texture again",
                  []
                  {
                      Graphics::BindTexture(Picture("rgba.png"));
                      Rect80(100, 100, ColorWhite);
                      Graphics::BindTexture(nullptr);
                      Rect80(140, 100, kHalfBlue);
                      Graphics::BindTexture(Picture("rgba.png"));
                      Rect80(180, 100, ColorWhite);
                      Rect80(400, 100, ColorWhite);
                  }},
        StateCase{"alpha, additive and multiplying blends over one another",
                  []
                  {
                      Graphics::BindTexture(Picture("rgb.png"));
                      Rect80(100, 100, ColorWhite);
                      Graphics::SetBlendMode(3);
                      Rect80(140, 120, kHalfBlue);
                      Graphics::SetBlendMode(5);
                      Rect80(120, 140, ColorWhite);
                      Graphics::SetBlendMode(0);
                      Rect80(160, 160, kHalfBlue);
                  }},
        StateCase{"an opaque picture drawn unblended between blended ones",
                  []
                  {
                      Graphics::BindTexture(Picture("rgba.png"));
                      Rect80(100, 100, ColorWhite);
                      Graphics::BindTexture(Picture("rgb.png"));
                      Rect80(140, 100, ColorWhite);
                      Graphics::BindTexture(nullptr);
                      Rect80(180, 100, kHalfBlue);
                      Graphics::BindTexture(Picture("rgb.png"));
                      Rect80(220, 100, ColorWhite);
                  }},
        StateCase{"a scissor pushed and popped",
                  []
                  {
                      Rect80(100, 100, kHalfBlue);
                      Graphics::PushScissor({0, 0, 120, 120});
                      Rect80(110, 110, ColorWhite);
                      Graphics::PopScissor();
                      Rect80(120, 120, kHalfBlue);
                  }},
        StateCase{"a view matrix pushed and popped",
                  []
                  {
                      Rect80(100, 100, kHalfBlue);
                      Matrix4 moved = Matrix4::Identity();
                      moved.M[12] = 30.0f;
                      Graphics::PushViewMatrix(moved);
                      Rect80(100, 100, kHalfBlue);
                      Graphics::PopViewMatrix();
                      Rect80(120, 120, kHalfBlue);
                  }},
        StateCase{"the wrap of the bound texture changed after its draw",
                  []
                  {
                      Graphics::BindTexture(Picture("rgb.png"));
                      Graphics::PushTextureWrap(1);
                      Graphics::DrawRect({200, 200}, {300, 200}, {0, 0, 3, 3}, ColorWhite);
                      Graphics::PopTextureWrap();
                      Rect80(400, 200, kHalfBlue);
                  }},
        StateCase{"a texture loaded within the frame, between draws of another",
                  []
                  {
                      Graphics::BindTexture(Picture("rgb.png"));
                      Rect80(100, 100, ColorWhite);
                      Graphics::BindTexture(Picture("rgba.png"));
                      Rect80(130, 100, ColorWhite);
                      Graphics::BindTexture(Picture("rgb.png"));
                      Rect80(160, 100, kHalfBlue);
                  }},
        StateCase{"a texture deleted right after its draw",
                  []
                  {
                      Texture* picture = Picture("rgba.png");
                      Graphics::BindTexture(picture);
                      Rect80(100, 100, ColorWhite);
                      Graphics::BindTexture(nullptr);
                      TheRenderer->DeleteTexture(picture);
                      Rect80(130, 100, kHalfBlue);
                  }},
        StateCase{"quads of two pictures taking turns, apart and on one another",
                  []
                  {
                      for (int i = 0; i < 6; ++i)
                      {
                          const float x = 100.0f + static_cast<float>(i) * 60.0f;
                          Graphics::BindTexture(Picture(i % 2 == 0 ? "rgb.png" : "rgba.png"));
                          Rect80(x, 100, ColorWhite);
                          Rect80(x, 300, ColorWhite);
                          Graphics::BindTexture(Picture(i % 2 == 0 ? "rgba.png" : "rgb.png"));
                          Rect80(x + 200, 500, kHalfBlue);
                      }
                  }}),
    [](const ::testing::TestParamInfo<StateCase>& info)
    { return "Case" + std::to_string(info.index); });

} // namespace
} // namespace Engine
