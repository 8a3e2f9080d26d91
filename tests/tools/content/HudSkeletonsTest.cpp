// The game scene's layout skeletons against its layout files: while the scene plays its layout
// animation every control takes its rect from the same-named slot, so a missing or misplaced
// slot would move or collapse that control. The layouts are screen rects of the 4 : 3 reference
// screen; a slot stands where its control stands from its mount's anchor on any screen. On them
// the board lies between the mounts, with the window's cells wherever a layout can leave it room.

#include "HudSkeletons.h"
#include "BuiltDataTestSupport.h"
#include "ContentBuilder.h"
#include "DataCheck.h"
#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Files/TextCodec.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "game/board/QSField.h"
#include "game/play/GameScene.h"
#include "game/play/GameSceneHud.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/GameAnimations.h"
#include "game/values/CellSize.h"
#include "support/FileSystemTest.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Where a control of the mount stands on the screen: its static rect, moved as far as the mount's
// anchor on the screen lies from the anchor on the reference screen, scaled to the screen.
Engine::Rect OnItsMount(const Engine::Rect& control, const Screen& screen, bool top)
{
    const bool portrait = screen.height > screen.width;
    const Engine::Point reference = HudReferenceScreen(portrait);
    const Engine::Point from = top ? GameSceneHud::TopAnchor(reference.x, reference.y)
                                   : GameSceneHud::BottomAnchor(reference.x, reference.y);
    const Engine::Point to = top ? GameSceneHud::TopAnchor(screen.width, screen.height)
                                 : GameSceneHud::BottomAnchor(screen.width, screen.height);
    const float k = BaseScene::GuiScale();
    return Moved(control, {to.x - from.x * k, to.y - from.y * k});
}

