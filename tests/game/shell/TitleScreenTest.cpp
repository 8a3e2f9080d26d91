#include "game/scenes/SceneTestSupport.h"
#include "game/shell/LoaderTestSupport.h"
#include "support/FileSystemTest.h"

#include "Engine/Files/FileSystem.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Render/TextureManager.h"
#include "game/play/AutoTest.h"
#include "game/play/StartAutoTestScene.h"
#include "game/profile/Settings.h"
#include "game/shell/GameLoader.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/TitleScreen.h"

#include <gtest/gtest.h>

namespace
{
struct SplashCase
{
    const char* name;
    int pictures;
    bool fullScreen;
    // Title updates from the one that runs step 1 to the one that runs step 2.
    int updates;
};

// 50 ms frames: every 1500 ms picture holds the loader for 30 updates; in full screen the first
// one waits 3000 ms more, and without a picture 2999 ms, 60 updates.
const SplashCase kSplashCases[] = {
    {"no picture, windowed: steps 1 and 2 in consecutive updates", 0, false, 2},
    {"no picture, full screen: the wait for the display mode", 0, true, 1 + 60 + 1},
    {"one picture, windowed", 1, false, 1 + 30 + 1},
    {"two pictures, full screen", 2, true, 1 + 90 + 30 + 1},
};

class TitleSplashTest : public SceneTest, public testing::WithParamInterface<SplashCase>
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        Engine::FrameDeltaMs = 50.0f;
        savedFullScreen_ = Settings::FullScreen;
    }
    void TearDown() override
    {
        Settings::FullScreen = savedFullScreen_;
        Engine::TextureManager::DeleteAll();
        SceneTest::TearDown();
    }

    Engine::Testing::RendererScope renderer;
    bool savedFullScreen_ = false;
};

TEST_P(TitleSplashTest, SplashPicturesHoldTheLoaderForTheirTime)
{
    const SplashCase& c = GetParam();
    for (int n = 1; n <= c.pictures; ++n)
    {
        Engine::TextureManager::GetOrCreate("splash" + std::to_string(n) + ".jpg");
    }
    Settings::FullScreen = c.fullScreen;
    TitleScreen title;
    GameLoader& loader = TheGameLoader();
    // Step 1 runs next: it raises the splash flag.
    loader.StepIndex = 1;

    int updates = 0;
    while (loader.StepIndex < 3 && updates < 1000)
    {
        title.Update();
        ++updates;
        if (loader.StepIndex == 2)
        {
            // The last splash update finds the next picture missing.
            EXPECT_EQ(title.SplashTimer > 0.0f, updates < c.updates - 1) << "update " << updates;
        }
    }
    EXPECT_EQ(updates, c.updates);
    EXPECT_FALSE(title.SplashTimer > 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleSplashTest, testing::ValuesIn(kSplashCases),
                         [](const testing::TestParamInfo<SplashCase>& info)
                         {
                             std::string name = info.param.name;
                             for (char& ch : name)
                             {
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                 {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

TEST_F(SceneTest, TitleDrawsItsPictureCroppedToTheScreen)
{
    Engine::Testing::RendererScope renderer;
    Engine::Graphics::ScreenWidth = 800.0f;
    Engine::Graphics::ScreenHeight = 1600.0f;
    TitleScreen title;
    title.Draw(nullptr);
    ASSERT_FALSE(renderer.renderer.draws.empty());
    float minU = 1.0f;
    float maxU = 0.0f;
    for (const Engine::Vertex& v : renderer.renderer.draws.back().vertices)
    {
        minU = std::min(minU, v.u);
        maxU = std::max(maxU, v.u);
    }
    // A tall screen shows the middle half of the square picture's width.
    EXPECT_FLOAT_EQ(minU, 0.25f);
    EXPECT_FLOAT_EQ(maxU, 0.75f);
}
} // namespace

namespace
{
class TitleLayoutTest : public Engine::Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        savedWidth_ = Engine::Graphics::ScreenWidth;
        savedHeight_ = Engine::Graphics::ScreenHeight;
    }
    void TearDown() override
    {
        Engine::Graphics::ScreenWidth = savedWidth_;
        Engine::Graphics::ScreenHeight = savedHeight_;
        FileSystemTest::TearDown();
    }
    float savedWidth_ = 0.0f;
    float savedHeight_ = 0.0f;
};

// The title binds its layout to the bottom through its anchor control; a layout without one
// stays where its file puts it.
TEST_F(TitleLayoutTest, OnlyAnAnchoredLayoutMovesToTheBottom)
{
    struct Case
    {
        const char* what;
        bool anchored;
        Engine::Rect text;
    };
    // 3072 x 1536: layout scale 1, landscape stretched by 2; the anchor ends 836 above the bottom.
    const Case cases[] = {
        {"with its anchor", true, Engine::Rect{200.0f, 936.0f, 400.0f, 956.0f}},
        {"without one", false, Engine::Rect{100.0f, 100.0f, 200.0f, 120.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string layout =
            "<GUIControl>\n{\n Name=rect_title_text\n Rect={ 100, 100, 200, 120 }\n}\n";
        if (c.anchored)
        {
            layout += "<GUIControl>\n{\n Name=rect_bind_to_bottom\n Rect={ 0, 600, 10, 700 }\n}\n";
        }
        Engine::ScrambleBytes(layout);
        Put("data/titlescreen.desc", layout);
        Engine::FileSystem::Init();
        Engine::Graphics::ScreenWidth = 3072.0f;
        Engine::Graphics::ScreenHeight = 1536.0f;
        TitleScreen title;
        title.Layout(true);
        const GUIControl* text = title.FindControl("rect_title_text");
        ASSERT_NE(text, nullptr);
        EXPECT_FLOAT_EQ(text->Rect.x0, c.text.x0);
        EXPECT_FLOAT_EQ(text->Rect.y0, c.text.y0);
        EXPECT_FLOAT_EQ(text->Rect.x1, c.text.x1);
        EXPECT_FLOAT_EQ(text->Rect.y1, c.text.y1);
    }
}
} // namespace

namespace
{
// Once loaded the title leaves for the automatic tests when they are on, even on a first launch;
// else for level 1 on a first launch, else for the map, both through the loading scene.
TEST_F(SceneTest, AutomaticTestsComeBeforeTheFirstLaunch)
{
    struct Case
    {
        bool autotests;
        bool firstLaunch;
        bool toTests;
    };
    const bool savedFirst = Settings::FirstLaunch;
    GameLoader& loader = TheGameLoader();
    const int savedStep = loader.StepIndex;
    loader.StepIndex = GameLoader::kStepCount;
    for (const Case c :
         {Case{true, true, true}, Case{true, false, true}, Case{false, false, false}})
    {
        SceneManager::PendingScene = nullptr;
        SetAutoTestsEnabled(c.autotests);
        Settings::FirstLaunch = c.firstLaunch;
        TitleScreen title;
        SceneManager::CurrentScene = &title;
        title.Update();
        EXPECT_EQ(SceneManager::PendingScene == &TheStartAutoTestScene(), c.toTests)
            << c.autotests << c.firstLaunch;
        EXPECT_EQ(SceneManager::PendingScene == &TheLoadingScene(), !c.toTests);
        SceneManager::CurrentScene = nullptr;
    }
    SceneManager::PendingScene = nullptr;
    SetAutoTestsEnabled(false);
    Settings::FirstLaunch = savedFirst;
    loader.StepIndex = savedStep;
}
} // namespace
