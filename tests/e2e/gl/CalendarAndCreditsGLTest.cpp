// The daily bonus dialog and the credits over a parent scene, drawn through the real OpenGL
// renderer (Mesa under Xvfb) with the content the builder makes and worked by mouse messages
// through the window procedure: a day is claimed by a click on its cell and the claim runs until
// its animation ends; the credits wait, run up and are dragged. The frames are kept as pictures.

#include "e2e/gl/GameSceneFixture.h"

#include "Engine/Platform/Clock.h"
#include "game/dialogs/CreditsControl.h"
#include "game/dialogs/CreditsScene.h"
#include "game/dialogs/DailyBonusScene.h"
#include "game/dialogs/DailyBonuses.h"
#include "game/profile/Settings.h"
#include "game/scenes/Button.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/SceneRects.h"

#include <iostream>

namespace
{

// 2024-03-01 12:00:00 UTC.
constexpr int64_t kNow = 1709294400;

// A plain scene under the dialogs, drawn as a dark blue screen.
class BackdropScene : public BaseScene
{
public:
    BackdropScene() : BaseScene(SceneId::Map) {}
    ~BackdropScene() = default;
    void Draw(const float*) override
    {
        Engine::Graphics::BindTexture(nullptr);
        Engine::Graphics::DrawRect(
            {Engine::Graphics::ScreenWidth / 2, Engine::Graphics::ScreenHeight / 2},
            {Engine::Graphics::ScreenWidth, Engine::Graphics::ScreenHeight}, {0, 0, 1, 1},
            {0.23f, 0.25f, 0.48f, 1.0f});
    }
};

class CalendarAndCreditsGLTest : public GLTesting::GameSceneFixture
{
protected:
    void SetUp() override
    {
        Engine::TestClock::Set(Engine::UnixTime{kNow, 0});
        SceneManager::CurrentScene = &backdrop;
        SceneManager::PendingScene = nullptr;
    }

    void TearDown() override
    {
        for (BaseScene* scene : {static_cast<BaseScene*>(&TheDailyBonusScene()),
                                 static_cast<BaseScene*>(&TheCreditsScene())})
        {
            if (SceneManager::CurrentScene == scene)
            {
                scene->Leave(false);
            }
        }
        SceneManager::CurrentScene = SceneManager::PendingScene = nullptr;
        GUIButtonManager::DestroyAll();
        DailyBonuses::List().clear();
        Engine::TestClock::Set(std::nullopt);
    }

    void Open(BaseScene& dialog)
    {
        dialog.Parent = &backdrop;
        SceneManager::SwitchTo(&dialog);
        for (int i = 0; i < 20 && SceneManager::CurrentScene != &dialog; ++i)
        {
            Frame();
        }
        ASSERT_EQ(SceneManager::CurrentScene, &dialog);
        for (int i = 0; i < 100 && dialog.State != BaseScene::StateActive; ++i)
        {
            Frame();
        }
        ASSERT_EQ(dialog.State, BaseScene::StateActive);
    }

    BackdropScene backdrop;
};

TEST_F(CalendarAndCreditsGLTest, ADayIsClaimedOnItsCellAndTheClaimRunsToItsEnd)
{
    ASSERT_TRUE(Initialised());
    // Day 1 done yesterday, day 2 available today.
    DailyBonuses::Schedule(false, false);
    DailyBonuses::CheckDue();
    DailyBonuses::Claim();
    DailyBonuses::FinishClaim();
    Engine::TestClock::Set(Engine::UnixTime{kNow + 86400, 0});
    DailyBonuses::CheckDue();
    ASSERT_EQ(DailyBonuses::List()[1].State, DailyBonus::Available);
    const int32_t lives = Settings::Money[Settings::LivesPurse];

    DailyBonusScene& scene = TheDailyBonusScene();
    Open(scene);
    ASSERT_NE(scene.CellButton, nullptr);
    EXPECT_TRUE(scene.CellButton->Visible);
    EXPECT_FALSE(scene.CloseButton->Visible);
    std::cout << "day 2 available: " << SaveFrame("qs-dailybonus-available.png") << "\n";

    Click(SceneRects::Centre(scene.CellButton->GetRect()));
    EXPECT_EQ(Settings::Money[Settings::LivesPurse], lives + 1);
    ASSERT_EQ(DailyBonuses::List()[1].State, DailyBonus::Claimed);
    for (int i = 0; i < 15; ++i)
    {
        Frame();
    }
    std::cout << "claiming: " << SaveFrame("qs-dailybonus-claiming.png") << "\n";
    for (int i = 0; i < 200 && DailyBonuses::List()[1].State == DailyBonus::Claimed; ++i)
    {
        Frame();
    }
    EXPECT_EQ(DailyBonuses::List()[1].State, DailyBonus::Done) << "the claim animation ended";
    EXPECT_TRUE(scene.CloseButton->Visible);
    EXPECT_EQ(scene.RememberedCell, -1);
    Frame();
    std::cout << "claimed: " << SaveFrame("qs-dailybonus-claimed.png") << "\n";

    Click(SceneRects::Centre(scene.CloseButton->GetRect()));
    for (int i = 0; i < 100 && SceneManager::CurrentScene != &backdrop; ++i)
    {
        Frame();
    }
    EXPECT_EQ(SceneManager::CurrentScene, &backdrop);
}

TEST_F(CalendarAndCreditsGLTest, TheCreditsRunUpByThemselvesAndFollowADrag)
{
    ASSERT_TRUE(Initialised());
    CreditsScene& scene = TheCreditsScene();
    Open(scene);
    ASSERT_NE(scene.CreditsList, nullptr);
    ASSERT_GT(scene.CreditsList->Lines().size(), 10u);
    const float start = scene.CreditsList->ScrollOffset();
    std::cout << "credits opened: " << SaveFrame("qs-credits-start.png") << "\n";
    // 20 ms frames: the list runs after a second.
    for (int i = 0; i < 100; ++i)
    {
        Frame();
    }
    EXPECT_TRUE(scene.AutoScroll);
    const float running = scene.CreditsList->ScrollOffset();
    EXPECT_LT(running, start);
    std::cout << "credits running: " << SaveFrame("qs-credits-running.png") << "\n";

    // Dragged down by half a clip area: it stops running and comes back towards its start.
    const Engine::Rect clip = scene.CreditsList->ClipRect();
    const Engine::Point from = SceneRects::Centre(clip);
    Mouse(Engine::Msg::LeftButtonDown, from);
    Frame();
    EXPECT_FALSE(scene.AutoScroll);
    Mouse(Engine::Msg::MouseMove, {from.x, from.y + 40.0f});
    Frame();
    EXPECT_FLOAT_EQ(scene.CreditsList->ScrollOffset(), std::min(start, running + 40.0f));
    Mouse(Engine::Msg::LeftButtonUp, {from.x, from.y + 40.0f});
    Frame();
    EXPECT_TRUE(scene.AutoScroll);
    std::cout << "credits dragged: " << SaveFrame("qs-credits-dragged.png") << "\n";
    EXPECT_EQ(SceneManager::CurrentScene, &scene) << "a release inside the frame keeps it open";
}
} // namespace
