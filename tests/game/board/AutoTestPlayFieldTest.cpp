#include "Engine/Platform/Random.h"
#include "game/board/AutoPlayField.h"
#include "game/board/BoardTestSupport.h"
#include "game/board/MoveFinder.h"
#include "game/play/PlayBoardListener.h"
#include "game/scenes/GameTextures.h"
#include "support/Fixtures.h"

#include <set>

namespace
{

using BoardTesting::BoardTest;

class AutoPlayFieldTest : public BoardTest
{
protected:
    void TearDown() override
    {
        GameTextures::ChipColorPermutation.clear();
        BoardTest::TearDown();
    }

    // A fixture level of tests/fixtures/levels on an automatic board, as the level loader builds
    // it, started from its intro.
    AutoPlayField& LoadAuto(const std::string& name)
    {
        TheLevelDesc.LoadText(name, Engine::Testing::ReadFixture("levels/" + name), false);
        TheLevelDesc.PostLoad();
        GameTextures::ResetColorPermutation(TheLevelDesc.Mode == LevelMode::Alchemy,
                                            TheLevelDesc.Subset.size());
        auto* board = &ReplaceTheField<AutoPlayField>(ThePlayBoardListener());
        board->LoadLevel();
        board->AutotestMode = true;
        board->SetCenter(Engine::Point{400.0f, 400.0f});
        TheLevelDesc.StartLevel();
        return *board;
    }

