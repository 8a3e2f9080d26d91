// Hints and shuffle, the end of a level and the in-level boosters on a real board.
#include "Engine/Desc/DescNode.h"
#include "game/board/BoardRows.h"
#include "game/board/BoardTestSupport.h"
#include "game/board/MoveFinder.h"
#include "game/board/Polyline.h"
#include "game/board/TileObject.h"
#include "game/play/BonusFX.h"
#include "game/play/GameFX.h"
#include "game/play/Tutorials.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/Statistics.h"
#include "support/FileSystemTest.h"

#include <algorithm>
#include <map>
#include <set>

namespace
{

using BoardTesting::BoardTest;

bool Played(const RecordingSoundImpl::Log& log, const std::string& name)
{
    return std::any_of(log.playedNames.begin(), log.playedNames.end(),
                       [&](const auto& entry) { return entry.find(name) != std::string::npos; });
}

std::map<int32_t, int32_t> TypeCounts(QSField& board)
{
    std::map<int32_t, int32_t> counts;
    for (const auto& row : board.Cells)
    {
        for (const BoardCell& cell : row)
        {
            ++counts[cell.type];
        }
    }
    return counts;
}

// Four rows of three chips with no two of a colour touching.
void MakeStuck(QSField& board)
{
    const int32_t rows[4][3] = {{0, 1, 2}, {2, 3, 0}, {0, 1, 2}, {2, 3, 0}};
    for (int32_t r = 0; r < 4; ++r)
    {
        for (int32_t c = 0; c < 3; ++c)
        {
            board.Cells[r][c].type = rows[r][c];
        }
    }
}

using BoardHintsTest = BoardTest;

TEST_F(BoardHintsTest, EqualMovesKeepTheirOrderAndABonusHeadTurnsTheMove)
{
    QSField& board = Load("finder_open.lvl");
    board.Finder->SearchAll();
    ASSERT_EQ(board.Finder->moves.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(board.Finder->moves[i].value, 60) << i;
        EXPECT_EQ(board.Finder->moves[i].cells.front().row, static_cast<int32_t>(i));
    }
    // A column line in row 3: drawn to end at (3, 0) it takes three more cells of column 0,
    // at (3, 2) only one of the shortened column 2.
    board.Cells[0][2].type = BoardCell::kHole;
    board.Cells[1][2].type = BoardCell::kHole;
    board.Cells[3][1].bonusMask = 1u << 2;
    board.Finder->SearchAll();
    const MoveFinder::Move& best = board.Finder->moves.front();
    EXPECT_EQ(best.cells.back(), (BoardPoint{3, 0}));
    EXPECT_EQ(best.value, 60 + 3 * 10);
    EXPECT_TRUE(Marked(3).empty()) << "evaluation marks are cleared";
}

// A move's value counts the objects and diamonds its chain would hit beside it, and in an
// objects level 5000 for each object hit: the chain's evaluation marks are taken as chained for
// the hit search, which finds nothing beside marks that are not chained.
TEST_F(BoardHintsTest, MoveValuesCountTheObjectsAndDiamondsTheChainWouldHit)
{
    DescObstacle::Clear();
    DescObstacle::Add(Engine::DescNode("Name=plate\nType=0\n"));
    struct Case
    {
        const char* what;
        int32_t mode;
        std::vector<std::string> rows;
        int32_t value;
    };
    // T = 10, 20, 30, 30...: the chain 60, an object hit T0..T3 = 90, a chip hit T1..T4 = 110.
    const Case cases[] = {
        {"a plate below the chain, objects level", 5, {"1 1 1 -", "2e - - -"}, 60 + 90 + 5000},
        {"the same plate, score level", 0, {"1 1 1 -", "2e - - -"}, 60 + 90},
        {"a diamond below the chain", 0, {"1 1 1 -", "- n - -"}, 60 + 110},
        {"a diamond only diagonally beside", 0, {"1 1 1 -", "- - - n"}, 60},
        {"a plate and a diamond, objects level", 5, {"1 1 1 -", "2e n - -"}, 60 + 90 + 110 + 5000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QSField& board = Load("finder_open.lvl");
        TheLevelDesc.Mode = c.mode;
        BoardTesting::SetRows(board, c.rows);
        EXPECT_EQ(board.EvaluateMove({{0, 0}, {0, 1}, {0, 2}}, {}), c.value);
        board.ClearChain(false);
    }
    DescObstacle::Clear();
}

// Valuing a move merges its bonuses; had the merge's line level stayed in ExtraBonusLevel until the
// next merge, leftover bonuses fired with lines as long as the last move the ranking happened to
// value. A move is valued with its own merge's level, kept aside; only chains drawn write
// ExtraBonusLevel.
//
// A move is valued with the line level of its own bonuses, whatever was valued before it, and
// valuing leaves the board the level of the last chain drawn. Leftover bonuses fire with the
// board's level at the level's end; while valuing wrote it, their lines were as long as the
// last move the hint's ranking had happened to value. T = 10, 20, 30, 30... Three row
// lines merge to both lines two cells longer (level 1): from (0, 2) all of row 0 and column 2,
// 13 cells, 60 + 10 x 10. One row line stays a row line of 5 (level 0): from (3, 5) the cells
// (3, 2) to (3, 6), 60 + 2 x 10; at the drawn chain's level 2 it would reach all 7.
TEST_F(BoardHintsTest, AMoveIsValuedWithItsOwnBonusLevelAndLeavesTheBoardsLevelAlone)
{
    QSField& board = Load("finder_open.lvl");
    BoardTesting::SetRows(board,
                          {"1j 1j 1j 2 2 2 2", "2 2 2 3 3 3 3", "3 3 3 4 4 4 4", "4 4 4 1j 1 1 2",
                           "1 2 3 4 1 2 3", "2 3 4 1 2 3 4", "3 4 1 2 3 4 1"});
    const std::vector<BoardPoint> threeLines{{0, 0}, {0, 1}, {0, 2}};
    const std::vector<BoardPoint> oneLine{{3, 3}, {3, 4}, {3, 5}};
    const std::pair<const std::vector<BoardPoint>*, int32_t> order[] = {
        {&oneLine, 80}, {&threeLines, 160}, {&oneLine, 80}, {&threeLines, 160}};
    // As a drawn chain of four bonuses leaves it.
    board.ExtraBonusLevel = 2;
    for (const auto& [cells, value] : order)
    {
        EXPECT_EQ(board.EvaluateMove(*cells, {}), value) << cells->front().row;
        board.ClearChain(false);
        EXPECT_EQ(board.ExtraBonusLevel, 2);
    }
}

TEST_F(BoardHintsTest, HintComesAfterFourIdleSecondsAmongTheBest)
{
    QSField& board = Load("finder_open.lvl");
    Run(3980.0f);
    EXPECT_EQ(board.Finder->chosenHint, -1);
    EXPECT_EQ(board.Finder->searchState, MoveFinder::Done);
    Run(40.0f);
    // Four moves: 4 x 24 / 100 + 1 = 1 choice, the best one.
    EXPECT_EQ(board.Finder->chosenHint, 0);
    Run(6000.0f);
    EXPECT_EQ(board.Finder->chosenHint, 0);
    EXPECT_LT(board.HintClock, 6000.0f);
}

// With five moves the hint is drawn among the best two (5 x 24 / 100 + 1), never beyond them.
TEST_F(BoardHintsTest, TheHintIsDrawnAmongTheBestMoves)
{
    std::set<int32_t> chosen;
    for (int seed = 1; seed <= 30; ++seed)
    {
        QSField& board = Load("finder_open.lvl");
        BoardTesting::SetRows(board, {"1 1 1", "2 2 2", "3 3 3", "4 4 4", "1 1 1"});
        board.SetState(QSField::Input);
        Run(1000.0f);
        ASSERT_EQ(board.Finder->moves.size(), 5u);
        Engine::GameSrand(seed);
        Run(3100.0f);
        chosen.insert(board.Finder->chosenHint);
    }
    EXPECT_EQ(chosen, (std::set<int32_t>{0, 1}));
}

TEST_F(BoardHintsTest, BoardWithoutMovesIsShuffledIntoOneWithMoves)
{
    QSField& board = Load("finder_open.lvl");
    MakeStuck(board);
    const auto before = TypeCounts(board);
    board.SetState(QSField::Input);
    EXPECT_EQ(board.State, QSField::NoMoves);
    EXPECT_TRUE(Played(sounds, "action_shuffle_field.ogg"));
    EXPECT_EQ(board.ShuffleCount, 1);
    EXPECT_EQ(TypeCounts(board), before);
    EXPECT_FALSE(board.Finder->moves.empty());
    Run(1300.0f);
    EXPECT_EQ(board.State, QSField::Input);
    EXPECT_EQ(TheLevelDesc.StatRecord.LevelEndReason, 0) << "a shuffle that helps ends nothing";
    EXPECT_TRUE(board.Cells[0][0].movePath.Points.empty());
}

// A shuffle deals the chips of the board anew; drops keep their cells.
TEST_F(BoardHintsTest, DropsStayWhereTheyAreInAShuffle)
{
    QSField& board = Load("finder_open.lvl");
    board.Cells[1][1].type = BoardCell::kDrop + 1;
    board.Cells[3][2].type = BoardCell::kDrop;
    bool dealt = false;
    for (int seed = 1; seed <= 5; ++seed)
    {
        Engine::GameSrand(seed);
        const int32_t before = board.Cells[0][0].type;
        board.Shuffle(false);
        dealt = dealt || board.Cells[0][0].type != before;
        EXPECT_EQ(board.Cells[1][1].type, BoardCell::kDrop + 1) << seed;
        EXPECT_EQ(board.Cells[3][2].type, BoardCell::kDrop) << seed;
    }
    EXPECT_TRUE(dealt) << "the chips were dealt anew";
}

TEST_F(BoardHintsTest, ShuffledChipsWaitForTheirStartOffsetsAndArriveByTheirEnds)
{
    QSField& board = Load("finder_open.lvl");
    MakeStuck(board);
    board.SetState(QSField::Input);
    ASSERT_EQ(board.State, QSField::NoMoves);
    // 2 % of the shuffle's time has passed.
    board.StateTimer = board.StateDurations[QSField::NoMoves] * 0.98f;
    board.UpdateCellRects();
    int waiting = 0;
    int moved = 0;
    for (const auto& row : board.Cells)
    {
        for (const BoardCell& cell : row)
        {
            if (cell.movePath.Points.empty())
            {
                continue;
            }
            const SquareInterpolation& path = cell.movePath;
            EXPECT_GE(path.StartTime, 0.0f);
            EXPECT_LE(path.StartTime, 0.15f);
            EXPECT_GE(path.Duration, 0.8f);
            EXPECT_LE(path.Duration, 1.0f);
            EXPECT_FLOAT_EQ(path.Progress(path.StartTime), 0.0f);
            EXPECT_FLOAT_EQ(path.Progress(path.Duration), 1.0f);
            const float x = (cell.rect.x0 + cell.rect.x1) / 2.0f;
            const float y = (cell.rect.y0 + cell.rect.y1) / 2.0f;
            const bool atStart = x == path.Points.front().x && y == path.Points.front().y;
            if (path.StartTime > 0.02f)
            {
                EXPECT_TRUE(atStart) << "a chip waits for its offset";
                ++waiting;
            }
            else if (!atStart)
            {
                ++moved;
            }
        }
    }
    EXPECT_GT(waiting, 0);
    EXPECT_GT(moved, 0) << "the chips without an offset are on their way";
}

TEST_F(BoardHintsTest, BoardWithoutRoomIsLostAtOnce)
{
    QSField& board = Load("finder_line.lvl");
    // Three red chips, joined only through a drop: no deal can ever give a chain.
    board.Cells[0][1].type = BoardCell::kDrop;
    board.Cells[0][3].type = BoardCell::kDrop;
    board.Cells[0][4].type = 0;
    board.SetState(QSField::NoMoves);
    EXPECT_FALSE(board.MovesExist);
    EXPECT_TRUE(board.LostByShuffle);
    EXPECT_EQ(board.State, QSField::LoseAnimation);
    EXPECT_EQ(board.ShuffleCount, 0);
    EXPECT_EQ(TheLevelDesc.StatRecord.LevelEndReason, 4) << "no possible moves";
}

// No board deals for ever: after 100 deals without a move the level is lost by shuffle. The
// shuffle's room test counts only the cells a chain can select, not diamonds or drops
// (MoveFinderTest.RoomTestCountsOnlyCellsAChainCanSelect).
TEST_F(BoardHintsTest, DealsThatNeverGiveAMoveEndInALoss)
{
    QSField& board = Load("finder_line.lvl");
    board.Cells[0][3].type = BoardCell::kHole;
    // An object walking onto the middle cell keeps it out of every chain, but not out of the
    // room: the deals run out.
    board.Cells[3][3].object = std::make_unique<TileObject>(nullptr, 1, &board.Cells[3][3]);
    board.Cells[3][3].object->Moving = true;
    board.Cells[3][3].object->Destination = &board.Cells[0][1];
    board.SetState(QSField::NoMoves);
    EXPECT_TRUE(board.ShufflePossible);
    EXPECT_FALSE(board.MovesExist);
    EXPECT_EQ(board.State, QSField::LoseAnimation);
}

class BoardEndLevelTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        GameplaySettings::EndLevelBonusScoreStep = 0;
        GameplaySettings::EndLevelBonusScore = 100;
        GameplaySettings::EndLevelBonusScoreAdd = 10;
    }
};

