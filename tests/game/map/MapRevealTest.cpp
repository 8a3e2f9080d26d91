// The level-icon reveal after a pass, read from "maplevelicons.desc", and the figures on the
// map: where friends stand, the player's walk, and when the figures show.

#include "game/map/MapSequenceTestSupport.h"

#include "Engine/Animation/SpineAnimation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Steps the map through its entry in frames of fixed length and checks which icons and figures
// show at each moment. The reveal tests fill the records, from a scrambled file or directly, let
// Enter or Start pick the one for the won level, and watch the revealed level move on as the
// timers run out. The figure tests build the friends' avatars, or give the player's avatar a walk,
// and read the positions back. The records and timers are static and the map is a single global
// scene, so a record must be in place before Enter or Start.
class MapRevealTest : public MapTesting::MapSequenceTest
{
protected:
    void SetUp() override
    {
        MapSequenceTest::SetUp();
        // The view tests below rely on this size: a figure is inside down to y 1024 and across to
        // x 768.
        Engine::Graphics::ScreenWidth = 768.0f;
        Engine::Graphics::ScreenHeight = 1024.0f;
    }

    // Packs of five plain levels from 10, as the reveal's example has them.
    void PlainPacks()
    {
        PutScrambledData("levelpacks.desc", "<LevelPack>\n{\n   Name=alpha\n"
                                            "   Levels={ 10, 11, 12, 13, 14 }\n}\n"
                                            "<LevelPack>\n{\n   Name=beta\n   Levels={ 15 }\n}\n");
        // The base fixture has already loaded its own packs, so they are cleared before the new
        // file is read.
        LevelPacks::Clear();
        LevelPacks::Load("levelpacks.desc");
        for (const char* name : {"alpha", "beta"})
        {
            for (LevelProgressEntry& entry : Pack(name).Levels)
            {
                // 1 marks an open level and 2 a passed one, so no level counts as passed until a
                // test raises it.
                entry.Progress = 1;
            }
        }
    }
};

TEST_F(MapRevealTest, TheRecordsAreReadWithTheirDefaults)
{
    // The second block's tag has an extra letter, so its level 7 must not turn up. The third has
    // one number where a level needs two and a delay that is no number, so both fields fall back
    // to their defaults, as do the ones it leaves out.
    PutScrambledData("maplevelicons.desc",
                     "// Reveals\n<MapLevelIcon>\n{\n   Level={ 6, 0 }\n   LastLevelIcon={ 9, 2 }\n"
                     "   StartDelay=300\n   IconDelay=250\n   NextIconMultiplier=0.9\n}\n"
                     "<MapLevelIconX>\n{\n   Level={ 7, 0 }\n}\n"
                     "<MapLevelIcon>\n{\n   Level={ 8 }\n   StartDelay=x\n}\n");
    MapLevelIcons::Load("maplevelicons.desc");
    ASSERT_EQ(MapLevelIcons::Records.size(), 2u) << "only the exact tag counts";
    const MapLevelIcon& full = MapLevelIcons::Records[0];
    EXPECT_EQ(full.Level, (LevelId{6, 0}));
    EXPECT_EQ(full.LastLevelIcon, (LevelId{9, 2}));
    EXPECT_EQ(full.StartDelay, 300.0f);
    EXPECT_EQ(full.IconDelay, 250.0f);
    EXPECT_FLOAT_EQ(full.NextIconMultiplier, 0.9f);
    const MapLevelIcon& sparse = MapLevelIcons::Records[1];
    EXPECT_EQ(sparse.Level, (LevelId{-1, 0})) << "a single number keeps the default";
    EXPECT_EQ(sparse.StartDelay, 0.0f);
    EXPECT_EQ(sparse.IconDelay, 500.0f);
    EXPECT_EQ(sparse.NextIconMultiplier, 1.0f);

    MapLevelIcons::Reset();
    MapLevelIcons::Load("missing.desc");
    EXPECT_TRUE(MapLevelIcons::Records.empty());
    MapLevelIcons::Start({6, 0}, false);
    EXPECT_FALSE(MapLevelIcons::HidesIcons()) << "without records nothing is hidden";
    EXPECT_EQ(MapLevelIcons::RecordIndex, 0u);
}

