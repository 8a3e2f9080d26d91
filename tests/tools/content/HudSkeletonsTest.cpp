// The game scene's layout skeletons against its layout files: while the scene plays its layout
// animation every control takes its rect from the same-named slot, so a missing or misplaced
// slot would move or collapse that control.

#include "BuiltDataTestSupport.h"
#include "ContentBuilder.h"
#include "DataCheck.h"
#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Files/TextCodec.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "game/play/GameScene.h"
#include "game/scenes/GameAnimations.h"
#include "support/FileSystemTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace Content
{
namespace
{

using Engine::AnimationCache;
using Engine::Graphics;

// The control names of one shipped layout file, in its order.
std::vector<std::string> ControlNames(const std::string& file)
{
    std::ifstream in(std::string(QS_CONTENT_DIR) + "/layouts/" + file);
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line))
    {
        const size_t at = line.find("Name=");
        if (at != std::string::npos)
        {
            names.push_back(line.substr(at + 5));
        }
    }
    return names;
}

Engine::Rect Moved(const Engine::Rect& r, const Engine::Point& by)
{
    return {r.x0 + by.x, r.y0 + by.y, r.x1 + by.x, r.y1 + by.y};
}

void ExpectSameRect(const Engine::Rect& slot, const Engine::Rect& control, const std::string& what)
{
    EXPECT_GT(slot.x1 - slot.x0, 0.0f) << what;
    EXPECT_GT(slot.y1 - slot.y0, 0.0f) << what;
    EXPECT_NEAR(slot.x0, control.x0, 1.0f) << what;
    EXPECT_NEAR(slot.y0, control.y0, 1.0f) << what;
    EXPECT_NEAR(slot.x1, control.x1, 1.0f) << what;
    EXPECT_NEAR(slot.y1, control.y1, 1.0f) << what;
}

struct Screen
{
    float width;
    float height;
    const char* layout;
};

// Square-ish and wide screens of both orientations: the slots must follow the static rects at
// every screen size, not only at the reference one.
constexpr Screen kScreens[] = {
    {768, 1024, "gamescene_v.desc"},
    {1024, 768, "gamescene_h.desc"},
    {1080, 1920, "gamescene_v.desc"},
    {1920, 1080, "gamescene_h.desc"},
};

// The scene's state animations and the ones its task windows play.
const char* const kSceneAnimations[] = {
    "activate",
    "active",
    "deactivate",
    "inactive",
    "complete_task",
    "complete_task2",
    "complete_task_mt",
    "complete_task2_mt",
    "more_tasks_activate",
};

// The data folder as the build makes it, with the game scene laid out from its layout files.
class HudSkeletonsTest : public Engine::Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        savedWidth = Graphics::ScreenWidth;
        savedHeight = Graphics::ScreenHeight;
        Testing::CopyData(Root / "data");
        Engine::FileSystem::Init();
        Engine::TextureManager::StaticInit();
        Engine::TextureManager::RegisterAllImages();
    }

    void TearDown() override
    {
        GameScene& scene = TheGameScene();
        scene.ReleaseLayoutAnimation();
        scene.Controls.clear();
        AnimationCache::DeleteAll();
        AnimationCache::DeleteAtlases();
        Engine::TextureManager::StaticInit();
        Graphics::ScreenWidth = savedWidth;
        Graphics::ScreenHeight = savedHeight;
        FileSystemTest::TearDown();
    }

    // The scene on this screen, its skeletons loaded at this screen's scales as the level
    // loader loads them.
    static GameScene& OnScreen(const Screen& screen)
    {
        GameScene& scene = TheGameScene();
        scene.ReleaseLayoutAnimation();
        AnimationCache::DeleteAll();
        AnimationCache::DeleteAtlases();
        Graphics::ScreenWidth = screen.width;
        Graphics::ScreenHeight = screen.height;
        GameAnimations::LoadAni("game_scenes.ani");
        scene.Controls.clear();
        scene.Layout(true);
        return scene;
    }

    float savedWidth = 0.0f;
    float savedHeight = 0.0f;
};

TEST_F(HudSkeletonsTest, EveryHudControlKeepsItsRectThroughTheSceneAnimations)
{
    // An anchor off the centre, as the HUD's mounts give it.
    const Engine::Point anchor{37.0f, 911.0f};
    for (const Screen& screen : kScreens)
    {
        const std::string where = std::to_string(static_cast<int>(screen.width)) + "x" +
                                  std::to_string(static_cast<int>(screen.height)) + " ";
        GameScene& scene = OnScreen(screen);
        const std::vector<std::string> names = ControlNames(screen.layout);
        ASSERT_FALSE(names.empty()) << where;
        ASSERT_EQ(scene.LayoutAnimation, nullptr) << where;
        scene.LayoutOffset = anchor;
        std::vector<Engine::Rect> statics;
        for (const std::string& name : names)
        {
            ASSERT_NE(scene.FindControl(name), nullptr) << where << name;
            statics.push_back(scene.HudRect(name));
        }

        for (const char* animation : kSceneAnimations)
        {
            scene.PlayLayoutAnimation({animation, 0.0f, false});
            Engine::SpineAnimation* layout = scene.LayoutAnimation;
            ASSERT_NE(layout, nullptr) << where << animation;
            EXPECT_EQ(layout->name, scene.GetLayoutName()) << where;
            EXPECT_TRUE(layout->playing) << where << animation;
            EXPECT_EQ(layout->GetCurrentAnimationName(), animation) << where;
            // The scene's own finish handler would move it on to its next state.
            layout->completionCallback = nullptr;
            layout->Advance(0.15f);
            scene.LayoutOffset = anchor;
            for (size_t i = 0; i < names.size(); ++i)
            {
                ExpectSameRect(scene.HudRect(names[i]), statics[i],
                               where + animation + " " + names[i]);
            }
        }
    }
}