    bool RunUntilOver(int32_t frames)
    {
        for (int32_t frame = 0; frame < frames && TheField->CanPause(); ++frame)
        {
            Frame(20.0f);
        }
        return !TheField->CanPause();
    }
};

TEST(AutoPlayFieldChoice, PicksAmongTheBestShareOfTheMovesPlusOne)
{
    struct Case
    {
        int32_t moves;
        int32_t percentage;
        std::set<int32_t> allowed;
    };
    const Case cases[] = {
        {0, 50, {-1}},
        {1, 100, {0}},
        {10, 0, {0}},
        // A negative share from a hand-made finder must not divide by zero.
        {10, -40, {0}},
        {10, 30, {0, 1, 2, 3}},
        // One past the list: nothing is played that frame.
        {10, 100, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {4, 250, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases)
    {
        Engine::GameSrand(11);
        std::set<int32_t> seen;
        for (int32_t i = 0; i < 2000; ++i)
        {
            seen.insert(AutoPlayField::ChooseMoveIndex(c.moves, c.percentage));
        }
        EXPECT_EQ(seen, c.allowed) << c.moves << " moves, " << c.percentage << "%";
    }
}

TEST_F(AutoPlayFieldTest, RunsTheRemovalGravityAndConversionFasterAndFliesInTheGravityTime)
{
    AutoPlayField board;
    const auto& base = QSField::kStateDurations;
    const std::pair<int32_t, float> scaled[] = {
        {QSField::Removal, 0.5f}, {QSField::DropExit, 0.5f},    {QSField::AutoChainBonus, 0.5f},
        {QSField::Gravity, 0.3f}, {QSField::ConvertMove, 0.3f}, {QSField::NoMoves, 0.2f},
        {QSField::Input, 1.0f},   {QSField::GoalShown, 1.0f},   {QSField::WaitBonusFlights, 1.0f},
    };
    for (const auto& [state, factor] : scaled)
    {
        EXPECT_FLOAT_EQ(board.StateDurations[static_cast<size_t>(state)],
                        base[static_cast<size_t>(state)] * factor)
            << "state " << state;
    }
    for (const float cells : {0.0f, 3.0f, 12.0f})
    {
        EXPECT_FLOAT_EQ(board.GetFlyTime(cells), board.StateDurations[QSField::Gravity] + 10.0f);
    }
}

TEST_F(AutoPlayFieldTest, SkipsTheGoalPresentationAndPlaysTheBestMoveAtOnce)
{
    AutoPlayField& board = LoadAuto("level900.lvl");
    EXPECT_NE(board.State, QSField::Intro);
    EXPECT_NE(board.State, QSField::GoalShown);
    // The board's own update only: the automatic one would play in the frame it waits.
    Engine::FrameDeltaMs = 20.0f;
    for (int32_t frame = 0; frame < 200 && board.State != QSField::Input; ++frame)
    {
        board.QSField::Update();
    }
    ASSERT_EQ(board.State, QSField::Input);

    const float before = TheLevelDesc.ElapsedTime();
    board.Finder->hintPercentage = 0;
    board.ChooseMove();
    ASSERT_EQ(board.State, QSField::Removal);
    // Three chained cells: two more cells' worth of a player's time.
    EXPECT_FLOAT_EQ(TheLevelDesc.ElapsedTime() - before, 0.4f);
    for (int32_t c = 0; c < 3; ++c)
    {
        EXPECT_EQ(Cell(c, 0).removalDelay, 0.0f) << c;
    }
}

// The fixture levels of tests/fixtures/levels played to their end, each against its line of
// expected.txt. The levels named after a fault stand for a mended fault of the board: each fails
// here with its mend taken back. A row may set what its level needs besides the level file.
TEST_F(AutoPlayFieldTest, PlaysAFixtureLevelToItsEndByItself)
{
    struct Case
    {
        const char* level;
        bool endBonus;
        bool won;
        int32_t moves;
        int32_t score;
        int32_t goalMoves;
        // Jokers placed on the board when the start bonuses are placed.
        int32_t startJokers = 0;
        // Search nodes per frame: a small budget spreads the move search over several frames,
        // as a crowded board does.
        int32_t searchBudget = MoveFinder::kStepBudget;
        // The generator's seed at the load, for a level whose result depends on it; 0 leaves
        // the generator as it is.
        uint32_t seed = 0;
        // Shuffles the board made on its way to the end.
        int32_t shuffles = 0;
    };
    const Case cases[] = {
        {"level900.lvl", true, true, 1, 60, 1},
        {"level901.lvl", true, false, 2, 120, -1},
        {"level902.lvl", true, true, 3, 3160, 1},
        {"level902.lvl", false, true, 1, 60, 1},
        {"chips_drift_from_their_colours.lvl", true, true, 1, 60, 1, 0, MoveFinder::kStepBudget, 7},
        {"move_list_stale_after_a_bonus.lvl", true, true, 1, 120, 1, 1, 1, 2},
        {"chain_changing_colour_without_joker.lvl", true, true, 1, 120, 1},
        {"shuffle_searched_in_one_frame.lvl", true, true, 1, 60, 1, 0, MoveFinder::kStepBudget, 0,
         1},
        {"move_search_without_end_on_a_joker_board.lvl", true, true, 1, 900, 1, 0,
         MoveFinder::kStepBudget, 5},
    };
    // The sample tuning the expected results were worked out with.
    GameplaySettings::EndLevelBonusScoreStep = 1000;
    GameplaySettings::EndLevelBonusScore = 500;
    GameplaySettings::EndLevelBonusScoreAdd = 100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        GameplaySettings::WildcardAtStart = {c.startJokers};
        GameplaySettings::WildcardAtStartIndex = 0;
        if (c.seed != 0)
        {
            Engine::GameSrand(c.seed);
        }
        AutoPlayField& board = LoadAuto(c.level);
        board.Finder->stepBudget = c.searchBudget;
        TheLevelDesc.EndLevelBonusEnabled = c.endBonus;
        // A search that ends at its cap takes about 3,000 frames: it steps only while the hint
        // clock runs.
        ASSERT_TRUE(RunUntilOver(6000));
        EXPECT_EQ(board.IsWinState(), c.won);
        EXPECT_EQ(TheLevelDesc.MovesUsed(), c.moves);
        EXPECT_EQ(TheLevelDesc.Score, c.score);
        EXPECT_EQ(TheLevelDesc.GoalReachedMoves, c.goalMoves);
        EXPECT_EQ(board.ShuffleCount, c.shuffles);
        EXPECT_EQ(WrongLooks(), std::vector<BoardPoint>{}) << "every chip in its colour's look";
    }
}

} // namespace
