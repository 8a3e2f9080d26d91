// A level in the game scene on a real chain board or alchemy field, with the shipped layouts. A
// level whose goal is met runs on into its win by itself: neither Escape nor the pause button
// opens the pause on the way, so no player can leave it there and have the win booked as not won;
// a level that is lost pauses on Escape to its end.
// A board narrowed to fit beside the HUD keeps its cells to itself: a dialog over the level and
// every scene after it have the window's cell size.

#include "game/dialogs/ContinueTestSupport.h"

#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/dialogs/PauseGameScene.h"
#include "game/map/LevelPack.h"
#include "game/map/LevelPacks.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyField.h"
#include "game/play/AlchemyLevel.h"
#include "game/play/ChipFlyFX.h"
#include "game/play/GameFXHost.h"
#include "game/play/GameScene.h"
#include "game/play/GameSceneHud.h"
#include "game/play/PlayBoardListener.h"
#include "game/play/ScoreFlyFX.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRects.h"
#include "game/values/CellSize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace
{

class LevelInGameSceneTest : public ContinueTesting::ContinueTest
{
protected:
    void SetUp() override
    {
        ContinueTest::SetUp();
        for (const char* name : {"gamescene_v.desc", "gamescene_h.desc", "gamescene.colors",
                                 "levelgoal.desc", "levelgoal.colors", "alchemy.desc"})
        {
            PutScrambledData(name, ProfileTesting::ReadFile(std::string(QS_SOURCE_DIR) +
                                                            "/content/layouts/" + name));
        }
        Use(ThePauseGameScene());
    }

    void TearDown() override
    {
        AlchemyData::CurrentLevel = nullptr;
        AlchemyData::Clear();
        ContinueTest::TearDown();
    }

    // The level entered in the game scene, as the loading scene enters it.
    static GameScene& EnterLevel(const LevelId& level)
    {
        CurrentLevelId = level;
        GameScene& game = TheGameScene();
        SceneManager::SwitchTo(&game);
        EXPECT_EQ(SceneManager::CurrentScene, &game);
        return game;
    }

    // Escape and a click on the pause button, as the window passes them on: neither may open the
    // pause while the level runs into its win.
    static void ExpectThePauseRefused(GameScene& game)
    {
        EXPECT_FALSE(game.OnBack()) << "Escape";
        ASSERT_NE(game.PauseButton, nullptr);
        Click(game.PauseButton);
        EXPECT_EQ(SceneManager::PendingScene, nullptr) << "the pause button";
        EXPECT_EQ(ThePauseGameScene().Parent, nullptr);
    }

    // Frames of the level until the field holds, at most the frames given; whether it held.
    static bool FramesUntil(const std::function<bool()>& done, int frames = 2000)
    {
        for (int frame = 0; frame < frames && !done(); ++frame)
        {
            Frame();
            TheFXHost.Update();
        }
        return done();
    }

    static bool Passed(const LevelId& level)
    {
        return LevelPack::IsPassed(LevelPacks::FindByLevelId(level.number), level);
    }

    AlchemyLevel alchemyLevel;
};

using GameSceneEndSequenceTest = LevelInGameSceneTest;
using GameSceneCellSizeTest = LevelInGameSceneTest;
using GameSceneFlightsTest = LevelInGameSceneTest;

TEST_F(GameSceneEndSequenceTest, AChainBoardWhoseGoalIsMetConvertsItsMovesWithoutAPause)
{
    const LevelId level{2, 0};
    LoadBoard(false, "finder_open.lvl");
    GameScene& game = EnterLevel(level);
    QSField& board = Board();

    // The last chain met the goal with two of its three moves left.
    TheLevelDesc.SetMovesUsed(1);
    TheLevelDesc.Score = TheLevelDesc.CompleteScore;
    ASSERT_TRUE(TheLevelDesc.IsGoalReached());
    board.SetState(QSField::Gravity);
    ExpectThePauseRefused(game);
    ASSERT_TRUE(FramesUntil([&] { return board.State == QSField::ConvertMove; }));
    ExpectThePauseRefused(game);
    ASSERT_TRUE(FramesUntil([&] { return board.State == QSField::ExplodeBonus; }));
    ExpectThePauseRefused(game);

    ASSERT_TRUE(FramesUntil([&] { return board.IsWinState(); }));
    EXPECT_EQ(board.ConvertedMoves, 2);
    game.FinishLevel();
    EXPECT_TRUE(Passed(level)) << "the reached win is booked";
}

// Without the goal met the end still pauses, to the lose animation and the lost board: a level
// left there is lost either way. Escape opens the pause there as in the intro, while the pause
// button, shut with the field's menu, does not.
TEST_F(GameSceneEndSequenceTest, ALostEndAndTheLevelsOpeningStillPause)
{
    LoadBoard(false, "finder_open.lvl");
    GameScene& game = EnterLevel({2, 0});
    const auto escapeOpensThePause = [&]
    {
        EXPECT_TRUE(game.OnBack());
        EXPECT_EQ(SceneManager::PendingScene, &ThePauseGameScene());
        EXPECT_EQ(ThePauseGameScene().Parent, &game);
        SceneManager::PendingScene = nullptr;
        ThePauseGameScene().Parent = nullptr;
    };
    for (const int32_t state : {QSField::Intro, QSField::GoalShown, QSField::ExplodeBonus})
    {
        SCOPED_TRACE(state);
        TheLevelDesc.SetMovesUsed(state == QSField::ExplodeBonus ? TheLevelDesc.FullMoves() : 0);
        Board().State = state;
        escapeOpensThePause();
    }

    // The moves are used up without the goal: the board plays its loss.
    TheLevelDesc.SetMovesUsed(TheLevelDesc.FullMoves());
    ASSERT_FALSE(TheLevelDesc.IsGoalReached());
    Board().SetState(QSField::ExplodeBonus);
    for (const int32_t state : {QSField::LoseAnimation, QSField::Lost})
    {
        SCOPED_TRACE(state);
        ASSERT_TRUE(FramesUntil([&] { return Board().State == state; }));
        escapeOpensThePause();
        ASSERT_NE(game.PauseButton, nullptr);
        Click(game.PauseButton);
        EXPECT_NE(SceneManager::PendingScene, &ThePauseGameScene()) << "the pause button";
        EXPECT_EQ(ThePauseGameScene().Parent, nullptr);
    }
}

TEST_F(GameSceneEndSequenceTest, AnAlchemyLevelWhoseLastTaskIsDoneRunsIntoItsWinWithoutAPause)
{
    const LevelId level{2, 1};
    alchemyLevel.Name = "alchemy002.lvl";
    alchemyLevel.Tasks.resize(1);
    AlchemyData::CurrentLevel = &alchemyLevel;
    TheLevelDesc = LevelDesc();
    TheLevelDesc.Mode = LevelMode::Alchemy;
    TheLevelDesc.SetFullMoves(2);
    AlchemyField& alchemy = ReplaceTheField<AlchemyField>(ThePlayBoardListener());
    alchemy.LoadLevel();
    alchemy.SetState(AlchemyField::Waiting);
    GameScene& game = EnterLevel(level);

    // The first reaction counted the level's move; its result was the last task's final piece.
    TheLevelDesc.CountMove();
    alchemy.Tasks[0].Done = true;
    alchemy.State = AlchemyField::Result;
    ExpectThePauseRefused(game);
    alchemy.SetState(AlchemyField::TaskCompletePopup);
    ExpectThePauseRefused(game);
    // A touch closes the popup; the task flies to its goal and the win follows.
    alchemy.OnTouchDown(0.0f, 0.0f);
    for (const int32_t state :
         {AlchemyField::TaskCompleteClosing, AlchemyField::TaskToGoal, AlchemyField::NextTask})
    {
        SCOPED_TRACE(state);
        ASSERT_TRUE(FramesUntil([&] { return alchemy.State == state; }));
        ExpectThePauseRefused(game);
    }

    ASSERT_TRUE(FramesUntil([&] { return alchemy.IsWinState(); }));
    game.FinishLevel();
    EXPECT_TRUE(Passed(level)) << "the reached win is booked";
}

// On a level that requires a score the score goal stands first, and the points of a removal fly
// to its slot of the HUD, while the chips fly to the slot of their task.
TEST_F(GameSceneFlightsTest, AScoreRequiredLevelsPointsFlyToItsScoreGoal)
{
    LoadBoard(false, "chips.lvl");
    TheLevelDesc.ScoreRequired = true;
    EnterLevel({2, 0});
    TheLevelDesc.BuildGoals();
    ASSERT_EQ(TheLevelDesc.Goals.Items.size(), 2u);
    EXPECT_EQ(TheLevelDesc.Goals.Items[0].GoalName, "goal_score");

    QSField& board = Board();
    const std::vector<BoardPoint> chain = {{0, 0}, {0, 1}, {0, 2}};
    const Engine::Point first = board.Cells[0][0].centre;
    board.OnTouchDown(first.x, first.y);
    for (const BoardPoint p : chain)
    {
        board.OnTouchMove(board.Cells[p.row][p.column].centre.x,
                          board.Cells[p.row][p.column].centre.y);
    }
    board.OnTouchUp(0.0f, 0.0f);
    ASSERT_EQ(board.State, QSField::Removal);

    std::vector<Engine::Point> points;
    std::vector<Engine::Point> chips;
    const auto collect = [&]
    {
        points.clear();
        chips.clear();
        for (const auto& effect : TheFXHost.Active)
        {
            if (const auto* flight = dynamic_cast<const ScoreFlyFX*>(effect.get()))
            {
                points.push_back(flight->InputPoints.back());
            }
            else if (const auto* chip = dynamic_cast<const ChipFlyFX*>(effect.get()))
            {
                chips.push_back(chip->InputPoints.back());
            }
        }
        return points.size() == chain.size() && chips.size() == chain.size();
    };
    ASSERT_TRUE(FramesUntil(collect, 20));
    EXPECT_EQ(TheLevelDesc.Score, 0) << "the points count when they land";
    const Engine::Point scoreSlot = SceneRects::Centre(GameSceneHud::GetGoalSlotRect(0));
    const Engine::Point taskSlot = SceneRects::Centre(GameSceneHud::GetGoalSlotRect(1));
    ASSERT_GT(std::hypot(scoreSlot.x - taskSlot.x, scoreSlot.y - taskSlot.y), 1.0f);
    for (const Engine::Point p : points)
    {
        EXPECT_NEAR(p.x, scoreSlot.x, 1e-3f);
        EXPECT_NEAR(p.y, scoreSlot.y, 1e-3f);
    }
    for (const Engine::Point p : chips)
    {
        EXPECT_NEAR(p.x, taskSlot.x, 1e-3f);
        EXPECT_NEAR(p.y, taskSlot.y, 1e-3f);
    }
}

// A top mount wider than the shipped one, as a screen nearer square than the layouts leave room
// for, leaves the board less room on the dialogs' 1024 x 768 screen than the window's cells need.
TEST_F(GameSceneCellSizeTest, ADialogOverTheLevelHasTheWindowsCellsAndTheLevelUnderItItsOwn)
{
    std::string layout =
        ProfileTesting::ReadFile(std::string(QS_SOURCE_DIR) + "/content/layouts/gamescene_h.desc");
    const std::string shipped = "Name=mount_up\n Texture=mount_up.png\n Rect={ 0, 0, 260, 1324 }";
    const size_t at = layout.find(shipped);
    ASSERT_NE(at, std::string::npos);
    layout.replace(at, shipped.size(),
                   "Name=mount_up\n Texture=mount_up.png\n Rect={ 0, 0, 500, 1324 }");
    PutScrambledData("gamescene_h.desc", layout);
    TheGameScene().Controls.clear();
    ComputeCellSize(Engine::Graphics::ScreenWidth, Engine::Graphics::ScreenHeight);
    const float window = CellSize;
    LoadBoard(false, "finder_open.lvl");
    GameScene& game = EnterLevel({2, 0});
    const float narrowed = CellSize;
    ASSERT_LT(narrowed, window) << "the board moved beside the HUD";
    EXPECT_FLOAT_EQ(game.FieldCellSize, narrowed);

    ASSERT_TRUE(game.OnBack());
    ASSERT_EQ(Settle(), &ThePauseGameScene());
    EXPECT_FLOAT_EQ(CellSize, window) << "the pause has the window's cells";
    // Drawn under the pause, the board keeps the cells it is laid out at.
    ThePauseGameScene().DrawUnder(nullptr);
    const Engine::Rect& cell = Board().Cells[6][0].rect;
    EXPECT_FLOAT_EQ(cell.x1 - cell.x0, narrowed);
    EXPECT_FLOAT_EQ(CellSize, window);

    ASSERT_TRUE(ThePauseGameScene().OnBack());
    ASSERT_EQ(Settle(), &game);
    EXPECT_FLOAT_EQ(CellSize, narrowed) << "back at the level";

    game.Leave(false);
    EXPECT_FLOAT_EQ(CellSize, window) << "the scenes after the level";
    // A new window size lays out every scene again, the level's too, with its field still there
    // (the full-screen switch from the settings): the scene that is current keeps the window's.
    SceneManager::CurrentScene = &TheContinueGameScene();
    game.Reload();
    EXPECT_FLOAT_EQ(game.FieldCellSize, narrowed);
    EXPECT_FLOAT_EQ(CellSize, window);
    SceneManager::CurrentScene = nullptr;
}

} // namespace
