// Automatic runs played headless through the run scene, as the program plays them: the board
// chooses its moves, the game scene's HUD update moves the task window on, and the run's line
// is written when the scene leaves. Runs leave the player's profile as it was.

#include "game/play/PlayBoardListener.h"
#include "game/profile/ProfileTestSupport.h"

#include "Engine/Desc/DescNode.h"
#include "Engine/Effects/FXManager.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Sound/SoundHost.h"
#include "game/board/AutoPlayField.h"
#include "game/board/LevelDesc.h"
#include "game/map/LevelPacks.h"
#include "game/play/AutoTest.h"
#include "game/play/GameFXHost.h"
#include "game/play/RunAutoTestScene.h"
#include "game/play/StartAutoTestScene.h"
#include "game/profile/Player.h"
#include "game/profile/Players.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/ScoreControl.h"
#include "game/values/CellSize.h"

#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{

class RunAutoTestSceneTest : public ProfileTesting::ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        PutScrambledData("levelpacks.desc", Engine::Testing::ReadFixture("map/levelpacks.desc"));
        LevelPacks::Load("levelpacks.desc");
        LevelPacks::ReadProgress(Engine::DescNode(std::string()));
        auto user = std::make_unique<Player>();
        user->Id = Player::OfflineId;
        user->CurrentLevel = "level001.lvl";
        Players::User = Players::Register(std::move(user), true);
        Settings::Money[2] = 3;
        // The sample tuning the expected results were worked out with.
        GameplaySettings::ScorePerTile = {10, 20, 30, 40, 50, 60, 80, 100};
        GameplaySettings::EndLevelBonusScoreStep = 1000;
        GameplaySettings::EndLevelBonusScore = 500;
        GameplaySettings::EndLevelBonusScoreAdd = 100;
        savedCellSize = CellSize;
        CellSize = 100.0f;
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
    }

    void TearDown() override
    {
        TheRunAutoTestScene().Leave(false);
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Engine::FXManager::DeleteAll(TheFXHost.Delayed);
        GUIButtonManager::DestroyAll();
        // The scene outlives the elements: a run that kept its controls must not leave the next
        // test a pointer to a deleted one.
        TheRunAutoTestScene().ForgetControls();
        TheRunAutoTestScene().ControlsCreated = false;
        DeleteTheField();
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
        AutoTestList.clear();
        AutoTestIndex = 0;
        SetAutoTestsEnabled(false);
        CurrentLevelId = LevelId{};
        TheLevelDesc = LevelDesc();
        GameTextures::ChipColorPermutation.clear();
        CellSize = savedCellSize;
        Players::Clear();
        LevelPacks::Clear();
        ProfileTest::TearDown();
    }

    // The level of tests/fixtures/levels as the start scene and the level loader prepare it.
    void Prepare(const std::string& name, const LevelId& level)
    {
        AutoTest test;
        test.Level = level;
        test.Runs = 1;
        test.AddHeaderLine();
        AutoTestList = {test};
        AutoTestIndex = 0;
        SetAutoTestsEnabled(true);
        CurrentLevelId = level;
        TheLevelDesc.LoadText(name, Engine::Testing::ReadFixture("levels/" + name), false);
        TheLevelDesc.PostLoad();
        GameTextures::ResetColorPermutation(TheLevelDesc.Mode == LevelMode::Alchemy,
                                            TheLevelDesc.Subset.size());
        auto* board = &ReplaceTheField<AutoPlayField>(ThePlayBoardListener());
        board->LoadLevel();
        board->AutotestMode = true;
        board->SetCenter(Engine::Point{400.0f, 400.0f});
        TheLevelDesc.StartLevel();
    }

    // Frames of 20 ms until the run scene asks for the start scene; then the run leaves and
    // writes its line.
    std::string PlayRun()
    {
        RunAutoTestScene& scene = TheRunAutoTestScene();
        SceneManager::CurrentScene = &scene;
        scene.Enter();
        for (int frame = 0; frame < 3000 && SceneManager::PendingScene == nullptr; ++frame)
        {
            Engine::FrameDeltaMs = 20.0f;
            scene.Update();
            GUIButtonManager::Update();
            TheFXHost.Update();
            SoundHost::Update(20.0f);
        }
        EXPECT_EQ(SceneManager::PendingScene, &TheStartAutoTestScene());
        scene.Leave(false);
        SceneManager::PendingScene = nullptr;
        const AutoTest& test = AutoTestList.front();
        return test.Lines.size() > 1 ? test.Lines.back() : std::string();
    }

    float savedCellSize = 0.0f;
};

// Four tasks of one chain each, two shown at a time: the last can only be counted once the
// window has moved on twice. The end sequence's leftover bonus gives the last flights time to
// land. The score never reaches the first star, so the goal and the star fields differ.
TEST_F(RunAutoTestSceneTest, HiddenTasksOfBothModesAreShownInTurnAndTheRunIsWon)
{
    struct Case
    {
        const char* level;
        int32_t number;
        const char* line;
    };
    const Case cases[] = {
        {"level903.lvl", 903, "\t4\t0\t250\t0\t100\t4\t-1\t-1\t-1\t"},
        {"level904.lvl", 904, "\t4\t0\t250\t0\t100\t4\t-1\t-1\t-1\t"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        Prepare(c.level, LevelId{c.number, 0});
        const std::string line = PlayRun();
        EXPECT_TRUE(TheField->IsWinState());
        // The time field follows the automatic play's extra removal time and is checked loosely.
        std::string withoutTime = line;
        const size_t first = withoutTime.find('\t', 1);
        const size_t second = withoutTime.find('\t', first + 1);
        if (first != std::string::npos && second != std::string::npos)
        {
            withoutTime.replace(first + 1, second - first - 1, "0");
        }
        EXPECT_EQ(withoutTime, c.line);
    }
}

TEST_F(RunAutoTestSceneTest, ARunTakesNoLifeAddsNoTryAndLeavesThePlayersLevel)
{
    // Level 2 of the fixture packs, played by the automatic field with the content of level 903.
    Prepare("level903.lvl", LevelId{2, 0});
    PlayRun();
    EXPECT_EQ(TheLevelDesc.MovesUsed(), 4);
    EXPECT_EQ(Settings::Money[2], 3);
    EXPECT_EQ(LevelPacks::FindByLevelId(2)->GetTries({2, 0}), 0);
    EXPECT_EQ(Players::User->CurrentLevel, "level001.lvl");
    EXPECT_EQ(TheRunAutoTestScene().Score, nullptr) << "the next run makes its own score digits";
}

// Each run starts with fresh controls: the second run's score digits start from 0, not from the
// first run's score.
TEST_F(RunAutoTestSceneTest, EachRunStartsWithScoreDigitsOfItsOwn)
{
    Prepare("level903.lvl", LevelId{2, 0});
    PlayRun();
    ASSERT_EQ(TheLevelDesc.Score, 250);
    Prepare("level903.lvl", LevelId{2, 0});
    RunAutoTestScene& scene = TheRunAutoTestScene();
    SceneManager::CurrentScene = &scene;
    scene.Enter();
    ASSERT_NE(scene.Score, nullptr);
    EXPECT_EQ(scene.Score->Value, 0);
    scene.Update();
    EXPECT_EQ(scene.Score->Value, 0) << "the new run has scored nothing yet";
}

} // namespace
