/*
 * Plays two fixture levels without a screen, one to its goal and one until its moves run out. Each
 * turn steps frames until the board takes input, drags a chain of three cells, then steps through
 * the removal, after which the move must be counted. The drops test picks its chains from the
 * board as it stands, by a search near the drop, while the plates test uses fixed cells. Progress,
 * obstacle counts and the final state are then checked.
 */
#include "Engine/Desc/DescNode.h"
#include "game/board/BoardTestSupport.h"
#include "game/board/DescObstacle.h"
#include "game/board/TileObject.h"
#include "game/play/GameFX.h"
#include "game/profile/GameSignal.h"
#include "game/profile/Statistics.h"

#include <algorithm>
#include <cstdlib>

namespace
{

using BoardTesting::BoardTest;

// Levels played headless: the test draws its chains and the board runs every state between.
class BoardPlayTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        GameplaySettings::ResetRunIndices();
        DescObstacle::Clear();
        // The table was just cleared, so plate is its single entry; the plates level relies on it.
        DescObstacle::Add(Engine::DescNode("Name=plate\nType=0\n"));
        deaths = ObstacleDestroyedSignal.Connect([this] { ++died; });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it must be disconnected before the fixture is
        // destroyed.
        ObstacleDestroyedSignal.Disconnect(deaths);
        BoardTest::TearDown();
        GameplaySettings::ResetRunIndices();
        DescObstacle::Clear();
    }

    // Frames until the board waits for input again or has gone on to the end of the level;
    // false when neither happens within 10 s.
    bool RunUntilInputOrEnd()
    {
        for (int32_t frame = 0; frame < 500; ++frame)
        {
            // The state is tested before a frame is run, so a board already waiting for input is
            // left untouched. The second comparison relies on the order of the states:
            // WaitBonusFlights and those after it count as the end.
            if (Board().State == QSField::Input || Board().State >= QSField::WaitBonusFlights)
            {
                return true;
            }
            Frame(20.0f);
        }
        return false;
    }

    // The removal runs out; leaving it counts the move.
    void FinishRemoval()
    {
        // Gives up silently after 100 frames, or 2 s; the callers' check of MovesUsed then fails.
        for (int32_t frame = 0; frame < 100 && Board().State == QSField::Removal; ++frame)
        {
            Frame(20.0f);
        }
    }

    bool Free(BoardPoint p, const std::vector<BoardPoint>& path)
    {
        // A null cell counts as not free. Colours are not compared, so the level must let the
        // cells found form a chain.
        const BoardCell* cell = Board().GetCell(p);
        return cell != nullptr && !cell->IsHole() && cell->IsSelectable() &&
               std::find(path.begin(), path.end(), p) == path.end();
    }

    // A path of three free cells in orthogonal steps from the start.
    bool Extend(std::vector<BoardPoint>& path)
    {
        if (path.size() == 3)
        {
            return true;
        }
        // The path must already hold its start, since back() needs an element.
        const BoardPoint last = path.back();
        for (const auto& [dr, dc] : {std::pair{1, 0}, {0, -1}, {0, 1}, {-1, 0}})
        {
            const BoardPoint next{last.row + dr, last.column + dc};
            if (Free(next, path))
            {
                path.push_back(next);
                if (Extend(path))
                {
                    return true;
                }
                // A dead end is undone before the next direction is tried, so a failed search
                // leaves the path as it was given.
                path.pop_back();
            }
        }
        return false;
    }

    // The chain of three nearest to the point, starting there when it can.
    std::vector<BoardPoint> ChainNear(BoardPoint target)
    {
        std::vector<BoardPoint> starts;
        for (int32_t r = 0; r < QSField::kSize; ++r)
        {
            for (int32_t c = 0; c < QSField::kSize; ++c)
            {
                starts.push_back(BoardPoint{r, c});
            }
        }
        const auto distance = [&](BoardPoint p)
        { return std::abs(p.row - target.row) + std::abs(p.column - target.column); };
        // The stable sort keeps row order among equal distances, so the same board gives the same
        // chain. For target 1,3 the starts run 1,3, then 0,3, 1,2, 1,4 and 2,3.
        std::stable_sort(starts.begin(), starts.end(),
                         [&](BoardPoint a, BoardPoint b) { return distance(a) < distance(b); });
        for (const BoardPoint start : starts)
        {
            std::vector<BoardPoint> path;
            if (Free(start, path))
            {
                path.push_back(start);
                if (Extend(path))
                {
                    return path;
                }
            }
        }
        // Empty when no three free cells connect.
        return {};
    }

    // A plain function pointer, so the lambdas passed in cannot capture.
    int32_t CountCells(bool (*test)(const BoardCell&))
    {
        int32_t n = 0;
        for (int32_t r = 0; r < QSField::kSize; ++r)
        {
            for (int32_t c = 0; c < QSField::kSize; ++c)
            {
                n += test(Cell(r, c)) ? 1 : 0;
            }
        }
        return n;
    }

    GameSignal<>::Connection deaths = nullptr;
    int32_t died = 0;
};

