/*
 * Checks the objects that lie on board cells: plates that take hits and creatures that walk to a
 * neighbouring cell. The fixture registers five obstacle descriptions, and the tests name them
 * directly or through the letters e to i in their row strings. Some tests drive an object on loose
 * cells with Update or OnHit; others load a board and let frames run the countdown, the walk and
 * the gravity after it. A walk changes cells once past half its time but ends only at its full
 * time, and many of the frame lengths here are chosen around those two moments.
 */
#include "game/board/TileObject.h"

#include "Engine/Desc/DescNode.h"
#include "game/board/BoardRows.h"
#include "game/board/BoardTestSupport.h"
#include "game/board/CellVisual.h"
#include "game/board/MoveFinder.h"
#include "game/play/GameFX.h"
#include "game/profile/GameSignal.h"
#include "game/profile/Statistics.h"

#include <algorithm>

namespace
{

using BoardTesting::BoardTest;
using BoardTesting::SetRows;

class TileObjectTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        // The run indices and the obstacle descriptions are static, so they are reset here and
        // again in TearDown; otherwise the blocks added below would pile up from test to test.
        GameplaySettings::ResetRunIndices();
        DescObstacle::Clear();
        // Only daemon2 names a child, so it leaves a plate with 2 hits in the cell it walks out
        // of, while daemon3 leaves nothing. A MoveTime of 1000 puts the change of cells just after
        // 500 ms.
        const char* blocks[] = {
            "Name=plate\nType=0\nHitSound=plate_hit.ogg\nDieSound=plate_die.ogg\n",
            "Name=daemon1\nType=1\n",
            "Name=daemon2\nType=2\nMoveTime=1000\nChild=plate\nChildHP=2\n"
            "MoveSound=daemon_walk.ogg\n",
            "Name=daemon3\nType=3\nMoveTime=1000\n",
            "Name=daemon4\nType=4\nMoveTime=1000\n",
        };
        for (const char* block : blocks)
        {
            DescObstacle::Add(Engine::DescNode(block));
        }
        deaths = ObstacleDestroyedSignal.Connect([this] { ++died; });
    }
    void TearDown() override
    {
        // The handler holds this fixture's address, so it must be gone before the fixture is
        // destroyed.
        ObstacleDestroyedSignal.Disconnect(deaths);
        BoardTest::TearDown();
        GameplaySettings::ResetRunIndices();
        DescObstacle::Clear();
    }

    size_t Played(const std::string& name)
    {
        return static_cast<size_t>(
            std::count(sounds.playedNames.begin(), sounds.playedNames.end(), name));
    }

    GameSignal<>::Connection deaths = nullptr;
    int32_t died = 0;
};

TEST_F(TileObjectTest, APlateLosesItsHitsAndDiesOnce)
{
    QSField& board = Load("gravity.lvl");
    SetRows(board, {"3e2"});
    BoardCell& cell = Cell(0, 0);
    // The statistics are shared, so the test compares with the count before the hits. The index is
    // the Type of the description, 0 for the plate.
    const int32_t before = TheStatistics().Obstacles[0];

    cell.OnHitObstacle(board.Listener());
    ASSERT_NE(cell.object, nullptr);
    EXPECT_EQ(cell.object->HitsLeft, 1);
    EXPECT_EQ(cell.visual->obstacleCount, 1);
    EXPECT_EQ(Played("plate_hit.ogg"), 1u);
    EXPECT_EQ(died, 0);

    cell.OnHitObstacle(board.Listener());
    EXPECT_EQ(cell.object, nullptr);
    EXPECT_EQ(cell.type, 2) << "the chip under the plate stays";
    EXPECT_EQ(Played("plate_die.ogg"), 1u);
    EXPECT_EQ(TheStatistics().Obstacles[0], before + 1);
    EXPECT_EQ(died, 1);

    // The cell has no object any more; a hit on it must pass without another death signal.
    cell.OnHitObstacle(board.Listener());
    EXPECT_EQ(died, 1);
}

TEST_F(TileObjectTest, ASpentObjectHitAgainDoesNotDieAgain)
{
    const int32_t before = TheStatistics().Obstacles[3];
    BoardCell cell;
    cell.SetObstacle("daemon3", 1);
    ASSERT_NE(cell.object, nullptr);
    // Calls the object itself and not the cell's OnHitObstacle, which drops the object at its last
    // hit. The first call uses up the single hit, the second reaches an object with none left.
    cell.object->OnHit(SilentBoardListener::Instance());
    cell.object->OnHit(SilentBoardListener::Instance());
    EXPECT_EQ(died, 1);
    EXPECT_EQ(TheStatistics().Obstacles[3], before + 1);
}

