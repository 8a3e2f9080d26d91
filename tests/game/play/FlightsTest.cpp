#include "game/board/BoardTestSupport.h"
#include "game/play/BonusFX.h"
#include "game/play/ChipFlyFX.h"
#include "game/play/FieldTextFX.h"
#include "game/play/GameFX.h"
#include "game/play/ScoreFlyFX.h"

namespace
{

using BoardTesting::BoardTest;
using FlightsTest = BoardTest;

Engine::Rect Square(const BoardCell& cell)
{
    return Engine::Rect{cell.centre.x - 50.0f, cell.centre.y - 50.0f, cell.centre.x + 50.0f,
                        cell.centre.y + 50.0f};
}

TEST_F(FlightsTest, ChipGoalsCountWhenTheirFlightsLand)
{
    QSField& board = Load("chips.lvl");
    TheLevelDesc.BuildGoals();
    Drag({{0, 0}, {0, 1}, {0, 2}});
    ASSERT_EQ(board.GoalItems.size(), 3u);
    Run(120.0f);
    EXPECT_TRUE(board.GoalItems.empty()) << "every chip is on its way";
    EXPECT_EQ(TheLevelDesc.ChipTaskProgress[0], 0);
    Run(500.0f);
    EXPECT_EQ(TheLevelDesc.ChipTaskProgress[0], 3);
    EXPECT_NE(std::find(sounds.playedNames.begin(), sounds.playedNames.end(), "m3_endfly.ogg"),
              sounds.playedNames.end());
}

// A goal chip flies with the picture it had on the board: its colour's chip, with the bonus
// variant when it carried a bonus.
TEST_F(FlightsTest, AGoalChipFliesWithItsBonusPicture)
{
    QSField& board = Load("chips.lvl");
    TheLevelDesc.BuildGoals();
    Cell(0, 1).bonusMask = 1u << 1;
    Drag({{0, 0}, {0, 1}, {0, 2}});
    Run(120.0f);
    std::vector<std::string> pictures;
    for (const auto& effect : TheFXHost.Active)
    {
        if (const auto* chip = dynamic_cast<const ChipFlyFX*>(effect.get()))
        {
            pictures.push_back(chip->AnimationName);
        }
    }
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(pictures, (std::vector<std::string>{"stand", "stand", "stand_bomb"}));
    EXPECT_TRUE(board.GoalItems.empty());
}

TEST_F(FlightsTest, ChipFlightsCountOnlyInTheirModes)
{
    struct Case
    {
        int32_t mode;
        bool chain;
        int32_t chainLeft;
    };
    const Case cases[] = {{4, false, 3}, {4, true, 0}, {0, true, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.chain);
        Load("chains.lvl");
        TheLevelDesc.Mode = c.mode;
        TheLevelDesc.ChainsToCut = {3};
        TheLevelDesc.ColorsToCut = {0};
        GameFX::StartChipFly(0, BonusKind::None, Square(Cell(0, 0)), 0, c.chain, 0);
        Run(520.0f);
        EXPECT_EQ(TheLevelDesc.ChainsToCut[0], c.chainLeft);
        EXPECT_TRUE(TheFXHost.Active.empty());
    }
}

// A chain made for a shown task keeps that task while it flies, though the task window moves on
// under it (a task finished before it makes way) or stands moved back at the end of the list.
// The goal index is read with the window the goal list was made with: a slide can end after the
// list was made in the same frame (BoardListenerTest holds the booking's side).
TEST_F(FlightsTest, AChainFlightCountsForTheTaskItWasMadeFor)
{
    struct Window
    {
        int32_t index;
        int32_t state;
    };
    struct Case
    {
        const char* what;
        Window listed; // the window the goal list was made with
        Window atStart;
        int32_t goal;
        int32_t indexAtLanding;
        int32_t task;
    };
    const Case cases[] = {
        {"the window stays", {0, 1}, {0, 1}, 1, 0, 1},
        {"the window moves on in flight", {0, 1}, {0, 1}, 1, 1, 1},
        {"the sliding window stands moved back", {2, 3}, {2, 3}, 1, 2, 2},
        // The slide ended in the frame after the list was made: goal 2 of tasks 0 to 2.
        {"the slide ends after the list was made", {0, 3}, {1, 4}, 2, 1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Load("chains.lvl");
        TheLevelDesc.Mode = 4;
        TheLevelDesc.TasksToShow = 2;
        TheLevelDesc.ChainsToCut = {0, 3, 3, 3};
        TheLevelDesc.ColorsToCut = {0, 1, 2, 3};
        TheLevelDesc.TaskWindowIndex = c.listed.index;
        TheLevelDesc.TaskWindowState = c.listed.state;
        TheLevelDesc.BuildGoals();
        TheLevelDesc.TaskWindowIndex = c.atStart.index;
        TheLevelDesc.TaskWindowState = c.atStart.state;
        const int32_t code = TheLevelDesc.ColorsToCut[static_cast<size_t>(c.task)];
        GameFX::StartChipFly(code, BonusKind::None, Square(Cell(0, 0)), code, true, c.goal);
        TheLevelDesc.TaskWindowIndex = c.indexAtLanding;
        TheLevelDesc.TaskWindowState = 1;
        Run(520.0f);
        for (int32_t task = 1; task < 4; ++task)
        {
            EXPECT_EQ(TheLevelDesc.ChainsToCut[static_cast<size_t>(task)], task == c.task ? 0 : 3)
                << "task " << task;
        }
    }
}

TEST_F(FlightsTest, PointsReachTheScore500MsLater)
{
    Load("chains.lvl");
    GameFX::StartScoreFly(70, 1, Square(Cell(3, 3)));
    Run(500.0f);
    EXPECT_EQ(TheLevelDesc.Score, 0) << "landed, its arrival runs at the next update";
    Frame(20.0f);
    EXPECT_EQ(TheLevelDesc.Score, 70);
}

// The points of a removal fly to the score, and count when they land, while the level's score
// matters and is short of its target: on a score level, and on any level that requires a score
// too; the target is the complete score, or the gold score without a real move limit. Otherwise
// they are added at once as their cells go.
TEST_F(FlightsTest, PointsFlyToTheScoreWhileTheLevelNeedsThem)
{
    struct Case
    {
        const char* what;
        int32_t mode;
        bool scoreRequired;
        int32_t fullMoves;
        int32_t scoreBefore;
        bool fly;
    };
    const Case cases[] = {
        {"a score level short of its target", LevelMode::Score, false, 5, 0, true},
        {"a score level at its target", LevelMode::Score, false, 5, 100, false},
        {"a chips level", LevelMode::Chips, false, 5, 0, false},
        {"a chips level that requires a score", LevelMode::Chips, true, 5, 0, true},
        {"a chips level at its required score", LevelMode::Chips, true, 5, 100, false},
        {"without a move limit, short of gold", LevelMode::Chips, true, 1001, 100, true},
        {"without a move limit, at gold", LevelMode::Chips, true, 1001, 300, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Engine::FXManager::DeleteAll(TheFXHost.Delayed);
        QSField& board = Load("chips.lvl");
        TheLevelDesc.Mode = c.mode;
        TheLevelDesc.ScoreRequired = c.scoreRequired;
        TheLevelDesc.SetFullMoves(c.fullMoves);
        TheLevelDesc.Score = c.scoreBefore;
        // A goal met ends the level; its moves left would score too.
        TheLevelDesc.EndLevelBonusEnabled = false;
        TheLevelDesc.BuildGoals();
        Drag({{0, 0}, {0, 1}, {0, 2}});
        ASSERT_EQ(board.ScoreItems.size(), 3u);
        for (const QSField::ScoreItem& item : board.ScoreItems)
        {
            EXPECT_EQ(item.fly, c.fly);
        }
        // Every cell has gone: 0, 50 and 100 ms after the removal's start.
        Run(120.0f);
        int32_t flights = 0;
        for (const auto& effect : TheFXHost.Active)
        {
            flights += dynamic_cast<const ScoreFlyFX*>(effect.get()) != nullptr ? 1 : 0;
        }
        EXPECT_EQ(flights, c.fly ? 3 : 0);
        EXPECT_EQ(TheLevelDesc.Score, c.scoreBefore + (c.fly ? 0 : 10 + 20 + 30));
        Run(600.0f);
        EXPECT_EQ(TheLevelDesc.Score, c.scoreBefore + 10 + 20 + 30);
    }
}

TEST_F(FlightsTest, ABonusBecomesTheChipsOnlyWhenItLands)
{
    QSField& board = Load("chains.lvl");
    const BoardPoint target{4, 4};
    GameFX::StartBombFly(target, BonusKind::RowLine, {Engine::Point{0.0f, 0.0f}, Cell(4, 4).centre},
                         300.0f);
    std::vector<BoardPoint> targets;
    GameFX::CollectBonusTargets(targets);
    EXPECT_EQ(targets, std::vector<BoardPoint>{target});
    EXPECT_TRUE(GameFX::IsBonusFXRunning());
    Run(300.0f);
    EXPECT_EQ(Cell(4, 4).bonusMask, 0u);
    Frame(20.0f);
    EXPECT_EQ(Cell(4, 4).bonusMask, 1u << 1);
    EXPECT_FALSE(GameFX::IsBonusFXRunning());

    // Without flights left, an ended level goes straight to converting moves.
    TheLevelDesc.SetMovesUsed(TheLevelDesc.FullMoves());
    GameFX::StartBombFly(target, BonusKind::ColumnLine, {Engine::Point{}, Cell(4, 4).centre},
                         1000.0f);
    board.SetState(QSField::Gravity);
    Run(360.0f);
    EXPECT_EQ(board.State, QSField::WaitBonusFlights);
}

TEST_F(FlightsTest, FieldTextsShowAfterTheirDelayAndFadeAtTheEnd)
{
    Load("chains.lvl");
    GameFX::StartFieldText(u"30", Cell(3, 3).centre, 0);
    ASSERT_EQ(TheFXHost.Delayed.size(), 1u);
    Run(180.0f);
    EXPECT_TRUE(TheFXHost.Active.empty());
    // Looked up after every run of frames: an effect that ended early fails the test here
    // instead of leaving a pointer to a deleted effect.
    const auto shown = []() -> FieldTextFX*
    {
        return TheFXHost.Active.size() == 1u ? dynamic_cast<FieldTextFX*>(TheFXHost.Active[0].get())
                                             : nullptr;
    };
    Frame(20.0f);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->Layer, 6);
    EXPECT_TRUE(shown()->Deferred);
    EXPECT_FLOAT_EQ(shown()->CurrentTextScale(), shown()->StartTextScale);
    Run(620.0f);
    ASSERT_NE(shown(), nullptr);
    EXPECT_FLOAT_EQ(shown()->CurrentColor().a, 1.0f) << "opaque up to 70 % of its life";
    Run(200.0f);
    ASSERT_NE(shown(), nullptr);
    EXPECT_LT(shown()->CurrentColor().a, 0.5f);
    Run(100.0f);
    EXPECT_TRUE(TheFXHost.Active.empty());
}

TEST_F(FlightsTest, AChainsScoreAndGoalsArePaidByLandings)
{
    QSField& board = Load("chips.lvl");
    TheLevelDesc.BuildGoals();
    Drag({{0, 0}, {0, 1}, {0, 2}});
    Run(120.0f);
    EXPECT_EQ(TheLevelDesc.ChipTaskProgress[0], 0);
    Run(2000.0f);
    EXPECT_EQ(board.State, QSField::Input);
    EXPECT_EQ(TheLevelDesc.Score, 10 + 20 + 30) << "the diamond beside the chain has no points";
    EXPECT_EQ(TheLevelDesc.ChipTaskProgress[0], 3);
    EXPECT_EQ(TheLevelDesc.MovesUsed(), 1);
    EXPECT_TRUE(Marked(1).empty());
}

} // namespace
