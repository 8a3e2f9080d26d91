/*
 * Checks how a cell is read from a level token, how objects move between cells, when a landing
 * chip sounds, and how a point is found along a path. Parse takes obstacles from the global
 * DescObstacle list, and takes refill colours and drops from TheLevelDesc, using them up as it
 * goes. The fixture therefore rebuilds the obstacle list and the level description for each test.
 * The sound test swaps in a recording implementation, and the path test needs no state at all.
 */
#include "game/board/BoardCell.h"

#include "Engine/Desc/DescNode.h"
#include "Engine/Platform/Random.h"
#include "game/board/DescObstacle.h"
#include "game/board/LevelDesc.h"
#include "game/board/Polyline.h"
#include "game/board/TileObject.h"
#include "support/RecordingSoundImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Five obstacles with types 0 to 4 are what the tokens e to i refer to: e finds the plate and f to
// i find daemon1 to daemon4.
class BoardCellTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DescObstacle::Clear();
        const char* blocks[] = {"Name=plate\nType=0\n", "Name=daemon1\nType=1\n",
                                "Name=daemon2\nType=2\n", "Name=daemon3\nType=3\n",
                                "Name=daemon4\nType=4\n"};
        for (const char* block : blocks)
        {
            DescObstacle::Add(Engine::DescNode(block));
        }
        TheLevelDesc = LevelDesc();
    }
    void TearDown() override
    {
        DescObstacle::Clear();
        TheLevelDesc = LevelDesc();
    }
};

// An empty object name means the cell must hold no object; count and period are then not compared.
struct TokenCase
{
    const char* token;
    int32_t type;
    int32_t tileLayers;
    uint32_t bonusMask;
    const char* object;
    int32_t count;
    int32_t period;
};

// A hole or blocker token drops the tile layers of what the cell held before: otherwise a tile
// level could never be won. A decoration or obstacle description keeps the first block of a name
// over all of them (DescriptionsTest.ObstaclesAreFoundByExactNameFirstWins).
TEST_F(BoardCellTest, TokenGrammar)
{
    // A digit gives the colour less one, so "4" is type 3. In "2g3t5" the object takes 3 hits and
    // t5 becomes a period of 5000, while m4 stays 4 and t0 comes out as 1000, not 0. A leading "-"
    // or "+" settles the cell, so the 5x after it is ignored. In "1t9" there is no object to take
    // the period.
    const TokenCase cases[] = {
        {"-5x", 200, 0, 0, "", 0, 0},
        {"+a", 201, 0, 0, "", 0, 0},
        {"4", 3, 0, 0, "", 0, 0},
        {"a", 100, 0, 0, "", 0, 0},
        {"bx", 150, 2, 0, "", 0, 0},
        {"7y", 6, 1, 0, "", 0, 0},
        {"n", 250, 0, 0, "", 0, 0},
        {"zz", 200, 0, 0, "", 0, 0},
        {"3j", 2, 0, 1u << 1, "", 0, 0},
        {"3jq", 2, 0, (1u << 1) | (1u << 5), "", 0, 0},
        {"e3", 2, 0, 0, "plate", 3, 1},
        {"2g", 150, 0, 0, "daemon2", 1, 1},
        {"2g3t5", 150, 0, 0, "daemon2", 3, 5000},
        {"2h0m4", 150, 0, 0, "daemon3", 1, 4},
        {"2i2t0r7", 150, 0, 0, "daemon4", 2, 1000},
        {"5fk", 150, 0, 1u << 2, "daemon1", 1, 1},
        {"1t9", 0, 0, 0, "", 0, 0},
    };
    // One cell is reused for all tokens, so each must also clear the bonus and object the one
    // before left. The two layers set here show that the first hole token drops them.
    BoardCell cell;
    cell.tileLayers = 2;
    for (const TokenCase& c : cases)
    {
        cell.Parse(c.token);
        EXPECT_EQ(cell.type, c.type) << c.token;
        EXPECT_EQ(cell.tileLayers, c.tileLayers) << c.token;
        EXPECT_EQ(cell.bonusMask, c.bonusMask) << c.token;
        const std::string name = cell.object != nullptr ? cell.object->Desc->Name : std::string();
        EXPECT_EQ(name, c.object) << c.token;
        if (cell.object != nullptr)
        {
            EXPECT_EQ(cell.object->HitsLeft, c.count) << c.token;
            EXPECT_EQ(cell.object->Period, c.period) << c.token;
        }
    }
}