TEST_F(BoardEndLevelTest, WonLevelConvertsItsMovesThenWinsAndScatters)
{
    QSField& board = Load("finder_open.lvl");
    TheLevelDesc.Score = 10;
    board.SetState(QSField::Gravity);
    Run(360.0f);
    EXPECT_EQ(board.State, QSField::ConvertMove);
    Run(2700.0f);
    EXPECT_EQ(board.ConvertedMoves, 3);
    EXPECT_EQ(TheLevelDesc.MovesUsed(), 3);
    EXPECT_EQ(TheLevelDesc.Score, 10 + 100 + 110 + 120);
    Run(100.0f);
    EXPECT_EQ(board.State, QSField::WinWave);
    EXPECT_EQ(board.Cells[0][0].delayedAnimation, 7);
    Run(1500.0f);
    EXPECT_EQ(board.State, QSField::Won);
    EXPECT_TRUE(Played(sounds, "m3_level_complete2.ogg"));
    EXPECT_FALSE(Played(sounds, "m3_level_failed.ogg"));
    Run(600.0f);
    EXPECT_FALSE(board.Cells[0][0].fallIn.points.empty()) << "the scatter runs with no move left";
}

// "FastForward" means the player asked to speed the current state up; what sets it is ours: a touch
// in the end sequence, five times as fast. Only while it is on are the moves' bonus flights
// shortened, the one in the air at the touch too
// (BoardEndLevelTest.AConvertedMovesFlightIsShortenedOnlyWhileTheEndIsSpedUp). Flights run on the
// screen's time, so each still lands within its conversion and scores.
//
// The board's fast-forward flag is the player's ask to speed the current state up; what sets it
// is ours to choose, and a touch after the last move does. The rest of the end then runs five
// times as fast: the same moves are converted and score the same (a bonus still flying lands
// within its conversion, since the flights are shortened by the same factor), and the board is
// won in a fraction of the time. Touches before it change nothing.
TEST_F(BoardEndLevelTest, ATouchAfterTheLastMoveSpeedsTheEndUpAndItScoresTheSame)
{
    const int32_t savedIndex = GameplaySettings::BombBonusIndex;
    GameplaySettings::BombBonus = {4};
    GameplaySettings::BombBonusIndex = 0;
    struct Result
    {
        // From halfway through the first conversion to the won board.
        int frames = 0;
        int32_t score = 0;
        int32_t converted = 0;
    };
    const auto play = [&](bool bonuses, bool touched)
    {
        QSField& board = Load("finder_open.lvl");
        TheLevelDesc.BonusesOnFieldEnabled = bonuses;
        TheLevelDesc.Score = 10;
        Engine::GameSrand(5);
        board.OnTouchDown(0.0f, 0.0f);
        EXPECT_FALSE(board.FastForward) << "the player's turn";
        board.SetState(QSField::Gravity);
        Result result;
        bool halfway = false;
        for (int frame = 0; board.State != QSField::Won && frame < 3000; ++frame)
        {
            // Halfway through the first conversion, its bonus in the air.
            if (!halfway && board.State == QSField::ConvertMove && board.StateTimer < 450.0f)
            {
                halfway = true;
                if (touched)
                {
                    board.OnTouchDown(0.0f, 0.0f);
                    EXPECT_TRUE(board.FastForward);
                }
            }
            Frame(20.0f);
            result.frames += halfway ? 1 : 0;
        }
        EXPECT_EQ(board.State, QSField::Won);
        result.score = TheLevelDesc.Score;
        result.converted = board.ConvertedMoves;
        return result;
    };
    for (const bool bonuses : {false, true})
    {
        SCOPED_TRACE(bonuses ? "bonuses fly in" : "converted in place");
        const Result plain = play(bonuses, false);
        const Result fast = play(bonuses, true);
        EXPECT_EQ(fast.converted, 3);
        EXPECT_EQ(fast.converted, plain.converted);
        EXPECT_EQ(fast.score, plain.score);
        EXPECT_GT(fast.score, 10 + 100 + 110 + 120 - 1) << "every converted move scored";
        EXPECT_LT(fast.frames * 4, plain.frames) << fast.frames << " against " << plain.frames;
    }
    GameplaySettings::BombBonus.clear();
    GameplaySettings::BombBonusIndex = savedIndex;
}

