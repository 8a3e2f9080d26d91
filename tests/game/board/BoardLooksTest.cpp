// The chip a cell shows is named after its colour through the level's colour permutation, which
// the level start shuffles after the cells have been read: every chip must follow it, on the
// first board and after chains, gravity and refills.

#include "game/board/BoardTestSupport.h"

#include "game/board/CellVisual.h"
#include "game/board/MoveFinder.h"
#include "game/play/PlayBoardListener.h"
#include "game/scenes/GameTextures.h"
#include "support/Fixtures.h"

#include <algorithm>

namespace
{

using BoardTesting::BoardTest;

class BoardLooksTest : public BoardTest, public testing::WithParamInterface<bool>
{
protected:
    void TearDown() override
    {
        GameTextures::ChipColorPermutation.clear();
        BoardTest::TearDown();
    }

    // The gravity fixture with its colours shuffled at the level start, as the loader runs it.
    QSField& LoadShuffled(bool autotest)
    {
        std::string level = Engine::Testing::ReadFixture("board/gravity.lvl");
        level.erase(level.find("ShuffleColors=0"), std::string("ShuffleColors=0").size());
        TheLevelDesc.LoadText("gravity.lvl", level, false);
        TheLevelDesc.PostLoad();
        GameTextures::ResetColorPermutation(TheLevelDesc.Mode == LevelMode::Alchemy,
                                            TheLevelDesc.Subset.size());
        auto* board = &ReplaceTheField<QSField>(ThePlayBoardListener());
        board->LoadLevel();
        board->AutotestMode = autotest;
        board->SetCenter(Engine::Point{400.0f, 400.0f});
        TheLevelDesc.StartLevel();
        return *board;
    }
};

TEST_P(BoardLooksTest, ChipsFollowTheShuffledColoursFromTheFirstBoardOn)
{
    QSField& board = LoadShuffled(GetParam());
    const std::vector<int32_t>& permutation = GameTextures::ColorPermutation();
    ASSERT_FALSE(std::is_sorted(permutation.begin(), permutation.end()))
        << "the seed shuffles the colours";
    EXPECT_EQ(WrongLooks(), std::vector<BoardPoint>{}) << "the first board";

    // Three moves of chains, gravity and refill; cells that keep their colour keep their look.
    for (int move = 0; move < 3; ++move)
    {
        Run(4000.0f);
        ASSERT_EQ(board.State, QSField::Input);
        board.Finder->Analyse();
        ASSERT_FALSE(board.Finder->moves.empty());
        Drag(board.Finder->moves.front().cells);
        Run(3000.0f);
        EXPECT_EQ(TheLevelDesc.MovesUsed(), move + 1);
        EXPECT_EQ(WrongLooks(), std::vector<BoardPoint>{}) << "after move " << move + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(PlayedAndAutomatic, BoardLooksTest, testing::Bool());

} // namespace