TEST_F(TileObjectTest, AWalkHandsOverAtHalfItsTimeAndEndsAtItsEnd)
{
    struct Case
    {
        std::vector<float> frames;
        bool handedOver;
        bool moving;
    };
    // Against a walk of 1000 ms: 500 is exactly half and not enough, 501 is past it, 400 + 400 =
    // 800 shows that frames add up, and 500 + 600 = 1100 runs past the end. The single frame of
    // 1200 must do both the change of cells and the end.
    const Case cases[] = {
        {{500.0f}, false, true},         {{501.0f}, true, true},   {{400.0f, 400.0f}, true, true},
        {{500.0f, 600.0f}, true, false}, {{1200.0f}, true, false},
    };
    for (const Case& c : cases)
    {
        BoardCell from;
        BoardCell to;
        // The chip gives the target cell a type to lose, so that kEmpty afterwards proves the
        // walker replaced it.
        to.Parse("2");
        from.SetObstacle("daemon3", 1);
        // Ownership moves from one cell to the other at the handover, but the object stays the
        // same, so the raw pointer remains valid for the checks.
        TileObject* walker = from.object.get();
        // Differs from the countdown's other values here, so the 3 expected after the walk can be
        // traced to Period. Destination and Moving are set by hand because no board is there to
        // choose them.
        walker->Period = 3;
        walker->Destination = &to;
        walker->Moving = true;
        for (const float ms : c.frames)
        {
            walker->Update(ms);
        }
        EXPECT_EQ(to.object.get() == walker, c.handedOver) << c.frames.size();
        EXPECT_EQ(from.object == nullptr, c.handedOver);
        EXPECT_EQ(walker->Moving, c.moving);
        if (c.handedOver)
        {
            EXPECT_EQ(to.type, BoardCell::kEmpty) << "a creature fills its cell";
        }
        if (!c.moving)
        {
            EXPECT_EQ(walker->Owner, &to);
            EXPECT_EQ(walker->Destination, nullptr);
            EXPECT_FLOAT_EQ(walker->Countdown, 3.0f);
            EXPECT_FLOAT_EQ(walker->MoveTimer, 1000.0f);
        }
    }
}

TEST_F(TileObjectTest, ATimedWalkerOnTheBoardLeavesItsChildAndWakesGravity)
{
    QSField& board = Load("gravity.lvl");
    SetRows(board, {"", "", "", "- - - 1g1t1 2"});
    TileObject* walker = Cell(3, 3).object.get();
    ASSERT_NE(walker, nullptr);
    ASSERT_TRUE(walker->Timed);

    // 1000 ms of countdown, then the only free neighbour is the destination.
    Run(1000.0f, 100.0f);
    ASSERT_TRUE(walker->Moving);
    EXPECT_EQ(walker->Destination, &Cell(3, 4));
    EXPECT_EQ(Played("daemon_walk.ogg"), 1u);

    Run(500.0f, 100.0f);
    EXPECT_EQ(Cell(3, 3).object.get(), walker) << "exactly half way is not past it";
    // The search has to be finished first, or the Restart expected after the next frame would not
    // show that the step caused it.
    ASSERT_EQ(board.Finder->searchState, MoveFinder::Done);
    Frame(100.0f);
    EXPECT_EQ(Cell(3, 4).object.get(), walker);
    // Checked here, not by a fixture level: the step also wakes gravity, and the input state
    // after it searches afresh, so no played result shows the restart.
    EXPECT_EQ(board.Finder->searchState, MoveFinder::Restart) << "the step changed the board";
    EXPECT_EQ(Cell(3, 4).type, BoardCell::kEmpty);
    // The child from daemon2's description: a plate with the 2 hits of ChildHP.
    ASSERT_NE(Cell(3, 3).object, nullptr);
    EXPECT_EQ(Cell(3, 3).object->Desc->Name, "plate");
    EXPECT_EQ(Cell(3, 3).object->HitsLeft, 2);
    EXPECT_EQ(board.State, QSField::Gravity);

    // The walk ends after its whole time, though it now stands in a cell visited later.
    Run(300.0f, 100.0f);
    // The handover came at 600 ms; 300 more make 900, still short of 1000, and the next frame of
    // 100 ends the walk.
    EXPECT_TRUE(walker->Moving);
    Frame(100.0f);
    EXPECT_FALSE(walker->Moving);
    EXPECT_EQ(walker->Owner, &Cell(3, 4));
}

TEST_F(TileObjectTest, ACreatureWithoutAChildLeavesACellThatIsRefilled)
{
    QSField& board = Load("gravity.lvl");
    SetRows(board, {"", "", "", "- - - 1h1t1 2"});
    // 1000 ms of countdown and 600 of the walk, so the creature has passed the half and left its
    // cell. The 400 ms below bring the walk to its full 1000.
    Run(1600.0f, 100.0f);
    EXPECT_EQ(Cell(3, 3).object, nullptr);
    Run(400.0f, 100.0f);
    // The one-row board has no move, so the board goes on to its shuffle once gravity is over.
    EXPECT_NE(board.State, QSField::Gravity);
    EXPECT_LT(Cell(3, 3).type, BoardCell::kJoker) << "gravity brought a new chip";
    ASSERT_NE(Cell(3, 4).object, nullptr);
    EXPECT_EQ(Cell(3, 4).object->Desc->Name, "daemon3");
}

