// A skeleton drawn through the wrapper, the graphics layer and the real OpenGL renderer (Mesa
// under Xvfb): page texture from the atlas hook, additive slot, slot colour and clipping.

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Shaders/ShaderList.h"

#include "e2e/gl/GLTestWindow.h"
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace Engine
{
namespace
{

class SkeletonGLTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Initialised() = GLTesting::OpenWindow();

        // The shaders as the build makes them: several programs share one source in content/.
        FileSystem::DataPath = std::string(QS_DATA_DIR) + "/shaders";
        FileSystem::UserPath = std::string(QS_TEST_FIXTURES);
        FileSystem::Init();
        TextureManager::RegisterAllImages();
        std::string shaderError;
        ASSERT_TRUE(
            LoadShaders(DescNode(std::string("Shaders={ default, multiply }")), shaderError))
            << shaderError;
    }

    static void TearDownTestSuite()
    {
        AnimationCache::DeleteAll();
        AnimationCache::DeleteAtlases();
        TextureManager::DeleteAll();
        GLTesting::CloseWindow();
    }

    void SetUp() override
    {
        ASSERT_TRUE(Initialised());
        GLTesting::BeginFrame();
    }

    static std::array<int, 3> PixelAt(int x, int y)
    {
        uint8_t rgba[4] = {0, 0, 0, 0};
        glReadPixels(x, TheRenderer->GetHeight() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }
    static bool& Initialised()
    {
        static bool initialised = false;
        return initialised;
    }
};

TEST_F(SkeletonGLTest, SlotsDrawWithTheirPageBlendColourAndClip)
{
    AnimationCache::CreateAll(1.0f, {"gl_skeleton"}, {"gl"}, 1.0f, 1.0f);
    SpineAnimation* skeleton = AnimationCache::Acquire("gl_skeleton");
    ASSERT_NE(skeleton, nullptr);
    ASSERT_TRUE(skeleton->HasSkeleton());
    skeleton->Play("", "still", true);
    skeleton->Advance(0.0f);
    skeleton->Draw(false, ColorWhite);
    Graphics::BindTexture(nullptr);

    const struct
    {
        int x;
        int y;
        std::array<int, 3> colour;
    } samples[] = {
        // Red with blue added on top.
        {150, 150, {255, 0, 255}},
        // The white texel in the slot's green, left of the clip edge only.
        {320, 150, {0, 255, 0}},
        {380, 150, {0, 0, 0}},
        {150, 260, {0, 0, 0}},
    };
    for (const auto& s : samples)
    {
        const std::array<int, 3> actual = PixelAt(s.x, s.y);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(actual[i], s.colour[i], 3)
                << "channel " << i << " at " << s.x << ", " << s.y;
        }
    }
}

} // namespace
} // namespace Engine