TEST_F(BoardPlayTest, ADropsLevelIsPlayedUntilItsGoalHolds)
{
    GameplaySettings::BonusRefill = {3.0f, 0.5f};
    GameplaySettings::LightningBonus = {2};
    GameplaySettings::BombBonus = {4};
    QSField& board = Load("drops_play.lvl");
    board.SetState(QSField::StartBonuses);
    bool sawDiamond = false;
    bool sawBonus = false;
    int32_t chains = 0;
    // The cap ends a game that never reaches its goal; the goal check below then fails.
    while (chains < 20)
    {
        ASSERT_TRUE(RunUntilInputOrEnd()) << "after " << chains << " chains";
        if (board.State != QSField::Input)
        {
            break;
        }
        // Sampled at each input, because a diamond or bonus seen once may be gone by the end.
        sawDiamond = sawDiamond || CountCells([](const BoardCell& c) { return c.type == 250; }) > 0;
        sawBonus = sawBonus || CountCells([](const BoardCell& c) { return c.bonusMask != 0; }) > 0;
        std::vector<BoardPoint> drops;
        board.CollectDropCells(drops);
        ASSERT_EQ(drops.size(), 1u) << "one drop at a time";
        // The search starts from the cell one row past the drop. The target serves only for
        // distances, so it may lie off the board.
        const std::vector<BoardPoint> chain =
            ChainNear(BoardPoint{drops[0].row + 1, drops[0].column});
        ASSERT_EQ(chain.size(), 3u);
        Drag(chain);
        ASSERT_EQ(board.State, QSField::Removal);
        FinishRemoval();
        EXPECT_EQ(TheLevelDesc.MovesUsed(), ++chains);
    }
    EXPECT_TRUE(TheLevelDesc.IsGoalReached());
    // Moves were left over, so the level ended by its goal.
    EXPECT_LT(chains, TheLevelDesc.FullMoves());
    EXPECT_FLOAT_EQ(TheLevelDesc.GetProgress(), 1.0f);
    // The list keeps both entries after the goal is reached.
    EXPECT_EQ(TheLevelDesc.DropsToFall, (std::vector<int32_t>{201, 201}));
    EXPECT_EQ(board.CountDrops(), 0);
    EXPECT_TRUE(sawDiamond) << "the second move brings a diamond";
    EXPECT_TRUE(sawBonus) << "every second chain earns a bonus";
    EXPECT_GE(board.State, QSField::WaitBonusFlights) << "the level went on to its end";
}

TEST_F(BoardPlayTest, APlatesLevelIsPlayedUntilItsMovesRunOut)
{
    QSField& board = Load("plates_play.lvl");
    ASSERT_EQ(TheLevelDesc.StartObstacleCounts[0], 3);
    // The statistics may hold earlier counts, so the check below compares against this value.
    const int32_t before = TheStatistics().Obstacles[0];
    const std::vector<std::vector<BoardPoint>> chains = {
        {{4, 0}, {5, 0}, {6, 0}}, // beside the plate of one hit
        {{4, 6}, {5, 6}, {6, 6}}, // beside the plate of two hits
        {{6, 2}, {6, 3}, {6, 4}}, // beside no plate
    };
    int32_t moves = 0;
    for (const std::vector<BoardPoint>& chain : chains)
    {
        ASSERT_TRUE(RunUntilInputOrEnd());
        ASSERT_EQ(board.State, QSField::Input);
        Drag(chain);
        ASSERT_EQ(board.State, QSField::Removal);
        FinishRemoval();
        EXPECT_EQ(TheLevelDesc.MovesUsed(), ++moves);
    }
    Run(1000.0f);
    EXPECT_NE(board.State, QSField::Input) << "no moves left";
    // The first chain touches this plate only through 4,0 and gives it its single hit. The second
    // hits the plate at 3,6 once, leaving one of two, and the third leaves 0,3 alone.
    EXPECT_EQ(Cell(3, 0).object, nullptr);
    ASSERT_NE(Cell(3, 6).object, nullptr);
    EXPECT_EQ(Cell(3, 6).object->HitsLeft, 1);
    EXPECT_NE(Cell(0, 3).object, nullptr);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(TheStatistics().Obstacles[0], before + 1);
    EXPECT_EQ(CountCells([](const BoardCell& c) { return c.type == 250; }), 1)
        << "the first move brought a diamond";
    EXPECT_FALSE(TheLevelDesc.IsGoalReached());
    // One of the three plates is gone.
    EXPECT_NEAR(TheLevelDesc.GetProgress(), 1.0f / 3.0f, 1e-5);

    Run(10000.0f, 50.0f);
    EXPECT_EQ(board.State, QSField::Lost);
}

} // namespace
