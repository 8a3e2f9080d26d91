// What a finished level hands to the map, against a seeded profile: the passed level (a first
// pass only), the last open level before the pass and the player's walk, and what the map's
// Leave resets. The walk rule on its own: a walk back behind the user's level is no walk.

#include "game/map/MapSceneTestSupport.h"

#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/map/ScoresTable.h"
#include "game/play/GameScene.h"
#include "game/profile/Player.h"
#include "game/profile/Players.h"
#include "game/scenes/BaseLoader.h"
#include "game/shell/GlobalObjects.h"
#include "game/shell/LoadingScene.h"

#include <gtest/gtest.h>

namespace
{

// Plays a level to its end through the game scene and checks what reaches the map scene. The
// fixture connects the game scene's links, registers one offline player and puts a field with a
// settable win flag behind the global field pointer. Finish sets the level, moves, score and flag
// and calls FinishLevel; the tests then read the passed level, the previous last open level and
// the avatar's walk off the map. The walk rule is tested apart from this, through
// SetPlayerAvatarPath alone. All this state is global, so TearDown has to undo it.
class WonOrLostField : public BaseField
{
public:
    bool CanPause() override { return false; }
    bool IsWinState() override { return won; }
    bool won = false;
};

class MapLinksTest : public MapTesting::MapSceneTest
{
protected:
    void SetUp() override
    {
        MapSceneTest::SetUp();
        // Made first: its construction clears the purse counters.
        TheStatistics().Reset();
        ConnectGameSceneLinks();
        LevelPacks::ReadProgress(Engine::DescNode(std::string()));
        SetUserLevel("level001.lvl");
        ScoresTable::Records.clear();
        TheLevelDesc = LevelDesc();
        TheLevelDesc.SetFullMoves(10);
        TheLevelDesc.CompleteScore = 1000;
        TheLevelDesc.SilverScore = 2000;
        TheLevelDesc.GoldScore = 3000;
        TheField = &field;
        CurrentLevelId = {1, 0};
    }
    void TearDown() override
    {
        GameScene::Links = GameSceneLinks();
        TheLoadingScene().Loader.reset();
        // The field is a member of the fixture and dies with it, so the global pointer must not
        // outlast the test.
        TheField = nullptr;
        CurrentLevelId = LevelId{};
        TheLevelDesc = LevelDesc();
        ScoresTable::Records.clear();
        Players::Clear();
        MapSceneTest::TearDown();
    }

    static void SetUserLevel(const std::string& file)
    {
        // Clearing first keeps one player in the list when a test calls this again for another
        // level.
        Players::Clear();
        auto user = std::make_unique<Player>();
        user->Id = Player::OfflineId;
        user->CurrentLevel = file;
        Players::User = Players::Register(std::move(user), true);
    }

    // The level played to its last move, then the game scene's bookkeeping.
    void Finish(const LevelId& level, bool won)
    {
        CurrentLevelId = level;
        TheLevelDesc.SetMovesUsed(TheLevelDesc.FullMoves());
        // A win scores 2500, between the silver 2000 and the gold 3000; a loss scores 100, short
        // of the 1000 that completes the level.
        TheLevelDesc.Score = won ? 2500 : 100;
        field.won = won;
        TheGameScene().FinishLevel();
    }

