// The locate markers of an aimed booster on a real board, with the marker skeleton in the cache:
// a marker follows its cell when the target moves, and goes when its cell is no longer chosen.

#include "game/play/EffectsTestSupport.h"

#include "Engine/Platform/Random.h"
#include "game/board/QSField.h"
#include "game/play/PlayBoardListener.h"
#include "game/profile/BoosterHost.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace
{

class BoosterMarkersTest : public EffectsTesting::EffectsTest
{
protected:
    void SetUp() override
    {
        EffectsTest::SetUp();
        Engine::GameSrand(7);
        TheLevelDesc.LoadText("finder_open.lvl",
                              Engine::Testing::ReadFixture("board/finder_open.lvl"), false);
        TheLevelDesc.PostLoad();
        board = &ReplaceTheField<QSField>(ThePlayBoardListener());
        board->LoadLevel();
        board->SetCenter(Engine::Point{400.0f, 400.0f});
        TheLevelDesc.StartLevel();
        board->SetState(QSField::Input);
    }
    void TearDown() override
    {
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Engine::FXManager::DeleteAll(TheFXHost.Delayed);
        DeleteTheField();
        EffectsTest::TearDown();
    }

    size_t Effects() const { return TheFXHost.Active.size() + TheFXHost.Delayed.size(); }

    QSField* board = nullptr;
};

TEST_F(BoosterMarkersTest, AMovedTargetKeepsItsMarkerAndAnUnchosenCellLosesIt)
{
    board->SetBooster(4);
    ASSERT_EQ(board->State, QSField::BoosterTarget);
    // The preselection marked a cell of its own choosing.
    Engine::AnimationFX* marker = board->Target.firstMarker;
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(marker->Animation, nullptr);
    const size_t effects = Effects();
    const BoardPoint other =
        board->Target.first == BoardPoint{2, 2} ? BoardPoint{1, 1} : BoardPoint{2, 2};
    board->ApplyBoosterAt(other);
    EXPECT_EQ(board->Target.first, other);
    EXPECT_EQ(board->Target.firstMarker, marker) << "moved, not started again";
    EXPECT_EQ(Effects(), effects);
    EXPECT_GE(marker->RemainingTime, 0.0f) << "still running";
    EXPECT_FLOAT_EQ(marker->Animation->position.x, board->GetCell(other)->centre.x);
    EXPECT_FLOAT_EQ(marker->Animation->position.y, board->GetCell(other)->centre.y);

    // The swap: its second cell gets a marker of its own; touched again, the cell is no longer
    // chosen and its marker ends.
    board->SkipState();
    board->SetBooster(5);
    ASSERT_EQ(board->State, QSField::BoosterTarget);
    board->ApplyBoosterAt({0, 0});
    board->ApplyBoosterAt({1, 0});
    Engine::AnimationFX* second = board->Target.secondMarker;
    ASSERT_NE(second, nullptr);
    EXPECT_NE(board->Target.firstMarker, second);
    board->ApplyBoosterAt({1, 0});
    EXPECT_EQ(board->Target.secondMarker, nullptr);
    EXPECT_LT(second->RemainingTime, 0.0f) << "ended";
    ASSERT_NE(board->Target.firstMarker, nullptr);
    EXPECT_FLOAT_EQ(board->Target.firstMarker->Animation->position.x,
                    board->GetCell({0, 0})->centre.x);
}

} // namespace
