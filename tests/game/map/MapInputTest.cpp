// The map's input on the fixture layouts in portrait (768 x 1024, scroll 0): the 4-pixel edge
// that keeps a pressed level, drags from the open map, locked icons, the waits that hold all
// touches, releases on a button, and where each kind of level goes when it is started: the
// loading scene, or for an alchemy level the zoom into its icon over the map.

#include "game/map/MapSceneTestSupport.h"

#include "game/board/LevelDesc.h"
#include "game/dialogs/ComicsScene.h"
#include "game/dialogs/QuitGameScene.h"
#include "game/dialogs/SelectBoosterScene.h"
#include "game/dialogs/SettingsScene.h"
#include "game/play/StartAlchemyLevelScene.h"
#include "game/scenes/Button.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/LoadingScene.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{

class MapInputTest : public MapTesting::MapSceneTest
{
protected:
    void SetUp() override
    {
        MapSceneTest::SetUp();
        Engine::FrameDeltaMs = 16.0f;
        MapScene& map = OnScreen(768, 1024);
        // Level 1 passed, level 2 open with its alchemy level; level 3 and its branch locked.
        LevelPack& alpha = Pack("alpha");
        alpha.Levels[0].Progress = 2;
        alpha.Levels[1].Progress = 1;
        alpha.Alchemy[0].Progress = 1;
        map.ClampScroll(0.0f);
        CurrentLevelId = LevelId{};
    }
    void TearDown() override
    {
        TheStartAlchemyLevelScene().Parent = nullptr;
        TheLoadingScene().Loader.reset();
        CurrentLevelId = LevelId{};
        TheLevelDesc = LevelDesc();
        MapSceneTest::TearDown();
    }

    // The level loads at once ({1, 0} and, meanwhile, the alchemy levels) or opens its booster
    // selection.
    static bool LevelStarted()
    {
        return (SceneManager::PendingScene == &TheLoadingScene() &&
                dynamic_cast<LevelLoader*>(TheLoadingScene().Loader.get()) != nullptr) ||
               SceneManager::PendingScene == &TheSelectBoosterScene();
    }

    // The start of an alchemy level zooms into the icon, with the map staying underneath.
    static bool ZoomStarted(Engine::Point icon)
    {
        const StartAlchemyLevelScene& start = TheStartAlchemyLevelScene();
        return SceneManager::PendingScene == &start && start.Parent == &TheMapScene() &&
               start.TargetPoint.x == icon.x && start.TargetPoint.y == icon.y &&
               TheLoadingScene().Loader == nullptr;
    }
};

enum class Goes
{
    Nowhere,
    Loading,
    ZoomIn,
};

// Level 1 at (154, 1750), its comics page at (204, 1750), level 2 at (154, 1500), its alchemy
// level at (341.5, 1500), the locked branch of level 3 at (341.5, 1250).
struct PressCase
{
    const char* name;
    float x;
    float y;
    // The moves after the press, straight down.
    std::vector<float> moves;
    float scroll;
    Goes goes;
    LevelId level;
};

TEST_F(MapInputTest, PressesMovesAndReleases)
{
    const PressCase cases[] = {
        {"a click on an open level starts it", 154, 1500, {}, 0, Goes::Loading, {2, 0}},
        {"3 pixels keep the level pressed and do not scroll",
         154,
         1500,
         {1, 3},
         0,
         Goes::Loading,
         {2, 0}},
        {"4 pixels drop the press and scroll by the movement",
         154,
         1500,
         {4},
         4,
         Goes::Nowhere,
         {}},
        {"after the slop every move scrolls", 154, 1500, {2, 6, 9}, 9, Goes::Nowhere, {}},
        {"a drag from the open map scrolls from its first move",
         600,
         100,
         {2, 5},
         5,
         Goes::Nowhere,
         {}},
        {"a click on a locked icon starts nothing", 341.5f, 1250, {}, 0, Goes::Nowhere, {}},
        {"a locked icon starts nothing and scrolls at once",
         341.5f,
         1250,
         {1},
         1,
         Goes::Nowhere,
         {}},
        {"a passed level starts again", 154, 1750, {}, 0, Goes::Loading, {1, 0}},
        {"an alchemy level zooms into its icon", 341.5f, 1500, {}, 0, Goes::ZoomIn, {2, 1}},
    };
    for (const PressCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MapScene& map = TheMapScene();
        map.ClampScroll(0.0f);
        SceneManager::PendingScene = nullptr;
        TheLoadingScene().Loader.reset();
        TheStartAlchemyLevelScene().Parent = nullptr;
        CurrentLevelId = LevelId{};

        map.OnTouchDown(c.x, c.y);
        for (const float dy : c.moves)
        {
            map.OnTouchMove(c.x, c.y + dy);
        }
        const float last = c.moves.empty() ? 0.0f : c.moves.back();
        map.OnTouchUp(c.x, c.y + last);
        EXPECT_NEAR(map.Scroll, c.scroll, 1e-4f);
        EXPECT_EQ(LevelStarted(), c.goes == Goes::Loading);
        EXPECT_EQ(ZoomStarted({c.x, c.y}), c.goes == Goes::ZoomIn);
        EXPECT_FALSE(map.LevelPressed);
        if (c.goes != Goes::Nowhere)
        {
            EXPECT_EQ(CurrentLevelId, c.level);
        }
        else
        {
            EXPECT_EQ(CurrentLevelId.number, -1);
        }
    }
}