// A seed whose first draw is odd, or even, as asked.
uint32_t SeedWithFirstDraw(bool odd)
{
    uint32_t seed = 1;
    for (;; ++seed)
    {
        Engine::GameSrand(seed);
        if ((Engine::GameRand() % 2 == 1) == odd)
        {
            break;
        }
    }
    return seed;
}

// The bonus of each move left flies in and lands while its conversion lasts (900 ms): it flies
// min(850 ms, the flight time of its path) on the screen's time. Only while the player has asked
// to speed the end up do the flights run five times as fast: the ones launched then, and the one
// in the air at the touch, shortened once.
TEST_F(BoardEndLevelTest, AConvertedMovesFlightIsShortenedOnlyWhileTheEndIsSpedUp)
{
    GameplaySettings::BombBonus = {4};
    struct Case
    {
        const char* what;
        // The state of a touch before the conversion starts, -1 for none.
        int32_t touchedIn;
        int32_t touchesInTheAir;
        float factor;
    };
    const Case cases[] = {
        {"not sped up", -1, 0, 1.0f},
        {"a touch in the player's turn", QSField::Input, 0, 1.0f},
        {"sped up before the launch", QSField::WaitBonusFlights, 0, 5.0f},
        {"sped up in the air", -1, 1, 5.0f},
        {"touched twice in the air", -1, 2, 5.0f},
        {"sped up before and touched in the air", QSField::WaitBonusFlights, 1, 5.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        QSField& board = Load("finder_open.lvl");
        TheLevelDesc.BonusesOnFieldEnabled = true;
        TheLevelDesc.Score = 10;
        if (c.touchedIn >= 0)
        {
            board.State = c.touchedIn;
            board.OnTouchDown(0.0f, 0.0f);
        }
        board.SetState(QSField::ConvertMove);
        for (int32_t i = 0; i < c.touchesInTheAir; ++i)
        {
            board.OnTouchDown(0.0f, 0.0f);
        }
        std::vector<BonusFX*> flights;
        GameFX::CollectBonusFX(flights);
        ASSERT_EQ(flights.size(), 1u);
        const BoardCell& target = Cell(flights[0]->Target.row, flights[0]->Target.column);
        const float cells = Polyline::Length(board.BuildBonusFlightPath(target.centre)) / CellSize;
        const float full = std::min(850.0f, board.GetFlyTime(cells));
        EXPECT_GT(full, 450.0f);
        EXPECT_FLOAT_EQ(flights[0]->TotalDuration, full / c.factor);
        EXPECT_FLOAT_EQ(flights[0]->RemainingTime, full / c.factor);
        EXPECT_EQ(board.FastForward, c.factor > 1.0f);
    }
}

// The bonus a move left becomes: under a line entry of `LightningBonus` (1, 2 or 3) an odd draw
// gives a column line (entries 1 and 2) or both lines (3), an even one the bomb kind; under any
// other entry it is the bomb kind; without a bomb kind it is the kind 0 that is never placed.
TEST_F(BoardEndLevelTest, MovesLeftTurnIntoColumnLinesBothLinesOrTheBombKind)
{
    struct Case
    {
        int32_t lightning;
        std::vector<int32_t> bombs;
        bool oddDraw;
        // 0: none flies.
        int32_t kind;
    };
    const Case cases[] = {
        {1, {4}, true, 2},  {2, {4}, true, 2},  {3, {4}, true, 3}, {1, {4}, false, 4},
        {2, {5}, false, 5}, {3, {5}, false, 5}, {2, {}, false, 0}, {0, {4}, true, 4},
        {4, {5}, true, 5},  {4, {}, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "lightning " << c.lightning << ", bombs "
                                        << c.bombs.size() << (c.oddDraw ? ", odd" : ", even"));
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        QSField& board = Load("finder_open.lvl");
        TheLevelDesc.BonusesOnFieldEnabled = true;
        TheLevelDesc.Score = 10;
        GameplaySettings::LightningBonus = {c.lightning};
        GameplaySettings::LightningBonusIndex = 0;
        GameplaySettings::BombBonus = c.bombs;
        GameplaySettings::BombBonusIndex = 0;
        Engine::GameSrand(SeedWithFirstDraw(c.oddDraw));
        board.SetState(QSField::ConvertMove);
        EXPECT_EQ(board.ConvertedMoves, 1);
        std::vector<BonusFX*> flights;
        GameFX::CollectBonusFX(flights);
        if (c.kind == 0)
        {
            EXPECT_TRUE(flights.empty());
            EXPECT_EQ(board.PendingBonusCounts[0], 1) << "booked where no kind is placed";
            continue;
        }
        ASSERT_EQ(flights.size(), 1u);
        EXPECT_EQ(BonusNumber(flights[0]->Kind), c.kind);
        // It lands as that bonus, within its conversion.
        const BoardPoint target = flights[0]->Target;
        Run(880.0f);
        EXPECT_EQ(board.State, QSField::ConvertMove);
        EXPECT_EQ(Cell(target.row, target.column).bonusMask, 1u << c.kind);
    }
}

TEST_F(BoardEndLevelTest, LeftoverBonusExplodesWithoutAMoveAndCanWin)
{
    QSField& board = Load("finder_open.lvl");
    TheLevelDesc.SetMovesUsed(3);
    board.Cells[3][2].bonusMask = 1u << 4;
    board.SetState(QSField::Gravity);
    Run(360.0f);
    EXPECT_EQ(board.State, QSField::Removal) << "the leftover bonus fires";
    EXPECT_TRUE(board.BonusExplosionRemoval);
    Run(1000.0f);
    EXPECT_EQ(board.Cells[3][2].bonusMask, 0u);
    EXPECT_EQ(TheLevelDesc.MovesUsed(), 3) << "an explosion is no move";
    // Its points reach the goal of 10: the lost level is won.
    for (int32_t i = 0; i < 50 && board.State != QSField::WinWave; ++i)
    {
        Frame(20.0f);
    }
    EXPECT_EQ(board.State, QSField::WinWave);
}

// The moves left are converted only on levels with a move limit: 1000 is one, above it there is
// no limit and nothing is converted.
TEST_F(BoardEndLevelTest, MovesAreConvertedUpToALimitOf1000Only)
{
    struct Case
    {
        int32_t fullMoves;
        int32_t converted;
    };
    for (const Case c : {Case{1000, 2}, Case{1001, 0}})
    {
        SCOPED_TRACE(c.fullMoves);
        QSField& board = Load("finder_open.lvl");
        TheLevelDesc.SetFullMoves(c.fullMoves);
        TheLevelDesc.SetMovesUsed(c.fullMoves - 2);
        TheLevelDesc.Score = 30;
        ASSERT_TRUE(TheLevelDesc.IsGoalReached());
        EXPECT_EQ(TheLevelDesc.CanConvertMoves(), c.converted > 0);
        board.SetState(QSField::Gravity);
        for (int32_t i = 0; i < 300 && board.State != QSField::WinWave; ++i)
        {
            Frame(20.0f);
        }
        EXPECT_EQ(board.State, QSField::WinWave);
        EXPECT_EQ(board.ConvertedMoves, c.converted);
        EXPECT_EQ(TheLevelDesc.MovesUsed(), c.fullMoves - 2 + c.converted);
    }
}

// A bonus on a chip under an object stays where it is at the end: only free bonuses explode.
TEST_F(BoardEndLevelTest, ABonusUnderAnObjectDoesNotExplodeAtTheEnd)
{
    DescObstacle::Clear();
    DescObstacle::Add(Engine::DescNode("Name=plate\nType=0\n"));
    QSField& board = Load("finder_open.lvl");
    TheLevelDesc.SetMovesUsed(3);
    TheLevelDesc.Score = 10;
    board.Cells[3][2].Parse("4ep");
    ASSERT_NE(board.Cells[3][2].object, nullptr);
    board.SetState(QSField::Gravity);
    for (int32_t i = 0; i < 100 && board.State != QSField::WinWave; ++i)
    {
        Frame(20.0f);
        EXPECT_NE(board.State, QSField::Removal) << "no explosion";
    }
    EXPECT_EQ(board.State, QSField::WinWave);
    EXPECT_EQ(board.Cells[3][2].bonusMask, 1u << 4);
    DescObstacle::Clear();
}

TEST_F(BoardEndLevelTest, LostLevelPlaysTheLossWithItsTimings)
{
    QSField& board = Load("finder_open.lvl");
    TheLevelDesc.SetMovesUsed(3);
    board.SetState(QSField::Gravity);
    Run(360.0f);
    EXPECT_EQ(board.State, QSField::ExplodeBonus) << "nothing to convert, nothing to explode";
    Run(60.0f);
    ASSERT_EQ(board.State, QSField::LoseAnimation);
    EXPECT_NEAR(board.StateTimer, 1600.0f + 50.0f, 40.0f);
    EXPECT_FLOAT_EQ(board.Cells[6][6].animationDelay, -1.0f) << "holes take no part";
    EXPECT_EQ(board.Cells[0][0].delayedAnimation, 8);
    EXPECT_TRUE(Played(sounds, "m3_level_failed.ogg"));
    Run(1700.0f);
    EXPECT_EQ(board.State, QSField::Lost);
}

class BoardBoostersTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        files.SetUp();
        Engine::FileSystem::Init();
        for (int id = 0; id < BoosterHost::BoosterCount; ++id)
        {
            BoosterHost::Slots()[static_cast<size_t>(id)].Count = 2;
        }
        TheStatistics().InGameActions.fill(0);
    }
    void TearDown() override
    {
        files.TearDown();
        BoardTest::TearDown();
    }

    void Aim(QSField& board, int32_t id, std::initializer_list<BoardPoint> cells)
    {
        board.SetBooster(id);
        EXPECT_EQ(board.State, QSField::BoosterTarget);
        board.Target.first = BoardPoint{};
        board.Target.second = BoardPoint{};
        for (const BoardPoint p : cells)
        {
            board.ApplyBoosterAt(p);
        }
    }

    struct Files : Engine::Testing::FileSystemTest
    {
        void SetUp() override { FileSystemTest::SetUp(); }
        void TearDown() override { FileSystemTest::TearDown(); }
        void TestBody() override {}
        bool Saved() const { return !Get("user/settings.txt").empty(); }
    } files;
};

