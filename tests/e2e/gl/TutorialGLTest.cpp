// The shipped tutorials played through the real OpenGL renderer (Mesa under Xvfb) with the
// content the builder makes, by mouse messages through the window procedure: level 1 teaches its
// chain on a first launch and shows no tutorial once it is completed; level 4 gives a lightning
// and walks the player through picking, aiming and applying it. Each step is kept as a picture.

#include "e2e/gl/GameSceneFixture.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Platform/Random.h"
#include "game/board/LevelDesc.h"
#include "game/map/LevelPack.h"
#include "game/play/GameScene.h"
#include "game/play/Tutorial.h"
#include "game/scenes/SceneRequests.h"
#include "game/scenes/TimePartButton.h"
#include "game/shell/LoadingScene.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>

namespace
{

class TutorialGLTest : public GLTesting::GameSceneFixture
{
protected:
    static void Touch(Engine::Point p)
    {
        Mouse(Engine::Msg::LeftButtonDown, p);
        Frame();
        Mouse(Engine::Msg::LeftButtonUp, p);
        Frame();
    }

    static Engine::Point CellCentre(int32_t row, int32_t column)
    {
        return Board().GetCell(row, column)->centre;
    }

    // The level prepared as the map prepares it, loaded and played up to its first input.
    static void Play(const LevelId& level)
    {
        CurrentLevelId = level;
        SceneRequests::Current().PrepareLevel(level);
        TheLoadingScene().SetLevelLoader();
        SceneManager::SwitchTo(&TheLoadingScene());
        // A game scene left current by a test before stays so until the switch.
        bool loaded = false;
        const auto entered = [&]
        {
            loaded = loaded || SceneManager::CurrentScene == &TheLoadingScene();
            return loaded && SceneManager::CurrentScene == &TheGameScene() &&
                   SceneManager::PendingScene == nullptr;
        };
        for (int i = 0; i < 300 && !entered(); ++i)
        {
            Frame();
        }
        ASSERT_TRUE(entered());
        ASSERT_NE(dynamic_cast<QSField*>(TheField), nullptr);
        for (int i = 0; i < 600 && Board().State != QSField::Input; ++i)
        {
            Frame();
        }
        ASSERT_EQ(Board().State, QSField::Input);
        // The character's entry.
        Frames(40);
    }

    // Back to the map's side: the scene left, as the level end leaves it.
    static void Leave()
    {
        TheGameScene().Leave(false);
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
    }

    static bool CharacterShown()
    {
        const Engine::SpineAnimation* character = GameAnimations::FindTutorialCharacter();
        return character != nullptr && character->playing;
    }

    static void Keep(const std::string& name)
    {
        std::cout << name << ": " << SaveFrame(name) << "\n";
    }