    WonOrLostField field;
};

TEST_F(MapLinksTest, AFirstPassTellsTheMapItsLevelTheLastOpenOneAndTheWalk)
{
    Finish({1, 0}, true);
    const MapScene& map = TheMapScene();
    EXPECT_EQ(map.PassedLevel, (LevelId{1, 0}));
    EXPECT_EQ(map.PreviousLastOpenLevel, (LevelId{1, 0})) << "before the pass opened level 2";
    EXPECT_EQ(map.PlayerAvatar.From, (LevelId{1, 0}));
    EXPECT_EQ(map.PlayerAvatar.To, (LevelId{2, 0}));
    EXPECT_TRUE(map.PlayerAvatar.HasWalk());
}

TEST_F(MapLinksTest, AReplayLeavesThePassedLevelUnset)
{
    Finish({1, 0}, true);
    // Clears the passed level of the first win, so the -1 below shows that the second win set
    // nothing.
    TheMapScene().Leave(false);
    Finish({1, 0}, true);
    const MapScene& map = TheMapScene();
    EXPECT_EQ(map.PassedLevel.number, -1);
    // Level 2 has been open since the first win, so it is already the last open level before this
    // one.
    EXPECT_EQ(map.PreviousLastOpenLevel, (LevelId{2, 0}));
    EXPECT_EQ(map.PlayerAvatar.From, (LevelId{1, 0}));
    EXPECT_EQ(map.PlayerAvatar.To, (LevelId{2, 0}));
}

TEST_F(MapLinksTest, ALossIsNoPassAndNoWalk)
{
    Finish({1, 0}, false);
    const MapScene& map = TheMapScene();
    EXPECT_EQ(map.PassedLevel.number, -1);
    EXPECT_EQ(map.PreviousLastOpenLevel.number, -1);
    EXPECT_EQ(map.PlayerAvatar.From, (LevelId{1, 0}));
    EXPECT_EQ(map.PlayerAvatar.To, (LevelId{1, 0}));
    EXPECT_FALSE(map.PlayerAvatar.HasWalk());
}

TEST_F(MapLinksTest, LeaveForgetsThePassAndTheLastOpenLevel)
{
    Finish({1, 0}, true);
    MapScene& map = TheMapScene();
    OnScreen(768, 1024);
    map.CreateControls();
    // Without this check the null pointers after Leave would prove nothing, as the buttons might
    // never have been made.
    ASSERT_NE(map.SettingsButton, nullptr);
    map.Leave(false);
    EXPECT_EQ(map.PassedLevel.number, -1);
    EXPECT_EQ(map.PreviousLastOpenLevel.number, -1);
    EXPECT_EQ(map.SettingsButton, nullptr);
    EXPECT_EQ(map.AddDiamondsButton, nullptr);
    EXPECT_TRUE(GUIButtonManager::Elements().empty()) << "every GUI element is gone";
}

struct WalkCase
{
    const char* name;
    LevelId from;
    LevelId to;
    LevelId wantFrom;
    LevelId wantTo;
};

TEST_F(MapLinksTest, AWalkBehindTheUsersLevelIsNoWalk)
{
    // With the user at level 5, a walk from 3 to 4 ends before 5, so both of its ends become 5; a
    // walk from 4 to 5 does not and is kept.
    SetUserLevel("level005.lvl");
    const WalkCase cases[] = {
        {"behind: the avatar stands at the user's level", {3, 0}, {4, 0}, {5, 0}, {5, 0}},
        {"onto the user's level", {4, 0}, {5, 0}, {4, 0}, {5, 0}},
        {"past it", {5, 0}, {6, 0}, {5, 0}, {6, 0}},
        {"a later kind of the same level", {5, 0}, {5, 1}, {5, 0}, {5, 1}},
    };
    for (const WalkCase& c : cases)
    {
        MapScene::SetPlayerAvatarPath(c.from, c.to);
        EXPECT_EQ(TheMapScene().PlayerAvatar.From, c.wantFrom) << c.name;
        EXPECT_EQ(TheMapScene().PlayerAvatar.To, c.wantTo) << c.name;
    }
    // Ids with the same number are ordered by their second part: the user now stands at {5, 1}, so
    // a walk to {5, 0} ends behind it.
    SetUserLevel("alchemy005.lvl");
    MapScene::SetPlayerAvatarPath({4, 0}, {5, 0});
    EXPECT_EQ(TheMapScene().PlayerAvatar.To, (LevelId{5, 1})) << "an earlier kind of it is behind";
}

} // namespace