TEST_F(BoardBoostersTest, WildcardPreselectsAppliesAndCountsTheUse)
{
    QSField& board = Load("finder_open.lvl");
    board.SetBooster(7);
    ASSERT_EQ(board.State, QSField::BoosterTarget);
    ASSERT_TRUE(board.Target.first.IsOnBoard()) << "a playable cell is preselected";
    EXPECT_FALSE(board.GetCell(board.Target.first)->IsHole());
    Aim(board, 7, {{1, 1}});
    EXPECT_EQ(board.Cells[1][1].mark, 6);
    ASSERT_TRUE(board.CanApplyBooster());
    board.ApplyBooster();
    EXPECT_EQ(board.Cells[1][1].type, BoardCell::kJoker);
    EXPECT_EQ(board.State, QSField::Input);
    EXPECT_EQ(board.GetBooster(), 10);
    EXPECT_EQ(BoosterHost::Slots()[7].Count, 1);
    EXPECT_EQ(TheStatistics().InGameActions[7], 1);
    EXPECT_TRUE(Played(sounds, "action_set_wildcard.ogg"));
    EXPECT_TRUE(files.Saved());
    // A joker cannot become one again.
    Aim(board, 7, {{1, 1}});
    EXPECT_FALSE(board.CanApplyBooster());
}