    static std::string SavedSettings()
    {
        std::string text = Engine::Testing::ReadWholeFile(UserFolder()->Path() / "settings.txt");
        Engine::ScrambleBytes(text);
        return text;
    }
};

TEST_F(TutorialGLTest, LevelOneTeachesItsChainOnAFirstLaunchAndNotAgain)
{
    ASSERT_TRUE(Initialised());
    Engine::GameSrand(3);
    Tutorials::InitStatics();
    LevelPacks::ReadProgress(Engine::DescNode(std::string()));
    ASSERT_NO_FATAL_FAILURE(Play({1, 0}));

    // The welcome: the character speaks; the board waits for a touch.
    ASSERT_EQ(Tutorials::CurrentStepIndex(), 0);
    EXPECT_TRUE(CharacterShown());
    Keep("qs-tutorial-1-text.png");
    Touch(CellCentre(1, 1));
    ASSERT_EQ(Tutorials::CurrentStepIndex(), 1) << "a touch closes the text";
    EXPECT_EQ(TheLevelDesc.MovesUsed(), 0) << "the touch made no move";
    Frames(20);
    Keep("qs-tutorial-2-chain.png");

    // Any other chain is refused; the three fixed chips in the sixth row are the lesson.
    Mouse(Engine::Msg::LeftButtonDown, CellCentre(0, 0));
    Frame();
    Mouse(Engine::Msg::LeftButtonUp, CellCentre(0, 0));
    Frame();
    EXPECT_EQ(Tutorials::CurrentStepIndex(), 1);
    Mouse(Engine::Msg::LeftButtonDown, CellCentre(5, 2));
    Frame();
    Mouse(Engine::Msg::MouseMove, CellCentre(5, 3));
    Frame();
    Mouse(Engine::Msg::MouseMove, CellCentre(5, 4));
    Frame();
    Keep("qs-tutorial-3-dragging.png");
    Mouse(Engine::Msg::LeftButtonUp, CellCentre(5, 4));
    for (int i = 0;
         i < 300 && !(Board().State == QSField::Input && Tutorials::CurrentStepIndex() == 2); ++i)
    {
        Frame();
    }
    ASSERT_EQ(Tutorials::CurrentStepIndex(), 2) << "the chain was made";
    EXPECT_EQ(TheLevelDesc.MovesUsed(), 1);
    Frames(30);
    Keep("qs-tutorial-4-moves.png");

    Touch(CellCentre(3, 3));
    EXPECT_FALSE(Tutorials::HasCurrentStep());
    EXPECT_NE(SavedSettings().find("Complete={ 1, 0 }"), std::string::npos) << SavedSettings();
    Frames(40);
    EXPECT_FALSE(CharacterShown()) << "the character left";
    Keep("qs-tutorial-5-done.png");
    Leave();

    // The completed tutorial's steps are all first-launch ones: a replay shows none.
    ASSERT_NO_FATAL_FAILURE(Play({1, 0}));
    EXPECT_FALSE(Tutorials::HasCurrentStep());
    EXPECT_FALSE(CharacterShown());
    Keep("qs-tutorial-6-replay.png");
    Leave();
}

TEST_F(TutorialGLTest, LevelFourGivesALightningAndTeachesItsUse)
{
    ASSERT_TRUE(Initialised());
    Engine::GameSrand(4);
    Tutorials::InitStatics();
    LevelPacks::ReadProgress(Engine::DescNode(std::string()));
    for (int32_t number = 1; number <= 3; ++number)
    {
        LevelId opened;
        LevelPacks::FindByLevelId(number)->SetStars({number, 0}, 1);
        LevelPacks::AdvanceAfterPass({number, 0}, opened);
    }
    // What the last pass did: the refills of the actions the player has none of start.
    BoosterHost::UpdateTimers();
    ASSERT_TRUE(BoosterHost::IsUnlocked(4)) << "lightning unlocks with level 4";
    BoosterHost::Find(4)->Count = 0;
    ASSERT_NO_FATAL_FAILURE(Play({4, 0}));

    ASSERT_EQ(Tutorials::CurrentStepIndex(), 0);
    EXPECT_EQ(BoosterHost::Find(4)->Count, 1) << "the lesson's gift";
    GameScene& scene = TheGameScene();
    const auto lightning =
        std::find_if(scene.ActionButtons.begin(), scene.ActionButtons.end(),
                     [](const GameScene::ActionButtonEntry& entry) { return entry.ActionId == 4; });
    ASSERT_NE(lightning, scene.ActionButtons.end());
    Keep("qs-booster-1-gift.png");
    Touch(CellCentre(1, 1));
    ASSERT_EQ(Tutorials::CurrentStepIndex(), 1);
    Frames(10);
    Keep("qs-booster-2-pick.png");

    Touch(lightning->Button->NormalCentre);
    ASSERT_EQ(Board().State, QSField::BoosterTarget) << "picked";
    ASSERT_EQ(Tutorials::CurrentStepIndex(), 2);
    Frames(10);
    Keep("qs-booster-3-aim.png");
    // Only the lesson's cell can be aimed at.
    Touch(CellCentre(0, 0));
    EXPECT_EQ(Tutorials::CurrentStepIndex(), 2);
    Touch(CellCentre(3, 3));
    ASSERT_EQ(Tutorials::CurrentStepIndex(), 3);
    Frames(10);
    ASSERT_NE(scene.ApplyButton, nullptr);
    ASSERT_TRUE(scene.ApplyButton->Visible);
    Keep("qs-booster-4-apply.png");

    Touch(scene.ApplyButton->NormalCentre);
    EXPECT_EQ(Board().Cells[3][3].bonusMask & (1u << 3), 1u << 3) << "both lines on the chip";
    EXPECT_EQ(BoosterHost::Find(4)->Count, 0);
    ASSERT_EQ(Tutorials::CurrentStepIndex(), 4);
    for (int i = 0; i < 100 && Board().State != QSField::Input; ++i)
    {
        Frame();
    }
    Frames(30);
    Keep("qs-booster-5-explained.png");
    Touch(CellCentre(0, 6));
    EXPECT_FALSE(Tutorials::HasCurrentStep());
    EXPECT_NE(SavedSettings().find("Complete={ 4, 0 }"), std::string::npos) << SavedSettings();
    Leave();
}

} // namespace
