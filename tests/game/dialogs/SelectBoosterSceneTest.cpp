// The booster selection against the shipped layouts: what Enter resets and keeps, what Leave
// hands to the level, the video state machine with the ad host's reports (also reports nobody
// asked for), what Draw shows as the score to beat and the best stars, a press on the won
// booster, and back, which always loads the map.

#include "game/dialogs/DialogTestSupport.h"

#include "game/profile/RecordingAnalyticsListener.h"
#include "support/RecordingRenderer.h"

#include "Engine/Platform/Clock.h"
#include "Engine/Platform/MessageBox.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "game/board/LevelDesc.h"
#include "game/dialogs/SelectBoosterScene.h"
#include "game/map/LevelPacks.h"
#include "game/map/ScoresTable.h"
#include "game/profile/Analytics.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/BoosterSlot.h"
#include "game/profile/GameAdHost.h"
#include "game/profile/GameNotifications.h"
#include "game/profile/Player.h"
#include "game/profile/Players.h"
#include "game/scenes/BaseLoader.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MapLoader.h"
#include "game/values/GameplaySettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace
{

using DialogTesting::DialogTest;
using Booster = SelectBoosterScene::StartBooster;

// Level 2 with its thresholds 100, 200 and 300.
constexpr const char* kLevel = "<Level>\n{\n   Subset={ 1, 2, 3, 4 }\n   Mode=0\n"
                               "   FullMoves=5\n   CompleteScore=100\n   SilverScore=200\n"
                               "   GoldScore=300\n   Field={\n      0 0 0\n   }\n}\n";

// Runs the scene on the layouts from the source tree, with one pack of three levels, one level
// file and one offline player. Much of what it sets up is shared by the whole process (settings,
// scores, listeners, booster slots, the scene itself), so SetUp starts it from known values and
// TearDown puts it back.
class SelectBoosterSceneTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        for (const char* name :
             {"selectbooster.desc", "selectbooster.colors", "sb_le.desc", "friendsonlevel_v.desc",
              "friendsonlevel_h.desc", "friendsonlevel.colors"})
        {
            PutScrambledData(name, ProfileTesting::ReadFile(std::string(QS_SOURCE_DIR) +
                                                            "/content/layouts/" + name));
        }
        // The pack list has to be in place before LevelPacks::Load below reads it.
        PutScrambledData("levelpacks.desc",
                         "<LevelPack>\n{\n   Name=alpha\n   Levels={ 1, 2, 3 }\n}\n");
        // The file of level 2, which CurrentLevelId selects below; the scores in the drawing test
        // are stored under this same file name.
        PutScrambledData("level002.lvl", kLevel);
        Engine::FileSystem::Init();
        LevelPacks::Load("levelpacks.desc");
        Engine::TextureManager::StaticInit();
        Players::Clear();
        auto user = std::make_unique<Player>();
        user->Id = Player::OfflineId;
        // The offline player becomes the current user, so scores set for Player::OfflineId count
        // as the player's own best.
        Players::User = Players::Register(std::move(user), true);
        ScoresTable::Records.clear();
        Analytics::Listeners().clear();
        // The list keeps a plain pointer to a member of this fixture, so TearDown must empty it
        // before the fixture goes away.
        Analytics::Listeners().push_back(&events);
        // Records the caption of each message box in place of showing one. The hook captures this
        // fixture, so it has to be taken out again in TearDown.
        Engine::SetMessageBoxHook([this](const std::u16string& caption, const std::u16string&)
                                  { boxes.push_back(caption); });
        for (BoosterSlot& slot : BoosterHost::Slots())
        {
            slot.BoughtUnlock = false;
        }
        // Every booster far beyond the open levels: only a bought unlock opens one.
        savedUnlocks_ = GameplaySettings::BoosterUnlockLevel;
        GameplaySettings::BoosterUnlockLevel.assign(15, 1000);
        SelectBoosterScene& scene = Use(TheSelectBoosterScene());
        scene.WonBooster.reset();
        scene.BoosterWon = false;
        scene.VideoRequested = false;
        // The level under test; it shows up as (2,0) in the analytics events checked below.
        CurrentLevelId = {2, 0};
    }

    void TearDown() override
    {
        SelectBoosterScene& scene = TheSelectBoosterScene();
        // A test may end with the scene still current, as the reminder test does. It is left here
        // while the level, players and layouts it was opened with still exist.
        if (SceneManager::CurrentScene == &scene)
        {
            scene.Leave(false);
        }
        scene.WonBooster.reset();
        scene.BoosterWon = false;
        scene.VideoRequested = false;
        Engine::SetMessageBoxHook(nullptr);
        // The unlock levels are a shared setting, so the list saved in SetUp is put back for other
        // tests.
        GameplaySettings::BoosterUnlockLevel = savedUnlocks_;
        Analytics::Listeners().clear();
        for (BoosterSlot& slot : BoosterHost::Slots())
        {
            slot.BoughtUnlock = false;
        }
        TheLoadingScene().Loader.reset();
        CurrentLevelId = LevelId{};
        TheLevelDesc = LevelDesc();
        ScoresTable::Records.clear();
        Players::Clear();
        LevelPacks::Clear();
        Engine::TextureManager::StaticInit();
        DialogTest::TearDown();
    }

    // The map's switch to the booster selection of the current level, one frame later.
    SelectBoosterScene& Open()
    {
        SceneManager::SwitchTo(&TheSelectBoosterScene());
        Frame();
        EXPECT_EQ(SceneManager::CurrentScene, &TheSelectBoosterScene());
        return TheSelectBoosterScene();
    }

    // Leaves as the loading scene's switch makes it leave.
    static void LeaveForLoading()
    {
        // The pending switch is checked and then dropped, so the loading scene is not entered and
        // its loader does not run. A failed assertion returns from this helper only; the calling
        // test goes on.
        ASSERT_EQ(SceneManager::PendingScene, &TheLoadingScene());
        SceneManager::PendingScene = nullptr;
        TheSelectBoosterScene().Leave(false);
        SceneManager::CurrentScene = nullptr;
    }

    // Compares the beginning of a call, for checks where the arguments do not matter, such as that
    // no event starting with VideoAd was logged.
    bool LoggedStarting(const std::string& prefix) const
    {
        return std::any_of(events.calls.begin(), events.calls.end(),
                           [&](const std::string& call) { return call.starts_with(prefix); });
    }

    // Compares the whole call with its arguments, so a wrong booster id or level counts as not
    // logged.
    bool Logged(const std::string& call) const
    {
        return std::find(events.calls.begin(), events.calls.end(), call) != events.calls.end();
    }

    StatsTesting::RecordingAnalyticsListener events;
    std::vector<std::u16string> boxes;