// An applied action moves the tutorial on from an apply-action step, and only from such a step.
TEST_F(BoardBoostersTest, AnAppliedActionAdvancesAnApplyActionStepOnly)
{
    const struct
    {
        const char* steps;
        int32_t after;
    } cases[] = {
        // Choosing the action ends the touch-action step; applying it ends the apply-action step.
        {"Tutorial1={ touchaction, 7 }\nTutorial2={ applyaction, 1, 1 }\nTutorial3=movestime\n", 2},
        {"Tutorial1={ touchaction, 7 }\nTutorial2=movestime\nTutorial3=movestime\n", 1},
    };
    for (const auto& c : cases)
    {
        QSField& board = Load("finder_open.lvl");
        Tutorials::Parse(Engine::DescNode(std::string(c.steps)));
        Tutorials::Start({9, 0});
        Aim(board, 7, {{1, 1}});
        ASSERT_TRUE(board.CanApplyBooster()) << c.steps;
        board.ApplyBooster();
        EXPECT_EQ(Tutorials::CurrentStepIndex(), c.after) << c.steps;
    }
    Tutorials::InitStatics();
}

TEST_F(BoardBoostersTest, ValidityAndEffectsOfTheCellBoosters)
{
    QSField& board = Load("finder_open.lvl");
    // Swap: same colours cannot; touching the first again keeps only the second.
    Aim(board, 5, {{0, 0}, {0, 1}});
    EXPECT_FALSE(board.CanApplyBooster());
    board.ApplyBoosterAt(BoardPoint{0, 0});
    EXPECT_EQ(board.Target.first, (BoardPoint{0, 1}));
    EXPECT_FALSE(board.Target.second.IsOnBoard());
    board.ApplyBoosterAt(BoardPoint{1, 0});
    ASSERT_TRUE(board.CanApplyBooster());
    board.ApplyBooster();
    EXPECT_EQ(board.Cells[0][1].type, 1);
    EXPECT_EQ(board.Cells[1][0].type, 0);

    // Colour bomb: the neighbours of (1, 1) take its colour, the joker and a chip of the second
    // kind stay.
    board.Cells[2][2].type = BoardCell::kJoker;
    board.Cells[2][0].secondKind = true;
    Aim(board, 6, {{1, 1}});
    board.ApplyBooster();
    EXPECT_EQ(board.Cells[0][0].type, 1);
    EXPECT_EQ(board.Cells[2][1].type, 1);
    EXPECT_EQ(board.Cells[2][2].type, BoardCell::kJoker);
    EXPECT_EQ(board.Cells[2][0].type, 2) << "the second kind keeps its colour";

    // Lightning: both lines once.
    Aim(board, 4, {{3, 0}});
    board.ApplyBooster();
    EXPECT_EQ(board.Cells[3][0].bonusMask, 1u << 3);
    Aim(board, 4, {{3, 0}});
    EXPECT_FALSE(board.CanApplyBooster());
    EXPECT_EQ(BoosterHost::Slots()[5].Count, 1);
    EXPECT_EQ(BoosterHost::Slots()[6].Count, 1);
}