TEST_F(BoardCellTest, RefillAndDropTokensTakeFromTheLevel)
{
    // The index is moved on before it is read and wraps at the end: from 1 it goes to 2, 0, 1 and
    // yields 2, 4, 1. A drop entry n gives type 300 + n and is marked as used by adding 100; once
    // none is left, the type is 300.
    TheLevelDesc.RefillColours = {4, 1, 2};
    TheLevelDesc.RefillIndex = 1;
    TheLevelDesc.DropsToFall = {1, 2};
    BoardCell cell;
    std::vector<int32_t> types;
    for (const char* token : {"0", "0", "0", "d", "d", "d"})
    {
        cell.Parse(token);
        types.push_back(cell.type);
    }
    EXPECT_EQ(types, (std::vector<int32_t>{2, 4, 1, 301, 302, 300}));
    EXPECT_EQ(TheLevelDesc.DropsToFall, (std::vector<int32_t>{101, 102}));

    TheLevelDesc.RefillColours.clear();
    cell.Parse("0");
    EXPECT_EQ(cell.type, 0) << "an empty refill list is never read";
}

TEST_F(BoardCellTest, ObjectsMoveAndResetClearsTheCell)
{
    BoardCell from;
    BoardCell to;
    from.Parse("3e2");
    to.Parse("4p");
    DescObstacle::Add(Engine::DescNode("Name=walker\nType=3\n"));
    from.SetObstacle("walker", 1);
    EXPECT_EQ(from.type, 150);
    // The object changes owner, so the source is left with none, and the target loses the bonus
    // its chip had.
    from.MoveObstacleTo(to);
    EXPECT_EQ(from.object, nullptr);
    ASSERT_NE(to.object, nullptr);
    EXPECT_EQ(to.type, 150);
    EXPECT_EQ(to.bonusMask, 0u);
    // An unknown name does more than fail: it also takes away the object the cell already had.
    to.SetObstacle("Walker", 1);
    EXPECT_EQ(to.object, nullptr) << "names are matched exactly";
    EXPECT_FALSE(to.IsSelectable());
}

// A chip arriving after a fall, and one landing from the level-start fall-in with its sound
// asked for, plays one of the three landing sounds, never the same twice in a row.
TEST_F(BoardCellTest, LandingChipsPlayTheirSoundsNeverTheSameTwiceInARow)
{
    RecordingSoundImpl::Log sounds;
    RecordingSoundImpl::Install(sounds);
    Engine::GameSrand(7);
    BoardCell cell;
    cell.Parse("1");
    for (int i = 0; i < 100; ++i)
    {
        // Arrivals after a fall and landings from the fall-in take turns, so the rule against
        // repeats must hold across both ways and not just within one.
        if (i % 2 == 0)
        {
            cell.movePath.Points = {Engine::Point{0.0f, -100.0f}, Engine::Point{}};
            cell.UpdateMovement(0.0f);
        }
        else
        {
            cell.fallIn.points = {Engine::Point{0.0f, -100.0f}, Engine::Point{}};
            cell.landingSoundPending = true;
            cell.Land();
        }
        // Past the host's repeat guard, so every start it is asked for is recorded.
        SoundHost::Update(100.0f);
    }
    // A fall-in landing without its sound asked for is silent.
    cell.fallIn.points = {Engine::Point{0.0f, -100.0f}, Engine::Point{}};
    // The landing just before used up the pending flag. Were it still set, this one would add a
    // sound and the count below would be 101.
    cell.Land();
    // Removed before the checks, because a failing ASSERT leaves the test at once and would keep
    // the recorder installed with its log gone.
    RecordingSoundImpl::Remove();

    ASSERT_EQ(sounds.playedNames.size(), 100u);
    for (size_t i = 0; i < sounds.playedNames.size(); ++i)
    {
        const std::string& name = sounds.playedNames[i];
        EXPECT_TRUE(name == "chip_add1.ogg" || name == "chip_add2.ogg" || name == "chip_add3.ogg")
            << name;
        if (i > 0)
        {
            EXPECT_NE(name, sounds.playedNames[i - 1]) << i;
        }
    }
}

// The fraction is of the path's length, not of its number of points. The legs are 1 and 3 long, so
// 0.5 means 2 units: all of the first leg and 1 of the second, which is (1, 1).
TEST(Polyline, PointAtFraction)
{
    const std::vector<Engine::Point> path{{0, 0}, {1, 0}, {1, 3}};
    const std::pair<float, Engine::Point> cases[] = {
        {0.0f, {0, 0}}, {0.5f, {1, 1}}, {0.25f, {1, 0}}, {1.0f, {1, 3}}, {0.125f, {0.5f, 0}}};
    for (const auto& [f, expected] : cases)
    {
        const Engine::Point p = Polyline::PointAtFraction(path, f);
        EXPECT_FLOAT_EQ(p.x, expected.x) << f;
        EXPECT_FLOAT_EQ(p.y, expected.y) << f;
    }
    // A path of zero length gives x = 0 and not its own point, while a single point is returned as
    // it is, whatever the fraction.
    const Engine::Point none = Polyline::PointAtFraction({{2, 2}, {2, 2}}, 0.5f);
    EXPECT_FLOAT_EQ(none.x, 0);
    const Engine::Point one = Polyline::PointAtFraction({{4, 5}}, 0.7f);
    EXPECT_FLOAT_EQ(one.y, 5);
}

} // namespace
