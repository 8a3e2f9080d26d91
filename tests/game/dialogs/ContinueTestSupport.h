#pragma once
// A level running on a real chain board in the game scene, with the continue offer and the wheel
// of fortune opened over it as an opener would; the clock, the seed and the frame step set, a
// recording analytics listener and a stand-in for the tutorial character.

#include "game/dialogs/DialogTestSupport.h"
#include "game/play/PlayBoardListener.h"
#include "game/profile/RecordingAnalyticsListener.h"

#include "Engine/Desc/DescNode.h"
#include "Engine/Effects/FXManager.h"
#include "Engine/Platform/Random.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/dialogs/AddMoneyScene.h"
#include "game/dialogs/ContinueGameScene.h"
#include "game/dialogs/WheelOfFortuneScene.h"
#include "game/map/LevelPacks.h"
#include "game/play/GameFXHost.h"
#include "game/play/GameScene.h"
#include "game/play/Tutorials.h"
#include "game/profile/Analytics.h"
#include "game/profile/Player.h"
#include "game/profile/Players.h"
#include "game/profile/Settings.h"
#include "game/values/CellSize.h"
#include "game/values/GameplaySettings.h"
#include "support/Fixtures.h"
#include "support/RecordingSoundImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ContinueTesting
{

class ContinueTest : public DialogTesting::DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        for (const char* name : {"continue.desc", "continue.colors", "wheel.desc", "wheel.colors",
                                 "resources.desc", "resources.colors"})
        {
            PutScrambledData(name, ProfileTesting::ReadFile(std::string(QS_SOURCE_DIR) +
                                                            "/content/layouts/" + name));
        }
        PutScrambledData(Tutorials::LevelFailTutorialSuffix,
                         ProfileTesting::ReadFile(std::string(QS_SOURCE_DIR) +
                                                  "/content/levels/_levelfail.lvl"));
        PutScrambledData("levelpacks.desc", ProfileTesting::ReadFile(std::string(QS_TEST_FIXTURES) +
                                                                     "/map/levelpacks.desc"));
        LevelPacks::Load("levelpacks.desc");
        LevelPacks::ReadProgress(Engine::DescNode(std::string()));
        auto user = std::make_unique<Player>();
        user->Id = Player::OfflineId;
        Players::User = Players::Register(std::move(user), true);
        RecordingSoundImpl::Install(sound);
        Analytics::Listeners().push_back(&analytics);
        savedCell_ = CellSize;
        CellSize = 100.0f;
        savedCharacter_ = Tutorials::PlayCharacter;
        Tutorials::PlayCharacter = [this](bool, bool, bool, const std::string&) { ++characters; };
        Settings::Money[Settings::LivesPurse] = 3;
        CurrentLevelId = {1, 0};
        // A scene left without its deactivation would stay activating when it is entered again.
        Reset(TheGameScene());
        LoadBoard();
        Use(TheContinueGameScene());
        Use(TheWheelOfFortuneScene());
        Use(TheAddMoneyScene());
        BaseScene::ShopDialog = &TheAddMoneyScene();
        WheelOfFortuneScene& wheel = TheWheelOfFortuneScene();
        wheel.Spinning = wheel.Stopping = wheel.MovesRewardApplied = false;
        wheel.Offset = -1;
        wheel.Spins = 0;
        wheel.Sectors = {};
        // The offer's Enter shows the wheel by the pending tutorial its last Leave left: back at
        // their start values, so that no earlier test decides it.
        ContinueGameScene& offer = TheContinueGameScene();
        offer.InGame = false;
        offer.TutorialPending = false;
        offer.CountdownMs = -1.0f;
        Engine::GameSrand(11);
    }

    void TearDown() override
    {
        Tutorials::PlayCharacter = savedCharacter_;
        Analytics::Listeners().clear();
        RecordingSoundImpl::Remove();
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Engine::FXManager::DeleteAll(TheFXHost.Delayed);
        GameScene& game = TheGameScene();
        Reset(game);
        game.LifeNotYetTaken = false;
        game.ForgetControls();
        TheWheelOfFortuneScene().ForgetWheelAnimation();
        DeleteTheField();
        TheLevelDesc = LevelDesc();
        CurrentLevelId = LevelId{};
        CellSize = savedCell_;
        Players::Clear();
        LevelPacks::Clear();
        DialogTest::TearDown();
    }

    // The fixture level on a chain board in its input state; a timed level gives seconds only.
    void LoadBoard(bool timed = false, const std::string& fixture = "chips.lvl")
    {
        TheLevelDesc = LevelDesc();
        TheLevelDesc.LoadText(fixture, Engine::Testing::ReadFixture("board/" + fixture), false);
        if (timed)
        {
            TheLevelDesc.SetFullMoves(0);
            TheLevelDesc.SetFullTime(60.0f);
        }
        TheLevelDesc.PostLoad();
        QSField& board = ReplaceTheField<QSField>(ThePlayBoardListener());
        board.LoadLevel();
        board.SetCenter(Engine::Point{400.0f, 400.0f});
        TheLevelDesc.StartLevel();
        board.SetState(QSField::Input);
    }

    static QSField& Board() { return *ChainBoard(); }

    // The level started in the game scene, the offer opened over it and shown.
    ContinueGameScene& OpenContinue(bool inGame)
    {
        GameScene& game = TheGameScene();
        if (SceneManager::CurrentScene == nullptr)
        {
            SceneManager::SwitchTo(&game);
        }
        ContinueGameScene& offer = TheContinueGameScene();
        offer.InGame = inGame;
        EXPECT_TRUE(SceneManager::OpenDialog(&offer, &game));
        EXPECT_EQ(Settle(), &offer);
        return offer;
    }

    // The offer after a loss with the level-fail tutorial already shown once.
    ContinueGameScene& OpenAfterTutorial()
    {
        Tutorials::ShowLevelFailTutorial();
        return OpenContinue(false);
    }

    // Frames until the scene is current, at most a second's worth.
    static bool UntilCurrent(const BaseScene& scene)
    {
        for (int frame = 0; frame < 70 && SceneManager::CurrentScene != &scene; ++frame)
        {
            Frame();
        }
        return SceneManager::CurrentScene == &scene;
    }

    // Both diamond purses.
    static void Purses(int32_t first, int32_t second)
    {
        Settings::Money[Settings::DiamondsPurse] = first;
        Settings::Money[Settings::SecondDiamondsPurse] = second;
    }

    // The recorded analytics calls whose line begins with the name.
    std::vector<std::string> Calls(const std::string& name) const
    {
        std::vector<std::string> found;
        std::copy_if(analytics.calls.begin(), analytics.calls.end(), std::back_inserter(found),
                     [&](const std::string& line) { return line.rfind(name + " ", 0) == 0; });
        return found;
    }

    RecordingSoundImpl::Log sound;
    StatsTesting::RecordingAnalyticsListener analytics;
    int characters = 0;

private:
    float savedCell_ = 0.0f;
    Tutorials::CharacterPlayer savedCharacter_;
};

} // namespace ContinueTesting