TEST_F(MapInputTest, AComicsEntryOpensTheComics)
{
    // Right of level 1's square, inside its comics page's.
    TheMapScene().OnTouchDown(224, 1750);
    EXPECT_EQ(TheMapScene().PressedLevel, (LevelId{1, 3}));
    TheMapScene().OnTouchUp(224, 1750);
    EXPECT_EQ(SceneManager::PendingScene, &TheComicsScene());
    EXPECT_EQ(CurrentLevelId.number, -1) << "no level is prepared";
    SceneManager::PendingScene = nullptr;
}

TEST_F(MapInputTest, TouchesWaitWhileDecorationsPlayOrTheCameraZooms)
{
    float MapScene::*const waits[] = {&MapScene::DecorationWait, &MapScene::ZoomTime,
                                      &MapScene::ZoomStayTimer};
    for (float MapScene::*wait : waits)
    {
        MapScene& map = TheMapScene();
        map.*wait = 50.0f;
        map.OnTouchDown(154, 1500);
        map.OnTouchMove(154, 1600);
        map.OnTouchUp(154, 1600);
        EXPECT_EQ(map.Scroll, 0.0f);
        EXPECT_FALSE(map.LevelPressed);
        EXPECT_EQ(SceneManager::PendingScene, nullptr);
        map.*wait = wait == &MapScene::ZoomStayTimer ? -1.0f : 0.0f;
    }
    // The decoration wait runs down with the frames; touches pass once it is not above 0.
    MapScene& map = TheMapScene();
    map.DecorationWait = 20.0f;
    map.Update();
    map.OnTouchDown(600, 100);
    EXPECT_FALSE(map.LevelPressed) << "4 ms left";
    map.Update();
    map.OnTouchDown(600, 100);
    EXPECT_TRUE(map.LevelPressed);
}

TEST_F(MapInputTest, AReleaseOnAButtonIsTheButtonsAndNoFling)
{
    MapScene& map = OnScreen(1536, 768);
    map.CreateControls();
    ASSERT_NE(map.SettingsButton, nullptr);
    ASSERT_NE(map.ExitButton, nullptr);
    ASSERT_NE(map.MessagesButton, nullptr);
    EXPECT_FALSE(map.MessagesButton->Visible) << "the messages button never shows";
    EXPECT_EQ(map.ExitButton->NormalCentre.x, map.MessagesButton->NormalCentre.x)
        << "the exit button takes the messages button's place";
    // Settings: layout x 100..300, y -300..-100 from the bottom: (200.2..370.2, 513..683).
    EXPECT_NEAR(map.SettingsButton->NormalCentre.x, 285.2f, 0.01f);
    EXPECT_NEAR(map.SettingsButton->NormalCentre.y, 598.0f, 0.01f);
    const std::pair<Button*, BaseScene*> buttons[] = {{map.SettingsButton, &TheSettingsScene()},
                                                      {map.ExitButton, &TheQuitGameScene()}};
    for (const auto& [button, dialog] : buttons)
    {
        SceneManager::CurrentScene = &map;
        SceneManager::PendingScene = nullptr;
        map.Scroller.Velocity = 0.0f;
        const Engine::Point at = button->NormalCentre;
        map.OnTouchDown(at.x, at.y);
        EXPECT_FALSE(map.LevelPressed) << "the button took the press";
        map.OnTouchUp(at.x, at.y);
        EXPECT_EQ(map.Scroller.Velocity, 0.0f);
        EXPECT_EQ(SceneManager::PendingScene, dialog) << "its dialog opens over the map";
        EXPECT_EQ(dialog->Parent, &map);
        dialog->Parent = nullptr;
    }
    SceneManager::CurrentScene = SceneManager::PendingScene = nullptr;
}

TEST_F(MapInputTest, AFlingCoastsAndStopsAtTheBound)
{
    MapScene& map = TheMapScene();
    map.Scroller.Velocity = 5000.0f;
    map.Update();
    EXPECT_NEAR(map.Scroll, 2510.0f, 0.01f);
    map.Scroller.Velocity = -200.0f;
    map.Scroller.Cap = 8.0f;
    map.Update();
    // The speed falls by min(cap, max(0.1 x cap, 0.2 x speed)) = 8 first.
    EXPECT_NEAR(map.Scroll, 2510.0f - 192.0f, 0.01f);
}

} // namespace
