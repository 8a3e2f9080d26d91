// The start-up loader with the shipped data in the GL test window: before the first frame, in
// step 0, it builds every program of "shaders.desc" and decodes the pictures listed to be decoded
// ahead of their use; the first frame then decodes the one picture it shows, and step 2 builds no
// program and decodes none of those pictures again.

#include "Engine/Desc/DescNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Shaders/ShaderRegistry.h"
#include "game/scenes/SceneManager.h"
#include "game/shell/GameLoader.h"
#include "game/shell/MainLoop.h"
#include "game/shell/TitleScreen.h"
#include "game/values/DescFile.h"

#include "e2e/gl/GLTestWindow.h"
#include "e2e/gl/ReturningPlayerStart.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

TEST(StartupOrderGLTest, StepZeroBuildsEveryProgramAndDecodesThePreloadedPictures)
{
    ASSERT_TRUE(GLTesting::OpenWindow());
    GLTesting::PrepareFirstStart();
    Engine::Testing::TempFolder user("qs-startup");
    DataPath = QS_DATA_DIR;
    UserPath = user.Path().string();
    std::vector<std::string> decoded;
    const GLTesting::DecodeObserver observer([&](const std::string& name)
                                             { decoded.push_back(name); });

    GameLoader& loader = TheGameLoader();
    loader.Step();
    ASSERT_EQ(loader.StepIndex, 1);
    std::vector<std::string> programs;
    Engine::DescNode(ReadScrambledText("shaders.desc")).GetStringList("Shaders", programs);
    ASSERT_GT(programs.size(), 1u);
    EXPECT_EQ(Engine::ShaderRegistry::Count(), static_cast<int>(programs.size()));
    for (const std::string& name : programs)
    {
        EXPECT_NE(Engine::ShaderRegistry::Find(name), -1) << name;
    }
    std::vector<std::string> preloaded;
    Engine::DescNode(ReadPlainText("textures.preload"))
        .GetStringList("PreloadedTextures", preloaded);
    ASSERT_FALSE(preloaded.empty());
    for (const std::string& name : preloaded)
    {
        const Engine::Texture* picture = Engine::TextureManager::GetTexture(name);
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_NE(picture->glId, -1) << name << " is decoded in step 0";
    }
    EXPECT_EQ(decoded, preloaded);

    // The first frame: a first launch shows its first splash picture.
    decoded.clear();
    SceneManager::SwitchTo(&TheTitleScreen());
    MainLoop::Update();
    MainLoop::Render();
    EXPECT_EQ(decoded, std::vector<std::string>{"splash1.jpg"});

    decoded.clear();
    while (loader.StepIndex < 3)
    {
        loader.Step();
    }
    EXPECT_EQ(Engine::ShaderRegistry::Count(), static_cast<int>(programs.size()));
    for (const std::string& name : preloaded)
    {
        EXPECT_EQ(std::count(decoded.begin(), decoded.end(), name), 0) << name;
    }

    GLTesting::EndStartedProgram();
    GLTesting::CloseWindow();
}

} // namespace