TEST_F(BoardBoostersTest, SwappedChipsWaitForTheirStartOffsets)
{
    QSField& board = Load("finder_open.lvl");
    Aim(board, 5, {{0, 0}, {1, 0}});
    ASSERT_TRUE(board.CanApplyBooster());
    board.ApplyBooster();
    float latest = 0.0f;
    for (const BoardPoint p : {BoardPoint{0, 0}, BoardPoint{1, 0}})
    {
        const BoardCell& cell = *board.GetCell(p);
        latest = std::max(latest, cell.fallIn.startTime);
        ASSERT_FALSE(cell.fallIn.points.empty());
        EXPECT_GE(cell.fallIn.startTime, 0.0f);
        EXPECT_LE(cell.fallIn.startTime, 0.1f);
        EXPECT_FLOAT_EQ(cell.fallIn.PathFraction(cell.fallIn.startTime * 0.5f), 0.0f);
        EXPECT_FLOAT_EQ(cell.fallIn.PathFraction(1.0f), 1.0f);
    }
    EXPECT_GT(latest, 0.0f) << "the drawn offsets are kept";
    // Before its offset a chip stands at the other cell, where it came from.
    BoardCell& first = *board.GetCell({0, 0});
    first.fallIn.startTime = 0.1f;
    first.fallInRemaining = first.fallInTotal * 0.95f;
    board.UpdateCellRects();
    EXPECT_FLOAT_EQ((first.rect.x0 + first.rect.x1) / 2.0f, first.fallIn.points.front().x);
    EXPECT_FLOAT_EQ((first.rect.y0 + first.rect.y1) / 2.0f, first.fallIn.points.front().y);
}

TEST_F(BoardBoostersTest, ShuffleBoosterReshufflesOnTheNextInputFrame)
{
    QSField& board = Load("finder_open.lvl");
    board.SetBooster(3);
    ASSERT_EQ(board.State, QSField::BoosterTarget);
    board.ApplyBooster();
    EXPECT_EQ(board.State, QSField::Input);
    Frame(20.0f);
    EXPECT_EQ(board.State, QSField::NoMoves);
    EXPECT_EQ(board.ShuffleCount, 1);
    EXPECT_EQ(TheStatistics().InGameActions[3], 1);
}

} // namespace