TEST_F(MapRevealTest, TheIconsAfterAPassShowOneAfterAnother)
{
    PlainPacks();
    // The multiplier already applies to the first wait between icons: 11 shows at 300 ms, 12 after
    // 500 x 0.8 = 400 more at 700, and 13 after another 320 at about 1020.
    MapLevelIcons::Records = {{LevelId{10, 0}, LevelId{13, 0}, 300.0f, 500.0f, 0.8f}};
    MapScene& map = TheMapScene();
    map.PlayerAvatar.From = {10, 0};
    map.PlayerAvatar.To = {11, 0};
    map.Enter();
    EXPECT_EQ(MapLevelIcons::RevealedLevel, (LevelId{10, 0})) << "11 and on are hidden";
    EXPECT_TRUE(MapLevelIcons::HidesIcons());

    // The level revealed at each time after Enter, in 10 ms frames.
    struct Step
    {
        int ms;
        int32_t revealed;
    };
    // The last wait is 500 x 0.8 x 0.8 = 320 ms, a hair above in floats, so it ends in the frame
    // after 1020.
    const Step steps[] = {{290, 10},  {300, 11},  {690, 11}, {700, 12},
                          {1010, 12}, {1030, 13}, {3000, 13}};
    int elapsed = 0;
    for (const Step& step : steps)
    {
        // The time runs on from one step to the next, so each step's ms counts from Enter and the
        // steps must be in rising order.
        while (elapsed < step.ms)
        {
            Frame(10.0f);
            elapsed += 10;
        }
        EXPECT_EQ(MapLevelIcons::RevealedLevel.number, step.revealed) << step.ms << " ms";
    }
    EXPECT_TRUE(MapLevelIcons::HidesIcons()) << "14 stays hidden until the next Enter";
    EXPECT_GE(map.SequenceState, 2) << "the sequence went on once the reveal ended";
}

TEST_F(MapRevealTest, WithoutAWalkTheRevealStartsAtTheLastPassedLevelAtOnce)
{
    PlainPacks();
    Pack("alpha").Levels[0].Progress = 2;
    // A start delay of 5000 ms would keep level 11 hidden far beyond the one frame run below, so
    // its showing there proves that the delay was not used.
    MapLevelIcons::Records = {{LevelId{10, 0}, LevelId{12, 0}, 5000.0f, 500.0f, 1.0f}};
    TheMapScene().Enter();
    EXPECT_EQ(MapLevelIcons::StartTimer, 1.0f) << "the start delay is skipped";
    EXPECT_EQ(MapLevelIcons::IconTimer, -1.0f);
    // The 10 ms frame uses up the 1 ms start timer, which reveals 11 and sets the wait for the
    // next icon to 500 x 1.0.
    Frame(10.0f);
    EXPECT_EQ(MapLevelIcons::RevealedLevel, (LevelId{11, 0}));
    EXPECT_EQ(MapLevelIcons::IconTimer, 500.0f);
}

TEST_F(MapRevealTest, HiddenIconsAreNotDrawnAndComicsCountAsTheirMainLevel)
{
    // The fixture's alpha: 1 with a comics page, 2 with alchemy, 3 with a branch.
    MapScene& map = OnScreen(768, 1024);
    for (LevelProgressEntry& entry : Pack("alpha").Levels)
    {
        entry.Progress = 1;
    }
    // Draws the first stage and counts the textures recorded. The list and the current texture are
    // reset each time, so that a count does not depend on the draw before it.
    const auto drawn = [&]
    {
        renderer.renderer.textures.clear();
        Engine::Graphics::CurrentTexture = nullptr;
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        map.DrawStageLevels(0, white);
        return renderer.renderer.textures.size();
    };
    const size_t all = drawn();
    MapLevelIcons::Records = {{LevelId{1, 0}, LevelId{3, 0}, 300.0f, 500.0f, 1.0f}};
    MapLevelIcons::Start({1, 0}, false);
    const size_t fromOne = drawn();
    EXPECT_LT(fromOne, all) << "levels 2 and 3 with their extras are hidden";
    EXPECT_GT(fromOne, 0u) << "level 1 and its comics page show";
    // Each call moves on by one icon, from {1, 0} to {2, 0} and then {2, 1}. The comics page {1,
    // 3} is no step of its own; it shows along with level 1.
    MapLevelIcons::Advance();
    EXPECT_EQ(MapLevelIcons::RevealedLevel, (LevelId{2, 0}));
    const size_t fromTwo = drawn();
    EXPECT_GT(fromTwo, fromOne);
    MapLevelIcons::Advance();
    EXPECT_EQ(MapLevelIcons::RevealedLevel, (LevelId{2, 1})) << "the alchemy level comes next";
    EXPECT_GT(drawn(), fromTwo);
}

TEST_F(MapRevealTest, FriendsOnOneLevelFanOutAndThePlayerIsDrawnLast)
{
    SetUserLevel("level002.lvl");
    // The friends are added out of level order to show the sorting, while c, d and e on level 3
    // keep the order in which they were added. With three there, c is moved by two steps, d by one
    // and e by none; b is alone on level 2 but makes room for the player.
    AddFriend("c", "level003.lvl");
    AddFriend("a", "level001.lvl");
    AddFriend("d", "level003.lvl");
    AddFriend("e", "level003.lvl");
    AddFriend("b", "level002.lvl");
    MapScene& map = TheMapScene();
    map.BuildAvatars();
    const float s = -CellSize / 10.0f;
    struct Expected
    {
        const char* id;
        float offset;
    };
    // Sorted by level; on the user's level one step away from the player's figure; three on
    // one level: the first added furthest up and left.
    const Expected expected[] = {{"a", 0.0f}, {"b", s}, {"c", 2 * s}, {"d", s}, {"e", 0.0f}};
    // The loop below indexes five entries, so a wrong count has to end the test here.
    ASSERT_EQ(map.FriendAvatars.size(), 5u);
    ASSERT_NE(map.PlayerAvatar.PlayerRecord, nullptr);
    EXPECT_EQ(map.PlayerAvatar.PlayerRecord->Id, Player::OfflineId);
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(map.FriendAvatars[i].PlayerRecord->Id, expected[i].id);
        EXPECT_FLOAT_EQ(map.FriendAvatars[i].Offset.x, expected[i].offset) << expected[i].id;
        EXPECT_FLOAT_EQ(map.FriendAvatars[i].Offset.y, expected[i].offset) << expected[i].id;
        EXPECT_FALSE(map.FriendAvatars[i].HasWalk());
    }
}