private:
    // The unlock levels as they were before SetUp replaced them.
    std::vector<int32_t> savedUnlocks_;
};

TEST_F(SelectBoosterSceneTest, EnterResetsTheRunButKeepsABoosterWonEarlier)
{
    for (const bool wonEarlier : {false, true})
    {
        // Each value set here differs from the one expected after entering, so a setting that
        // Enter forgets to reset fails its check. The bonus indices go back to 0, the at-start
        // ones to -1, since 0 is a real choice there.
        GameplaySettings::LightningBonusIndex = 3;
        GameplaySettings::BombBonusIndex = 2;
        GameplaySettings::WildcardAtStartIndex = 1;
        GameplaySettings::LightningAtStartIndex = 2;
        GameplaySettings::BombAtStartIndex = 0;
        GameplaySettings::ScoreMultiplier = 2.0f;
        SelectBoosterScene& before = TheSelectBoosterScene();
        before.ReadyToPlay = false;
        before.VideoRequested = true;
        before.BoosterWon = wonEarlier;
        before.WonBooster = wonEarlier ? std::optional(Booster::TwoLightnings) : std::nullopt;

        SelectBoosterScene& scene = Open();
        EXPECT_EQ(GameplaySettings::LightningBonusIndex, 0);
        EXPECT_EQ(GameplaySettings::BombBonusIndex, 0);
        EXPECT_EQ(GameplaySettings::WildcardAtStartIndex, -1);
        EXPECT_EQ(GameplaySettings::LightningAtStartIndex, -1);
        EXPECT_EQ(GameplaySettings::BombAtStartIndex, -1);
        EXPECT_EQ(GameplaySettings::ScoreMultiplier, 1.0f);
        EXPECT_TRUE(scene.ReadyToPlay);
        EXPECT_FALSE(scene.VideoRequested);
        EXPECT_EQ(scene.BoosterWon, wonEarlier);
        EXPECT_EQ(scene.WonBooster,
                  wonEarlier ? std::optional(Booster::TwoLightnings) : std::nullopt);
        // 300 comes from the GoldScore line of the level file, so entering the scene has read the
        // level into TheLevelDesc.
        EXPECT_EQ(TheLevelDesc.GoldScore, 300) << "the level was prepared";
        ASSERT_NE(scene.VideoButton, nullptr);
        // With a booster already won there is nothing left to win by a video, so the button is
        // hidden from the first showing.
        EXPECT_EQ(scene.VideoButton->Visible, !wonEarlier);
        // Left by hand, so the second pass enters the scene again and does not find it current.
        scene.Leave(false);
        SceneManager::CurrentScene = nullptr;
    }
}