TEST_F(HudSkeletonsTest, LevelGoalSlotsMatchTheirControlsAtTheSceneScale)
{
    const std::vector<std::string> names = ControlNames("levelgoal.desc");
    ASSERT_EQ(names.size(), 7u);
    const Engine::Point centre{400.0f, 300.0f};
    for (const Screen& screen : kScreens)
    {
        const std::string where = std::to_string(static_cast<int>(screen.width)) + "x" +
                                  std::to_string(static_cast<int>(screen.height)) + " ";
        GameScene& scene = OnScreen(screen);
        Engine::SpineAnimation* goal = AnimationCache::Acquire("scene_levelgoal");
        ASSERT_NE(goal, nullptr) << where;
        ASSERT_TRUE(goal->HasSkeleton()) << where;
        for (const char* animation : {"activate", "active", "deactivate", "inactive"})
        {
            goal->Play("default", animation, false);
            EXPECT_TRUE(goal->playing) << where << animation;
            const float scale = scene.GetLayoutScale();
            goal->SetScale(scale, scale);
            goal->Advance(0.15f);
            for (const std::string& name : names)
            {
                ASSERT_NE(scene.FindControl(name), nullptr) << where << name;
                Engine::Rect slot;
                goal->GetSlotRect(slot, name, centre);
                ExpectSameRect(slot, Moved(scene.FindControl(name)->Rect, centre),
                               where + animation + " " + name);
            }
        }
        goal->Stop();
    }
}

// Every control the game scene's buttons and tutorial overlay take, and every animation the
// tutorial plays on its character, is in the builder's list of fixed names.
// On the data as the build makes it, which every other name the check asks for needs too.
class HudFixedNamesTest : public Testing::BuiltDataTest
{
};

TEST_F(HudFixedNamesTest, TheBuilderCatchesAMissingButtonControlOrTutorialAnimation)
{
    const std::filesystem::path data = Root / "data";
    std::string error;
    ASSERT_TRUE(DataCheck::CheckFixedNames(data, error)) << error;

    const auto replaced = [&](const std::filesystem::path& file, const std::string& from,
                              const std::string& to, bool scrambled)
    {
        std::string text;
        ASSERT_TRUE(ReadFileBytes(file, text)) << file;
        if (scrambled)
        {
            text = ContentBuilder::ScrambleNarrow(text);
        }
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        ASSERT_TRUE(WriteFileBytes(file, scrambled ? ContentBuilder::ScrambleNarrow(text) : text));
    };
    replaced(data / "layouts" / "gamescene_h.desc", "Name=ingame_apply_button\n",
             "Name=ingame_apply_knob\n", true);
    EXPECT_FALSE(DataCheck::CheckFixedNames(data, error));
    EXPECT_NE(error.find("ingame_apply_button of gamescene_h.desc"), std::string::npos) << error;

    replaced(data / "layouts" / "gamescene_h.desc", "Name=ingame_apply_knob\n",
             "Name=ingame_apply_button\n", true);
    replaced(data / "animations" / "character_air.json", "\"next_tutorial_notext\"",
             "\"next_tutorial_quiet\"", false);
    EXPECT_FALSE(DataCheck::CheckFixedNames(data, error));
    EXPECT_NE(error.find("next_tutorial_notext"), std::string::npos) << error;

    // A step's text missing from the tutorial texts.
    ASSERT_TRUE(DataCheck::CheckTutorialTexts(data, error)) << error;
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(data / "tutorial.txt", bytes));
    std::u16string texts;
    ASSERT_TRUE(Engine::DecodeWideText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                       texts, false));
    const size_t at = texts.find(u"level004_tutorial3=");
    ASSERT_NE(at, std::u16string::npos);
    texts.replace(at, 8, u"levelxyz");
    ASSERT_TRUE(WriteFileBytes(data / "tutorial.txt", Engine::EncodeWideText(texts, false)));
    EXPECT_FALSE(DataCheck::CheckTutorialTexts(data, error));
    EXPECT_NE(error.find("level004.lvl: Tutorial3 has no text level004_tutorial3"),
              std::string::npos)
        << error;
}

} // namespace
} // namespace Content