TEST_F(TileObjectTest, AWalkThatDropsAHeldChainLeavesNoBonusOfThatChain)
{
    QSField& board = Load("gravity.lvl");
    TheLevelDesc.BonusesOnFieldEnabled = true;
    GameplaySettings::BonusRefill = {3.0f, 1.0f};
    GameplaySettings::LightningBonus = {2};
    SetRows(board, {"1g1t1 2 3 4 5 6 1", "2 3 4 5 6 1 2", "", "", "", "", "1 1 1 1 1 1 1"});
    // The last argument leaves the chain held instead of releasing it. The chain lies in row 6 and
    // the walker in row 0, so the walk touches none of its cells.
    Drag({{6, 0}, {6, 1}, {6, 2}, {6, 3}}, false);
    Run(1000.0f, 100.0f);
    ASSERT_GT(board.PendingBonusCounts[1], 0) << "the held chain shows its bonus";
    // Takes the walk past its half at 500 ms, where the handover starts gravity while the chain is
    // still held.
    Run(600.0f, 100.0f);
    ASSERT_NE(board.State, QSField::Input) << "the walk handed over and gravity runs";
    EXPECT_FALSE(board.ChainHeld);
    EXPECT_TRUE(Marked(1).empty());
    std::vector<BoardPoint> flights;
    // Collects the cells that bonuses are flying to; one left over would deliver a bonus for a
    // chain that no longer exists.
    GameFX::CollectBonusTargets(flights);
    EXPECT_TRUE(flights.empty());
}

TEST_F(TileObjectTest, OnlyWalkersWalkAndUntimedOnesCountMoves)
{
    QSField& board = Load("gravity.lvl");
    SetRows(board, {"1 1 1 1 1", "1e 1 1f 1 1g0m2", "1 1 1 1 1"});
    for (const int32_t c : {0, 2})
    {
        // With the countdown already at 0, the plate and the type 1 creature would be due at once
        // if their types could walk.
        Cell(1, c).object->Countdown = 0.0f;
    }
    TileObject* walker = Cell(1, 4).object.get();
    ASSERT_FALSE(walker->Timed);

    // The walker waits for two moves: the first count leaves it standing, the second sends it off
    // in the following frame.
    board.CountDownObjects();
    Frame(20.0f);
    EXPECT_FALSE(walker->Moving);
    board.CountDownObjects();
    Frame(20.0f);
    EXPECT_TRUE(walker->Moving);
    EXPECT_FALSE(Cell(1, 0).object->Moving) << "a plate never walks";
    EXPECT_FALSE(Cell(1, 2).object->Moving) << "a creature of type 1 never walks";

    // A timed walker counts milliseconds, never moves.
    SetRows(board, {"1 1 1", "1 1g1t5 1", "1 1 1"});
    TileObject* timed = Cell(1, 1).object.get();
    ASSERT_TRUE(timed->Timed);
    const float countdown = timed->Countdown;
    // No frame runs between the two readings, so only this call could change the countdown.
    board.CountDownObjects();
    EXPECT_FLOAT_EQ(timed->Countdown, countdown);
}

TEST_F(TileObjectTest, AWalkerChoosesItsNextCellByItsType)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> rows;
        BoardPoint destination;
    };
    // The walker stands at row 3, column 3 in each case, and {-1, -1} means that it stays. In the
    // type 4 case both side cells hold plain chips; the bonus at column 6 is what decides for
    // column 4.
    const Case cases[] = {
        {"a plain chip before a bonus", {"", "", "", "- - 1j 1g 1"}, {3, 4}},
        {"a bonus chip when nothing else is free", {"", "", "", "- - 1j 1g -"}, {3, 2}},
        {"type 4 goes toward the nearest bonus", {"", "", "", "- - 1 1i 1 - 1j"}, {3, 4}},
        {"never into an empty cell or an object", {"", "", "- - - 1", "- - 1e 1g b"}, {2, 3}},
        {"nowhere to go", {"", "", "", "- - - 1g"}, {-1, -1}},
        {"never onto a drop", {"", "", "", "- - d 1g 1"}, {3, 4}},
        {"a drop is no way out", {"", "", "", "- - d 1g"}, {-1, -1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QSField& board = Load("gravity.lvl");
        SetRows(board, c.rows);
        // Asks for the step directly, so no countdown has to run out first.
        board.MoveCreature(BoardPoint{3, 3});
        const TileObject* walker = Cell(3, 3).object.get();
        ASSERT_NE(walker, nullptr);
        EXPECT_EQ(walker->Moving, c.destination.IsOnBoard());
        // An off-board destination becomes a null pointer, which is also what a walker that found
        // no way must hold.
        BoardCell* expected =
            c.destination.IsOnBoard() ? &Cell(c.destination.row, c.destination.column) : nullptr;
        EXPECT_EQ(walker->Destination, expected);
        if (expected != nullptr)
        {
            EXPECT_TRUE(board.IsObjectHeadingTo(c.destination));
        }
    }
}

} // namespace