// The two reminders move to one and two days from the moment of every showing, also the showing
// after a dialog over the scene closes.
TEST_F(SelectBoosterSceneTest, EveryShowingMovesBothRemindersToOneAndTwoDaysAhead)
{
    GameNotifications& notifications = TheGameNotifications();
    const bool savedEnabled = notifications.Enabled;
    notifications.Impl = std::make_unique<ProfileTesting::RecordingNotifications>();
    // A borrowed pointer to the recorder that notifications.Impl owns; it must not be used after
    // the reset at the end of the test.
    auto* platform = static_cast<ProfileTesting::RecordingNotifications*>(notifications.Impl.get());
    notifications.Enabled = true;
    // One day is 86400 seconds and two days are 172800.
    const std::vector<std::string> now = {"callback", "schedule ping1 86400",
                                          "schedule ping2 172800"};
    SelectBoosterScene& scene = Open();
    EXPECT_EQ(platform->calls, now);

    platform->calls.clear();
    Engine::TestClock::Set(Engine::UnixTime{ProfileTesting::kNow + 3600, 0});
    scene.Show();
    // The recorded times count from kNow, not from the moment of the call. An hour later, one day
    // ahead is 86400 + 3600 = 90000 and two days ahead 172800 + 3600 = 176400.
    const std::vector<std::string> anHourLater = {"callback", "schedule ping1 90000",
                                                  "schedule ping2 176400"};
    EXPECT_EQ(platform->calls, anHourLater);

    // Drops the recorder, so notifications from later tests do not reach it.
    notifications.Impl.reset();
    notifications.Enabled = savedEnabled;
}

TEST_F(SelectBoosterSceneTest, PlayHandsAWonBoosterToTheLevelOnlyThenAndBackKeepsIt)
{
    // Nothing won, a won booster taken into the level, and a won booster with the dialog closed.
    const struct
    {
        bool won;
        bool play;
    } cases[] = {{false, true}, {true, true}, {true, false}};
    for (const auto& c : cases)
    {
        events.calls.clear();
        SelectBoosterScene& scene = Open();
        scene.BoosterWon = c.won;
        scene.WonBooster = c.won ? std::optional(Booster::ThreeLightnings) : std::nullopt;
        Click(c.play ? scene.PlayButton : scene.CloseButton);
        const BaseLoader* loader = TheLoadingScene().Loader.get();
        // The button pressed decides the loader: play prepares a level loader, close a map loader.
        // The loading scene keeps it, so its type can be read without running it.
        EXPECT_EQ(dynamic_cast<const LevelLoader*>(loader) != nullptr, c.play);
        EXPECT_EQ(dynamic_cast<const MapLoader*>(loader) != nullptr, !c.play);
        // The booster is handed over while the scene is left, so the level's record is read after
        // this and not right after the click.
        LeaveForLoading();

        const std::vector<int32_t>& boosters = TheLevelDesc.StatRecord.StartBoosters;
        // 12 is the id that ThreeLightnings is expected to have in the level's record and in the
        // event.
        const bool handed = std::find(boosters.begin(), boosters.end(), 12) != boosters.end();
        EXPECT_EQ(handed, c.won && c.play);
        EXPECT_EQ(Logged("BoosterSpent 12 1 5 (2,0)"), c.won && c.play);
        // Kept for the next level started from here, unless this one used it.
        EXPECT_EQ(scene.BoosterWon, c.won && !c.play);
        EXPECT_EQ(scene.WonBooster,
                  c.won && !c.play ? std::optional(Booster::ThreeLightnings) : std::nullopt);
        // Leaving has to take the scene's buttons out of the shared list, or they would stay there
        // for the next scene.
        EXPECT_TRUE(GUIButtonManager::Elements().empty());
        // Emptied so that a 12 handed over in this case cannot be mistaken for one handed over in
        // the next.
        TheLevelDesc.StatRecord.StartBoosters.clear();
    }
}