TEST_F(HudSkeletonsTest, EveryHudControlKeepsItsRectThroughTheSceneAnimations)
{
    for (const Screen& screen : kScreens)
    {
        const std::string where = std::to_string(static_cast<int>(screen.width)) + "x" +
                                  std::to_string(static_cast<int>(screen.height)) + " ";
        GameScene& scene = OnScreen(screen);
        const std::vector<std::string> names = ControlNames(screen.layout);
        ASSERT_FALSE(names.empty()) << where;
        ASSERT_EQ(scene.LayoutAnimation, nullptr) << where;
        // Every control of the layout is on one of the two mounts.
        std::vector<bool> top;
        std::vector<Engine::Rect> statics;
        for (const std::string& name : names)
        {
            ASSERT_NE(scene.FindControl(name), nullptr) << where << name;
            const auto onMount = [&](bool upper)
            {
                const auto list = HudControls(upper);
                return std::find(list.begin(), list.end(), name) != list.end();
            };
            ASSERT_NE(onMount(true), onMount(false)) << where << name;
            top.push_back(onMount(true));
            // A control of the top mount lies in the reference screen's top (landscape: left)
            // half, one of the bottom mount in the other half.
            const bool portrait = screen.height > screen.width;
            const Engine::Point reference = HudReferenceScreen(portrait);
            const Engine::Rect ref = scene.FindControl(name)->Rect;
            const float k = BaseScene::GuiScale();
            const float from = (portrait ? ref.y0 : ref.x0) / k;
            const float to = (portrait ? ref.y1 : ref.x1) / k;
            const float half = (portrait ? reference.y : reference.x) / 2.0f;
            EXPECT_TRUE(top.back() ? to <= half : from >= half)
                << where << name << " lies on the other mount's side";
            statics.push_back(OnItsMount(scene.HudRect(name), screen, top.back()));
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
            for (size_t i = 0; i < names.size(); ++i)
            {
                scene.LayoutOffset = top[i]
                                         ? GameSceneHud::TopAnchor(screen.width, screen.height)
                                         : GameSceneHud::BottomAnchor(screen.width, screen.height);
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
            // The layout's rects stand around the landscape reference screen's centre.
            const Engine::Point reference = HudReferenceScreen(false);
            const float k = BaseScene::GuiScale();
            const Engine::Point shift{centre.x - reference.x / 2.0f * k,
                                      centre.y - reference.y / 2.0f * k};
            for (const std::string& name : names)
            {
                ASSERT_NE(scene.FindControl(name), nullptr) << where << name;
                Engine::Rect slot;
                goal->GetSlotRect(slot, name, centre);
                ExpectSameRect(slot, Moved(scene.FindControl(name)->Rect, shift),
                               where + animation + " " + name);
            }
        }
        goal->Stop();
    }
}

// A square window leaves the mounts a tenth of its shorter side. Only in windows nearer square than
// 5 : 4 either way, where no layout of ours leaves the mounts room, a board reaching under a mount
// moves beside it, with smaller cells where it must (NarrowCellSize), and only while the level is
// the current scene; elsewhere only ComputeCellSize writes the cells. Also held by
// GameSceneCellSizeTest and CellSize.ANarrowingIsUndoneUnlessTheWindowsRuleWroteSince.
//
// The board lies between the HUD's mounts at every window size. Wherever a layout can leave the
// mounts room beside a 7-cell board it stays centred with the window's cells: from 4 : 3 in
// landscape and 4 : 5 in portrait to the longest shapes, the worst ones among them, just longer
// than the shape where the cells stop being reduced (1.35 : 1). Nearer square it moves off the
// centre, beside the mount; only where it does not fit there either, with smaller cells.
TEST_F(HudSkeletonsTest, TheBoardLiesBetweenTheMountsAndNarrowsOnlyNearSquare)
{
    enum class Board
    {
        Centred,
        Moved,
        Narrowed,
    };
    struct Case
    {
        float width;
        float height;
        Board board;
    };
    const Case cases[] = {
        {1024, 768, Board::Centred},   {800, 600, Board::Centred},    {1038, 768, Board::Centred},
        {973, 720, Board::Centred},    {1460, 1080, Board::Centred},  {1622, 1200, Board::Centred},
        {1152, 768, Board::Centred},   {1280, 800, Board::Centred},   {1920, 1080, Board::Centred},
        {2560, 1080, Board::Centred},  {1280, 1024, Board::Centred},  {768, 1024, Board::Centred},
        {768, 1038, Board::Centred},   {1080, 1460, Board::Centred},  {768, 960, Board::Centred},
        {1080, 1350, Board::Centred},  {720, 1280, Board::Centred},   {1080, 1920, Board::Centred},
        {1000, 1200, Board::Moved},    {1024, 1024, Board::Narrowed}, {1200, 1000, Board::Narrowed},
        {1000, 1100, Board::Narrowed},
    };
    const float savedCell = CellSize;
    const float savedMargin = CellMargin;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.width)) + "x" +
                     std::to_string(static_cast<int>(c.height)));
        GameScene& scene = OnScreen({c.width, c.height, ""});
        scene.PlayLayoutAnimation({"active", 0.0f, true});
        ASSERT_NE(scene.LayoutAnimation, nullptr);
        scene.LayoutAnimation->completionCallback = nullptr;
        ComputeCellSize(c.width, c.height);
        const float windowCell = CellSize;
        QSField board;
        TheField = &board;
        scene.PlaceField(true);
        TheField = nullptr;
        const Engine::Rect area = scene.FieldArea();
        const Engine::Rect field = board.FieldRect;
        EXPECT_GE(field.x0, area.x0);
        EXPECT_LE(field.x1, area.x1);
        EXPECT_GE(field.y0, area.y0);
        EXPECT_LE(field.y1, area.y1);
        EXPECT_EQ(CellSize < windowCell, c.board == Board::Narrowed);
        const bool centred = (field.x0 + field.x1) / 2.0f == c.width / 2.0f &&
                             (field.y0 + field.y1) / 2.0f == c.height / 2.0f;
        EXPECT_EQ(centred, c.board == Board::Centred);
        RestoreCellSize();
    }
    CellSize = savedCell;
    CellMargin = savedMargin;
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