TEST_F(MapRevealTest, ThePlayerWaitsWhileItGreetsAndThenWalksLinearly)
{
    MapAvatar avatar;
    avatar.Init(nullptr, {});
    avatar.From = {1, 0};
    avatar.To = {2, 0};
    avatar.FromPosition = {100.0f, 1000.0f};
    avatar.ToPosition = {300.0f, 600.0f};
    // 125 ms divides both parts evenly: four frames of greeting and six of walking.
    Engine::FrameDeltaMs = 125.0f;
    // The point passed in is where a figure without a walk stands, so it must have no effect while
    // From and To differ.
    avatar.Update({5.0f, 5.0f});
    EXPECT_EQ(avatar.Position.y, 1000.0f) << "not started: at the walk's start";

    // "avatar_activate" lasts 500 ms, then 750 ms of walk.
    avatar.StartAnimation(1.0f, 750.0f);
    EXPECT_TRUE(avatar.Started);
    EXPECT_FLOAT_EQ(avatar.MoveTimer, 1250.0f);
    EXPECT_EQ(avatar.Animation->GetCurrentAnimationName(), "avatar_activate");
    struct Step
    {
        int ms;
        float y;
    };
    // At 750 ms the walk has run for 250 of its 750 ms, a third of the 400 units up; at 875 ms it
    // is half done at y 800. After 1250 ms the figure stays at the end.
    const Step steps[] = {{125, 1000.0f}, {500, 1000.0f}, {750, 1000.0f - 400.0f / 3.0f},
                          {875, 800.0f},  {1250, 600.0f}, {1500, 600.0f}};
    int elapsed = 0;
    for (const Step& step : steps)
    {
        while (elapsed < step.ms)
        {
            avatar.Update({5.0f, 5.0f});
            elapsed += 125;
        }
        EXPECT_FLOAT_EQ(avatar.Position.y, step.y) << step.ms << " ms";
        // The walk goes 200 across while it goes 400 up, so x gains half of what y loses: at y
        // 800, x is 200.
        EXPECT_FLOAT_EQ(avatar.Position.x, 100.0f + (1000.0f - step.y) / 2.0f) << step.ms;
    }

    avatar.To = avatar.From;
    avatar.Update({5.0f, 7.0f});
    EXPECT_EQ(avatar.Position.y, 7.0f) << "without a walk the figure stands at its level";
}

TEST_F(MapRevealTest, FiguresShowFromStateTwoAndOnlyInsideTheView)
{
    SetUserLevel("level002.lvl");
    MapScene& map = TheMapScene();
    map.PlayerAvatar.From = {1, 0};
    map.PlayerAvatar.To = {2, 0};
    map.Enter();
    const Engine::Point from = map.GetLevelPosition({1, 0});
    // Placed at the won level before Enter scrolled the map to centre it.
    EXPECT_FLOAT_EQ(map.PlayerAvatar.Position.y, from.y - map.Scroll);
    Frame(50.0f);
    EXPECT_FALSE(map.PlayerAvatar.Started) << "invisible until state 2";
    EXPECT_EQ(map.PlayerAvatar.Animation, nullptr);
    Frame(50.0f);
    ASSERT_EQ(map.SequenceState, 2);
    ASSERT_TRUE(map.PlayerAvatar.Started);
    ASSERT_NE(map.PlayerAvatar.Animation, nullptr);

    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The position is a marker: DrawAvatars moves the animation to the avatar's place only when it
    // draws it, so a -1 left over means that the figure was skipped.
    map.PlayerAvatar.Animation->position = {-1.0f, -1.0f};
    map.DrawAvatars(white);
    EXPECT_EQ(map.PlayerAvatar.Animation->position.y, map.PlayerAvatar.Position.y)
        << "placed where it stands";
    // Half a pixel below the view's bottom edge at 1024.
    map.PlayerAvatar.Position = {300.0f, 1024.5f};
    map.PlayerAvatar.Animation->position = {-1.0f, -1.0f};
    map.DrawAvatars(white);
    EXPECT_EQ(map.PlayerAvatar.Animation->position.y, -1.0f) << "below the view: not drawn";
    map.PlayerAvatar.Position = {768.0f, 1024.0f};
    map.DrawAvatars(white);
    EXPECT_EQ(map.PlayerAvatar.Animation->position.x, 768.0f) << "the edge is inside";

    // Leaving must drop the walk, or the next Enter would find it still set.
    map.Leave(false);
    EXPECT_FALSE(map.PlayerAvatar.Started);
    EXPECT_EQ(map.PlayerAvatar.From, (LevelId{-1, 0})) << "the walk is used up";
}

} // namespace