TEST_F(SelectBoosterSceneTest, TheVideoStateMachineAnswersOnlyItsOwnRequest)
{
    GameAdHost& host = TheGameAdHost();
    // Puts the scene's handlers into the ad host. The test then calls them itself, standing in for
    // the reports of a real ad.
    SelectBoosterScene::ConnectVideoHandlers();

    // Nothing unlocked: the lock animation, no box, no request.
    SelectBoosterScene& scene = Open();
    Click(scene.VideoButton);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(scene.VideoRequested);

    // Unlocked, but no network here: the box, still no request.
    BoosterHost::Find(10)->BoughtUnlock = true;
    Click(scene.VideoButton);
    // The one box comes from this click; the click with nothing unlocked left the list empty.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(scene.VideoRequested);
    EXPECT_FALSE(Logged("VideoAdStarted (2,0) 0"));

    // A report nobody asked for changes nothing.
    host.RewardHandlers[SelectBoosterScene::kVideoPlacement]();
    // Success and failure are both reported while the scene is idle, so neither may win a booster
    // or log an event.
    host.FailureHandlers[SelectBoosterScene::kVideoPlacement]();
    EXPECT_FALSE(scene.BoosterWon);
    EXPECT_FALSE(LoggedStarting("VideoAd"));
    EXPECT_FALSE(LoggedStarting("BoosterGained"));

    // A pending request that fails goes back to idle.
    scene.VideoRequested = true;
    // Failure needs the pending request too: it clears the flag and logs the event, and no booster
    // is won.
    host.FailureHandlers[SelectBoosterScene::kVideoPlacement]();
    EXPECT_FALSE(scene.VideoRequested);
    EXPECT_TRUE(Logged("VideoAdFailed (2,0) 0"));

    // A pending request rewarded wins a start booster; while its animation would play, play
    // waits.
    scene.VideoRequested = true;
    host.RewardHandlers[SelectBoosterScene::kVideoPlacement]();
    EXPECT_TRUE(scene.BoosterWon);
    EXPECT_FALSE(scene.VideoRequested);
    ASSERT_TRUE(scene.WonBooster.has_value());
    // The test does not fix which start booster is won. It reads the id, accepts 10 to 12, and
    // expects the gain event to carry the same id.
    const int won = SelectBoosterScene::BoosterIdOf(*scene.WonBooster);
    EXPECT_GE(won, 10);
    EXPECT_LE(won, 12);
    EXPECT_TRUE(Logged("VideoAdCompleted (2,0) 0"));
    EXPECT_TRUE(Logged("BoosterGained " + std::to_string(won) + " 1 12 (2,0)"));
    Frame();
    EXPECT_FALSE(scene.VideoButton->Visible) << "no video while a booster is won";
    // Set by hand to stand for an animation in progress. Play is refused until
    // OnBoosterAnimationEnd makes the scene ready again.
    scene.ReadyToPlay = false;
    Click(scene.PlayButton);
    EXPECT_EQ(SceneManager::PendingScene, nullptr) << "play waits for the animation's end";
    scene.OnBoosterAnimationEnd();
    Click(scene.PlayButton);
    EXPECT_EQ(SceneManager::PendingScene, &TheLoadingScene());
    LeaveForLoading();

    // Left, the scene ignores reports too.
    scene.VideoRequested = true;
    // The scene was left through play, which used up the booster, and is no longer current. The
    // request flag is set once more, so BoosterWon staying false shows that the flag alone does
    // not make a report count.
    host.RewardHandlers[SelectBoosterScene::kVideoPlacement]();
    EXPECT_FALSE(scene.BoosterWon);
}

