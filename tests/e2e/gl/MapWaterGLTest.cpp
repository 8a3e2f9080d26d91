// The map's water drawn through the real OpenGL renderer (Mesa under Xvfb) with the shipped
// program and pictures: it is not one colour, the light moves from one frame to the next and with
// the scroll, and a stage picture lets it show through its lake and beside its shores. The frame
// is kept as a picture.

#include "Engine/Desc/DescNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/Log.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Shaders/ShaderList.h"
#include "Engine/Shaders/ShaderRegistry.h"
#include "game/map/MapWater.h"

#include "e2e/gl/GLTestWindow.h"
#include "support/TempFolder.h"
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Engine::Graphics;

class MapWaterGLTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Engine::SetLogSink([](const char* message) { Logged() += message; });
        Initialised() = GLTesting::OpenWindow();
        UserFolder() = std::make_unique<Engine::Testing::TempFolder>("qs-water");
        Engine::FileSystem::DataPath = QS_DATA_DIR;
        Engine::FileSystem::UserPath = UserFolder()->Path().string();
        Engine::FileSystem::Init();
        Engine::TextureManager::RegisterAllImages();
        std::string shaderError;
        ASSERT_TRUE(Engine::LoadShaders(
            Engine::DescNode(std::string("Shaders={ default, multiply, water_low }")), shaderError))
            << shaderError;
        MapWater::Init();
        MapWater::LoadTextures();
    }

    static void TearDownTestSuite()
    {
        MapWater::Cleanup();
        MapWater::Init();
        Engine::TextureManager::DeleteAll();
        GLTesting::CloseWindow();
        UserFolder().reset();
        Engine::SetLogSink({});
    }

    void SetUp() override
    {
        ASSERT_TRUE(Initialised()) << Logged();
        GLTesting::BeginFrame();
    }

    // The water of one swarm frame at one scroll, read back top row first.
    static std::vector<uint8_t> Water(int frame, float scroll)
    {
        GLTesting::BeginFrame();
        MapWater::SwarmFrame = frame;
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        MapWater::Draw(-scroll, white);
        return ReadFrame();
    }

    static std::vector<uint8_t> ReadFrame()
    {
        int width = 0;
        int height = 0;
        return GLTesting::ReadFrame(width, height);
    }

    // The share of pixels whose colour differs by more than a few steps.
    static double Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        size_t changed = 0;
        for (size_t i = 0; i + 3 < a.size(); i += 4)
        {
            const int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) +
                          std::abs(a[i + 2] - b[i + 2]);
            changed += d > 6 ? 1 : 0;
        }
        return static_cast<double>(changed) / static_cast<double>(a.size() / 4);
    }

    static std::string Save(const std::vector<uint8_t>& rows, const std::string& name)
    {
        return GLTesting::SavePicture(rows, Engine::TheRenderer->GetWidth(),
                                      Engine::TheRenderer->GetHeight(), name);
    }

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
    static std::unique_ptr<Engine::Testing::TempFolder>& UserFolder()
    {
        static std::unique_ptr<Engine::Testing::TempFolder> folder;
        return folder;
    }
};

TEST_F(MapWaterGLTest, TheWaterHasDepthAndItsLightMovesWithTheFramesAndTheScroll)
{
    EXPECT_EQ(Logged().find("Shader compile error"), std::string::npos) << Logged();
    EXPECT_EQ(Logged().find("Shader program compile error"), std::string::npos) << Logged();
    ASSERT_NE(Engine::ShaderRegistry::Find(MapWater::kShaderName), -1);
    ASSERT_NE(MapWater::WaterTexture, nullptr);
    ASSERT_NE(MapWater::BottomTexture, nullptr);

    const std::vector<uint8_t> first = Water(0, 0.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Not one colour: the bed, the surface and the light make a spread of shades, blue above all.
    long red = 0;
    long blue = 0;
    int darkest = 255 * 3;
    int brightest = 0;
    for (size_t i = 0; i + 3 < first.size(); i += 4)
    {
        const int sum = first[i] + first[i + 1] + first[i + 2];
        darkest = std::min(darkest, sum);
        brightest = std::max(brightest, sum);
        red += first[i];
        blue += first[i + 2];
    }
    EXPECT_GT(brightest - darkest, 60);
    EXPECT_GT(blue, red) << "the water is blue";

    const std::vector<uint8_t> later = Water(10, 0.0f);
    EXPECT_GT(Changed(first, later), 0.2) << "the light moved between frames 0 and 10";
    const std::vector<uint8_t> scrolled = Water(0, 100.0f);
    EXPECT_GT(Changed(first, scrolled), 0.2) << "the light and the bed moved with the scroll";
    EXPECT_LT(Changed(first, Water(0, 0.0f)), 0.001) << "the same frame draws the same";
    std::cout << "water: " << Save(first, "qs-map-water.png") << "\n";
}

TEST_F(MapWaterGLTest, TheWaterShowsThroughTheLakeAndBesideTheShoresOfAStage)
{
    // The lower half of the first stage at the map's landscape scale: 85 % of the width,
    // centred, the picture reaching 200 layout units past each side of the stage.
    Engine::Texture* stage = Engine::TextureManager::GetTexture("stage1back_low.png");
    ASSERT_NE(stage, nullptr);
    GLTesting::BeginFrame();
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    MapWater::SwarmFrame = 4;
    MapWater::Draw(0.0f, white);
    const float width = Graphics::ScreenWidth;
    const float height = Graphics::ScreenHeight;
    const float unit = 0.85f * width / 1536.0f;
    const float pictureWidth = 1936.0f * unit;
    const float pictureHeight = 1548.0f * unit;
    Graphics::BindTexture(stage);
    Graphics::DrawRect({width / 2.0f, height - pictureHeight / 2.0f}, {pictureWidth, pictureHeight},
                       {0, 0, 1, 1}, Engine::ColorWhite);
    const std::vector<uint8_t> frame = ReadFrame();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const auto pixel = [&](float x, float y)
    {
        const size_t at =
            (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return std::vector<int>{frame[at], frame[at + 1], frame[at + 2]};
    };
    const auto screen = [&](float layoutX, float layoutY)
    {
        // The picture's rows start at layout y 1532.
        return std::pair{width / 2.0f + (layoutX - 768.0f) * unit,
                         height - pictureHeight + (layoutY - 1532.0f) * unit};
    };
    const auto isWater = [](const std::vector<int>& c) { return c[2] > c[1] && c[2] > c[0]; };
    const auto isMeadow = [](const std::vector<int>& c) { return c[1] > c[0] && c[1] > c[2]; };
    const auto [lakeX, lakeY] = screen(330.0f, 2300.0f);
    const auto [shoreX, shoreY] = screen(-110.0f, 2600.0f);
    const auto [meadowX, meadowY] = screen(1300.0f, 2200.0f);
    EXPECT_TRUE(isWater(pixel(lakeX, lakeY))) << "the lake";
    EXPECT_TRUE(isWater(pixel(shoreX, shoreY))) << "beside the shore";
    EXPECT_TRUE(isWater(pixel(4.0f, shoreY))) << "at the screen's edge";
    EXPECT_TRUE(isMeadow(pixel(meadowX, meadowY))) << "the meadow hides the water";
    std::cout << "stage over the water: " << Save(frame, "qs-map-water-stage.png") << "\n";
}

} // namespace
