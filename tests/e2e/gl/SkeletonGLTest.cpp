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

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace Engine
{
namespace
{

intptr_t IgnoreMessages(Window&, uint32_t, uintptr_t, intptr_t)
{
    return 0;
}

class SkeletonGLTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        TheWindowObject().Create(IgnoreMessages);
        TheWindow = &TheWindowObject();
        TheWindowObject().Show();
        Graphics::CreateRenderer();
        Initialised() = Graphics::Init();

        FileSystem::DataPath = std::string(QS_SOURCE_DIR) + "/content";
        FileSystem::UserPath = std::string(QS_TEST_FIXTURES);
        FileSystem::Init();
        TextureManager::RegisterAllImages();
        LoadShaders(DescNode(std::string("Shaders={ default, multiply }")));
    }

    static void TearDownTestSuite()
    {
        AnimationCache::DeleteAll();
        AnimationCache::DeleteAtlases();
        TextureManager::DeleteAll();
        TheRenderer->Shutdown();
        TheWindow = nullptr;
        TheWindowObject().Destroy();
    }

    void SetUp() override
    {
        ASSERT_TRUE(Initialised());
        Graphics::ResetState();
        Graphics::ApplyState();
        TheRenderer->SetFullViewport();
        TheRenderer->SetModelMatrix(Graphics::ModelMatrix());
        TheRenderer->SetProjectionMatrix(Graphics::ProjectionMatrix());
        TheRenderer->Clear({0.0f, 0.0f, 0.0f, 1.0f});
        Graphics::BindTexture(nullptr);
    }

    static std::array<int, 3> PixelAt(int x, int y)
    {
        uint8_t rgba[4] = {0, 0, 0, 0};
        glReadPixels(x, TheRenderer->GetHeight() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    static Window& TheWindowObject()
    {
        static Window window;
        return window;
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
