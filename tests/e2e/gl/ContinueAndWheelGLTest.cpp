// The continue offer and the wheel of fortune over a lost level, drawn through the real OpenGL
// renderer (Mesa under Xvfb) with the content the builder makes and worked by mouse messages
// through the window procedure: the first offer runs the level-fail tutorial after its delay,
// the next one shows the small turning wheel, which opens the wheel, whose free spin is stopped
// by a click and grants the sector under the pointer once the slow turn has ended. The frames
// are kept as pictures.

#include "e2e/gl/GameSceneFixture.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Platform/Random.h"
#include "game/board/LevelDesc.h"
#include "game/dialogs/ContinueGameScene.h"
#include "game/dialogs/WheelOfFortuneScene.h"
#include "game/profile/Settings.h"
#include "game/scenes/Button.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/SceneRects.h"
#include "game/scenes/SceneRequests.h"
#include "game/shell/LoadingScene.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace
{

class ContinueAndWheelGLTest : public GLTesting::GameSceneFixture
{
protected:
    void TearDown() override
    {
        for (BaseScene* scene : {static_cast<BaseScene*>(&TheWheelOfFortuneScene()),
                                 static_cast<BaseScene*>(&TheContinueGameScene())})
        {
            scene->ReleaseLayoutAnimation();
            scene->DestroyControls();
            scene->Parent = nullptr;
            scene->State = scene->RequestedState = BaseScene::StateInactive;
        }
        if (SceneManager::CurrentScene != nullptr && SceneManager::CurrentScene != &TheGameScene())
        {
            SceneManager::CurrentScene = &TheGameScene();
        }
        SceneManager::PendingScene = nullptr;
    }

    // Frames until the condition holds, at most the count; whether it holds.
    template <typename Condition> static bool FramesUntil(int count, Condition condition)
    {
        for (int i = 0; i < count && !condition(); ++i)
        {
            Frame();
        }
        return condition();
    }

    using GameSceneFixture::Click;
    static void Click(const Button* button) { Click(SceneRects::Centre(button->GetRect())); }

    // The level prepared as the map prepares it, loaded and played up to its first input.
    static void Play(const LevelId& level)
    {
        CurrentLevelId = level;
        SceneRequests::Current().PrepareLevel(level);
        TheLoadingScene().SetLevelLoader();
        SceneManager::SwitchTo(&TheLoadingScene());
        bool loaded = false;
        const auto entered = [&]
        {
            loaded = loaded || SceneManager::CurrentScene == &TheLoadingScene();
            return loaded && SceneManager::CurrentScene == &TheGameScene() &&
                   SceneManager::PendingScene == nullptr;
        };
        ASSERT_TRUE(FramesUntil(600, entered));
        ASSERT_NE(dynamic_cast<QSField*>(TheField), nullptr);
        ASSERT_TRUE(FramesUntil(900, [] { return Board().State == QSField::Input; }));
    }

    // Out of moves, and the offer opened over the level as an opener would.
    static ContinueGameScene& OfferAfterLoss()
    {
        TheLevelDesc.SetMovesUsed(TheLevelDesc.FullMoves());
        ContinueGameScene& offer = TheContinueGameScene();
        offer.InGame = false;
        EXPECT_TRUE(SceneManager::OpenDialog(&offer, &TheGameScene()));
        EXPECT_TRUE(FramesUntil(200,
                                [&] {
                                    return SceneManager::CurrentScene == &offer &&
                                           offer.State == BaseScene::StateActive;
                                }));
        return offer;
    }

    static void Keep(const std::string& name)
    {
        std::cout << name << ": " << SaveFrame(name) << "\n";
    }
};

TEST_F(ContinueAndWheelGLTest, TheTutorialThenTheWheelSpunAndStoppedByClicks)
{
    ASSERT_TRUE(Initialised());
    Engine::GameSrand(5);
    Tutorials::InitStatics();
    LevelPacks::ReadProgress(Engine::DescNode(std::string()));
    ASSERT_NO_FATAL_FAILURE(Play({2, 0}));
    const int32_t moves = TheLevelDesc.FullMoves();

    // The first offer after a loss: the tutorial comes after its delay, over the offer.
    ContinueGameScene& offer = OfferAfterLoss();
    ASSERT_EQ(SceneManager::CurrentScene, &offer);
    EXPECT_TRUE(offer.TutorialPending);
    EXPECT_FALSE(offer.CloseButton->Visible);
    ASSERT_TRUE(FramesUntil(200, [] { return Tutorials::LevelFailTutorialRunning; }));
    EXPECT_TRUE(TheWheelOfFortuneScene().Spinning) << "the free spin already turns";
    ASSERT_TRUE(FramesUntil(100,
                            []
                            {
                                const Engine::SpineAnimation* character =
                                    GameAnimations::FindTutorialCharacter();
                                return character != nullptr && character->playing;
                            }));
    Frames(30);
    Keep("qs-continue-1-tutorial.png");

    // Continue with the price in the purse: paid, the tutorial ends, the level goes on.
    Settings::Money[Settings::DiamondsPurse] = offer.Price();
    Click(offer.ContinueButton);
    EXPECT_FALSE(Tutorials::LevelFailTutorialRunning);
    ASSERT_TRUE(FramesUntil(200, [] { return SceneManager::CurrentScene == &TheGameScene(); }));
    EXPECT_EQ(TheLevelDesc.FullMoves(), moves + GameplaySettings::ExtraMovesValue);
    EXPECT_EQ(Settings::Money[Settings::DiamondsPurse], 0);
    ASSERT_TRUE(FramesUntil(300, [] { return Board().State == QSField::Input; }));

    // The next offer has the close button and the small wheel, turning.
    ContinueGameScene& next = OfferAfterLoss();
    ASSERT_TRUE(next.CloseButton->Visible);
    ASSERT_TRUE(next.WheelButton->Visible);
    WheelOfFortuneScene& wheel = TheWheelOfFortuneScene();
    ASSERT_NE(wheel.WheelAnimation, nullptr);
    const float turned = wheel.WheelAnimation->GetTrackTime();
    Frames(10);
    EXPECT_NE(wheel.WheelAnimation->GetTrackTime(), turned) << "the small wheel turns";
    Keep("qs-continue-2-offer.png");

    // The small wheel opens the wheel, whose free spin a click stops.
    Click(next.WheelButton);
    ASSERT_TRUE(FramesUntil(
        200, [&]
        { return SceneManager::CurrentScene == &wheel && wheel.State == BaseScene::StateActive; }));
    ASSERT_TRUE(wheel.Spinning);
    Keep("qs-wheel-1-spinning.png");
    const int32_t reward = wheel.Sectors[0];
    const int32_t lives = Settings::Money[Settings::LivesPurse];
    const int32_t diamonds = Settings::Money[Settings::DiamondsPurse];
    const int32_t before = TheLevelDesc.FullMoves();
    Click(wheel.StartStopButton);
    ASSERT_TRUE(wheel.Stopping);
    ASSERT_TRUE(FramesUntil(400, [&] { return !wheel.Stopping; })) << "the slow turn ends";
    EXPECT_EQ(wheel.Spins, 1);
    Frames(5);
    Keep("qs-wheel-2-stopped.png");
    switch (reward)
    {
    case WheelOfFortuneScene::Life:
        EXPECT_EQ(Settings::Money[Settings::LivesPurse], lives + 1);
        break;
    case WheelOfFortuneScene::Diamond1:
    case WheelOfFortuneScene::Diamond2:
        EXPECT_EQ(Settings::Money[Settings::DiamondsPurse],
                  diamonds + (reward == WheelOfFortuneScene::Diamond1 ? 1 : 2));
        break;
    case WheelOfFortuneScene::Move1:
    case WheelOfFortuneScene::Move1Booster1:
        EXPECT_EQ(TheLevelDesc.FullMoves(), before + 1);
        break;
    case WheelOfFortuneScene::Move2:
        EXPECT_EQ(TheLevelDesc.FullMoves(), before + 2);
        break;
    default:
        EXPECT_EQ(TheLevelDesc.FullMoves(), before);
        break;
    }
    std::cout << "the wheel granted reward type " << reward << "\n";
}

} // namespace