TEST_F(SelectBoosterSceneTest, DrawShowsTheScoreToBeatAndEachBestStarOnItsThreshold)
{
    Engine::Testing::RendererScope scope;
    const auto texture = [](const std::string& name)
    { return Engine::TextureManager::GetOrCreate(name); };
    // Resident, so drawing binds them without loading a file.
    for (const char* name :
         {"target_star1.png", "target_star2.png", "target_star3.png", "sble_star1.png",
          "sble_star2.png", "sble_star3.png", "target_icon_mount.png", "avatar.png"})
    {
        texture(name)->glId = 1;
    }
    const struct
    {
        int32_t best;
        const char* target;
        // How many of the three stars the best score has reached. A score equal to a threshold
        // reaches it, so 300 gives all three.
        int stars;
    } cases[] = {
        {0, "target_star1.png", 0},
        {150, "target_star2.png", 1},
        {250, "target_star3.png", 2},
        // At the top the player's own record is the one to beat, in the picture frame.
        {300, "target_icon_mount.png", 3},
    };
    for (const auto& c : cases)
    {
        ScoresTable::Records.clear();
        // A best of 0 stands for no record at all, so none is stored.
        if (c.best > 0)
        {
            ASSERT_TRUE(ScoresTable::SetBest(Player::OfflineId, "level002.lvl", c.best));
        }
        SelectBoosterScene& scene = Open();
        // Open has already run a frame, so what was recorded until now is thrown away and only the
        // Draw below is judged.
        scope.renderer.textures.clear();
        scene.Draw(nullptr);
        const auto drawn = [&](const std::string& name)
        {
            const auto& list = scope.renderer.textures;
            return std::find(list.begin(), list.end(), texture(name)) != list.end();
        };
        // The target is the next threshold above the best: 150 lies past 100 and below 200, so the
        // second star is the one to beat.
        EXPECT_TRUE(drawn(c.target)) << c.best;
        for (const char* other :
             {"target_star1.png", "target_star2.png", "target_star3.png", "target_icon_mount.png"})
        {
            // The other three pictures must be absent, so the scene shows one target and not
            // several on top of each other.
            if (std::string(other) != c.target)
            {
                EXPECT_FALSE(drawn(other)) << c.best << " " << other;
            }
        }
        for (int star = 1; star <= 3; ++star)
        {
            // Stars fill from the first one up: with a best of 250 the first and second are drawn
            // and the third is not.
            EXPECT_EQ(drawn("sble_star" + std::to_string(star) + ".png"), star <= c.stars)
                << c.best << " star " << star;
        }
        scene.Leave(false);
        SceneManager::CurrentScene = nullptr;
    }

    // A friend above the best is the one to beat, in the friend's picture's frame.
    auto friendPlayer = std::make_unique<Player>();
    friendPlayer->Id = "fb42";
    Players::Register(std::move(friendPlayer), true);
    ScoresTable::Records.clear();
    ASSERT_TRUE(ScoresTable::SetBest(Player::OfflineId, "level002.lvl", 120));
    // The friend's 160 lies above the player's 120 but below the next threshold of 200, so the
    // friend is the nearer target and comes before the second star.
    ASSERT_TRUE(ScoresTable::SetBest("fb42", "level002.lvl", 160));
    SelectBoosterScene& scene = Open();
    scope.renderer.textures.clear();
    scene.Draw(nullptr);
    const auto& list = scope.renderer.textures;
    EXPECT_NE(std::find(list.begin(), list.end(), texture("target_icon_mount.png")), list.end());
    EXPECT_NE(std::find(list.begin(), list.end(), texture("avatar.png")), list.end())
        << "the default picture while the friend has none";
}

TEST_F(SelectBoosterSceneTest, APressOnTheBoosterNeverDragsAndBackAlwaysLoadsTheMap)
{
    SelectBoosterScene& scene = Open();
    const Engine::Rect booster = scene.GetControlRect("rect_booster");
    // Armed by hand, then the middle of the booster is pressed. The flag still being set
    // afterwards is the sign that the press did not reach the strip.
    scene.StripDragArmed = true;
    scene.OnTouchDown((booster.x0 + booster.x1) / 2, (booster.y0 + booster.y1) / 2);
    EXPECT_TRUE(scene.StripDragArmed) << "the press was ignored";

    // Opened by the pause of a running level, back still goes to the map.
    EXPECT_TRUE(scene.OnBack());
    // Back prepares the same kind of loader as the close button, although no map was shown before.
    EXPECT_NE(dynamic_cast<const MapLoader*>(TheLoadingScene().Loader.get()), nullptr);
    LeaveForLoading();
}

} // namespace
