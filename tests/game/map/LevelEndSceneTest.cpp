// The level end against the shipped layouts and small fixture skeletons: the earned stars, the
// star reveal with set frame times (also behind a long activation), the state sounds, where next,
// retry, close and Escape lead, the share decision, and the friends strip's scroll.

#include "game/dialogs/DialogTestSupport.h"

#include "support/RecordingSoundImpl.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Platform/MessageBox.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Services/FacebookImpl.h"
#include "Engine/Strings/StringTable.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/dialogs/SelectBoosterScene.h"
#include "game/map/LevelEndScene.h"
#include "game/map/LevelPacks.h"
#include "game/map/MapScene.h"
#include "game/map/ScoresTable.h"
#include "game/profile/GameFacebook.h"
#include "game/profile/OnlineConfig.h"
#include "game/profile/Player.h"
#include "game/profile/Players.h"
#include "game/scenes/BaseLoader.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/StateButton.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MapLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using DialogTesting::DialogTest;
using Engine::AnimationCache;

// A board whose outcome the test sets by hand. The scene asks TheField for the result, so changing
// won is enough to turn a win into a loss.
class WonOrLostField : public BaseField
{
public:
    bool IsWinState() override { return won; }
    bool won = false;
};

// Level 1 with an alchemy level, levels 2 and 3 without; level 4 in no pack.
constexpr const char* kPacks = "<LevelPack>\n{\n   Name=alpha\n   Levels={ 1, 2, 3 }\n"
                               "   Alchemy={ 1 }\n}\n";

// The level end's skeleton: the frame, the four states with an activation of the given length,
// and the three star animations.
std::string LevelEndSkeleton(float activateSeconds)
{
    // Two keys with the same scale change nothing on screen; the time of the second key alone
    // gives the animation its length. lasting(0.3f) ends its animation at 0.3 seconds.
    const std::string hold = "{ \"bones\": { \"root\": { \"scale\": [ { \"time\": 0, \"x\": 1, "
                             "\"y\": 1 }, { \"time\": ";
    const auto lasting = [&](float seconds)
    { return hold + std::to_string(seconds) + ", \"x\": 1, \"y\": 1 } ] } } }"; };
    // The star animations last 0.4 s, less than the 500 ms between two stars, so each can end
    // before the next star is due. The empty deactivate and inactive animations have no length.
    return R"({
"skeleton": { "spine": "3.6.53" },
"bones": [ { "name": "root" } ],
"slots": [ { "name": "rect_scene_border", "bone": "root", "attachment": "rect" } ],
"skins": { "default": { "rect_scene_border": { "rect": { "width": 400, "height": 300 } } } },
"animations": { "activate": )" +
           lasting(activateSeconds) + R"(, "active": )" + lasting(1.0f) +
           R"(, "deactivate": {}, "inactive": {}, "activate_star1": )" + lasting(0.4f) +
           R"(, "activate_star2": )" + lasting(0.4f) + R"(, "activate_star3": )" + lasting(0.4f) +
           "\n} }";
}

// Drives the one shared level end scene through global state: SetUp fills the level, the field,
// the players and the sound log, Finish switches to the scene, and Step or Frame moves it on. A
// test that needs animations calls LoadSkeletons before Finish.
class LevelEndSceneTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        for (const char* name :
             {"levelend.desc", "levelend.colors", "sb_le.desc", "friendsonlevel_v.desc",
              "friendsonlevel_h.desc", "friendsonlevel.colors"})
        {
            // The layouts come from the source tree, not from a copy in the test, so a change to
            // the shipped files is tested here as well.
            PutScrambledData(name, ProfileTesting::ReadFile(std::string(QS_SOURCE_DIR) +
                                                            "/content/layouts/" + name));
        }
        PutScrambledData("levelpacks.desc", kPacks);
        Engine::TextureManager::StaticInit();
        Engine::TextureManager::GetOrCreate("fixture_page.png")->glId = 7;
        Put("data/fixture.atlas", DialogTesting::kFixtureAtlas);
        Put("data/character_water.json", DialogTesting::kFixtureSkeleton);
        Put("data/character_fire.json", DialogTesting::kFixtureSkeleton);
        Engine::StringTable::LoadText(u"fb_level=Level\n");
        LevelPacks::Load("levelpacks.desc");
        RecordingSoundImpl::Install(sounds);
        Players::Clear();
        auto user = std::make_unique<Player>();
        user->Id = Player::OfflineId;
        Players::User = Players::Register(std::move(user), true);
        ScoresTable::Records.clear();
        TheLevelDesc = LevelDesc();
        // With these thresholds the scores 1500, 2500 and 3500 used below earn one, two and three
        // stars.
        TheLevelDesc.CompleteScore = 1000;
        TheLevelDesc.SilverScore = 2000;
        TheLevelDesc.GoldScore = 3000;
        TheField = &field;
        CurrentLevelId = {1, 0};
        Use(TheLevelEndScene());
    }

    void TearDown() override
    {
        LevelEndScene& scene = TheLevelEndScene();
        // A failed ASSERT ends a test before its own Leave. The scene is then left here, first of
        // all, while the field, the players and the skeletons it works with still exist.
        if (SceneManager::CurrentScene == &scene)
        {
            scene.Leave(false);
        }
        TheGameFacebook().Impl.reset();
        TheOnlineConfig().SharingHost.clear();
        TheLoadingScene().Loader.reset();
        // TheField points at a member of this fixture, which is destroyed after TearDown.
        TheField = nullptr;
        CurrentLevelId = LevelId{};
        TheLevelDesc = LevelDesc();
        ScoresTable::Records.clear();
        Players::Clear();
        LevelPacks::Clear();
        // The recorder writes into the sounds member, so it has to go before that log does.
        RecordingSoundImpl::Remove();
        AnimationCache::DeleteAll();
        AnimationCache::DeleteAtlases();
        Engine::TextureManager::StaticInit();
        DialogTest::TearDown();
    }

    // The skeletons loaded as the start-up's animation lists load them.
    void LoadSkeletons(float activateSeconds)
    {
        Put("data/scene_levelend.json", LevelEndSkeleton(activateSeconds));
        Engine::FileSystem::Init();
        // The lists run in parallel: each skeleton name is paired with the atlas at the same
        // index, and all three share the fixture atlas.
        AnimationCache::CreateAll(1.0f, {"scene_levelend", "character_water", "character_fire"},
                                  {"fixture", "fixture", "fixture"}, 1.0f, 1.0f);
    }

    // The game scene's switch at the end of a level.
    void Finish(bool won, int32_t score)
    {
        // The result and the score are set before the switch, so the scene finds them when it is
        // entered. Callers run a frame before they look at the scene's controls.
        field.won = won;
        TheLevelDesc.Score = score;
        SceneManager::SwitchTo(&TheLevelEndScene());
    }

    // One frame of the main loop: scenes, then animations.
    static void Step()
    {
        // The order decides on which frame a test sees an effect: an animation that ends in
        // UpdateAll can be noticed by the scene's own update only on the next Step.
        Frame();
        AnimationCache::UpdateAll();
    }

    // The frames (from 1) on which each star sound was played, over that many frames.
    std::vector<int> StarFrames(int frames)
    {
        // The index seen moves through the growing log, so each sound is looked at once and
        // credited to the frame that added it. The log should be empty at the call, or older star
        // sounds would count for frame 1. Two stars on one frame would list that frame twice.
        std::vector<int> at;
        size_t seen = 0;
        for (int frame = 1; frame <= frames; ++frame)
        {
            Step();
            for (; seen < sounds.playedNames.size(); ++seen)
            {
                if (sounds.playedNames[seen].find("_activate_star") != std::string::npos)
                {
                    at.push_back(frame);
                }
            }
        }
        return at;
    }

    // Compares only the end of the recorded name, so a folder in front of the file name makes no
    // difference.
    bool Played(const std::string& name) const
    {
        for (const std::string& played : sounds.playedNames)
        {
            if (played.ends_with(name))
            {
                return true;
            }
        }
        return false;
    }

    // Grows over the whole test; a test that runs several cases has to clear playedNames itself.
    RecordingSoundImpl::Log sounds;
    WonOrLostField field;
};

// A threshold counts as reached at its exact value: 999 earns nothing, 1000 one star, 2000 two and
// 3000 three. With all thresholds at 0 even a score of 0 earns three. EarnedStars reads only the
// level's description, so no scene has to be entered.
TEST_F(LevelEndSceneTest, EarnedStarsFollowTheThresholds)
{
    const struct
    {
        int32_t complete, silver, gold, score;
        int stars;
    } cases[] = {
        {1000, 2000, 3000, 999, 0},
        {1000, 2000, 3000, 1000, 1},
        {1000, 2000, 3000, 1999, 1},
        {1000, 2000, 3000, 2000, 2},
        {1000, 2000, 3000, 2999, 2},
        {1000, 2000, 3000, 3000, 3},
        {0, 0, 0, 0, 3},
    };
    for (const auto& c : cases)
    {
        TheLevelDesc.CompleteScore = c.complete;
        TheLevelDesc.SilverScore = c.silver;
        TheLevelDesc.GoldScore = c.gold;
        TheLevelDesc.Score = c.score;
        EXPECT_EQ(LevelEndScene::EarnedStars(), c.stars) << c.score;
    }
}

// The frames on which the stars appear, at three frame lengths: the first star on the first frame
// at least 1200 ms after Enter, each next one on the first frame at least 500 ms after it (for 16
// ms frames 75 and 32 frames; for 7 ms frames 172 and 72). Together they hold both moments to
// within 3 ms below 1200 and 500.
TEST_F(LevelEndSceneTest, StarsAppearAt1200MsAndEvery500MsAfterOnlyForAWonLevel)
{
    // For 7 ms frames, 171 frames make 1197 ms, still too early, and 172 make 1204; between stars
    // 71 frames make 497 ms and 72 make 504. Frames of 10 ms meet both moments exactly, at 120 and
    // then every 50 frames.
    const struct
    {
        float frameMs;
        bool won;
        int32_t score;
        std::vector<int> frames;
    } cases[] = {
        {16.0f, true, 1500, {75}},
        {16.0f, true, 2500, {75, 107}},
        {16.0f, true, 3500, {75, 107, 139}},
        {16.0f, false, 3500, {}},
        {10.0f, true, 3500, {120, 170, 220}},
        {7.0f, true, 3500, {172, 244, 316}},
    };
    // An activation of 0.3 s is over long before the first star is due at 1200 ms, so it delays
    // nothing in these cases.
    LoadSkeletons(0.3f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frameMs << " ms, score " << c.score);
        Engine::FrameDeltaMs = c.frameMs;
        sounds.playedNames.clear();
        // Each case hears its sounds anew.
        SoundHost::LastStart.clear();
        Finish(c.won, c.score);
        // The run goes on well past the last expected star. At 7 ms the third comes on frame 316,
        // its 0.4 s animation ends by about frame 374, and a wrong fourth star would still show on
        // frame 388.
        EXPECT_EQ(StarFrames(400), c.frames);
        LevelEndScene& scene = TheLevelEndScene();
        if (c.won)
        {
            // ShownCount is compared only after a win; for a lost level the empty list of star
            // frames is the check.
            EXPECT_EQ(scene.ShownCount, static_cast<int>(c.frames.size()));
        }
        EXPECT_EQ(scene.State, BaseScene::StateActive) << "back to active after each star";
        EXPECT_TRUE(Played(c.won ? "scene_levelend_activate_complete.ogg"
                                 : "scene_levelend_activate_failed.ogg"));
        for (size_t star = 0; star < c.frames.size(); ++star)
        {
            EXPECT_TRUE(Played("scene_levelend_activate_star" + std::to_string(star + 1) + ".ogg"));
        }
        // The scene is one shared object. It is left by hand and taken out of CurrentScene so that
        // the next Finish enters it anew instead of switching from the scene to itself.
        scene.Leave(false);
        SceneManager::CurrentScene = nullptr;
    }
}

// A rule that loses every star due during the activation loses stars the player earned. A star due
// then appears on the first active frame and the next 500 ms later. Only a share box shown and left
// on shares, once, with the level played and its score, so no share goes out that the player did
// not see (LevelEndSceneTest.OnlyAShownShareBoxLeftOnSharesThePlayedLevelOnce).
TEST_F(LevelEndSceneTest, AStarDueDuringALongActivationAppearsOnceTheSceneIsActive)
{
    // With 100 ms frames the first star is due on frame 12 and the second would follow on frame
    // 17, while the activation of 2 s takes about 20 frames. Both moments therefore fall inside
    // the activation.
    Engine::FrameDeltaMs = 100.0f;
    LoadSkeletons(2.0f);
    Finish(true, 2500);
    LevelEndScene& scene = TheLevelEndScene();
    int firstActive = 0;
    std::vector<int> stars;
    size_t seen = 0;
    for (int frame = 1; frame <= 40; ++frame)
    {
        Step();
        // Frames count from 1, so 0 means that the scene has not been active yet, and only the
        // first active frame is kept.
        if (firstActive == 0 && scene.State == BaseScene::StateActive)
        {
            firstActive = frame;
        }
        for (; seen < sounds.playedNames.size(); ++seen)
        {
            if (sounds.playedNames[seen].find("_activate_star") != std::string::npos)
            {
                stars.push_back(frame);
            }
        }
    }
    ASSERT_GT(firstActive, 12) << "the activation outlasts the first star's moment";
    // The state is read after the whole Step, so the first star can sound only on the following
    // one. The second is timed from the first star's real appearance, not from its due moment: 500
    // ms are five frames, hence 1 + 5 = 6.
    EXPECT_EQ(stars, (std::vector<int>{firstActive + 1, firstActive + 6}));
}

// The _h or _v of the layout never reaches the sound name, so both orientations share their
// sounds. Only the plain activate event depends on the result; stars and the other states sound
// the same either way.
TEST_F(LevelEndSceneTest, SoundNamesTellCompletedFromFailed)
{
    LevelEndScene& scene = TheLevelEndScene();
    const struct
    {
        bool won;
        const char* layout;
        const char* event;
        const char* expected;
    } cases[] = {
        {true, "scene_levelend_h", "activate", "scene_levelend_activate_complete.ogg"},
        {false, "scene_levelend_v", "activate", "scene_levelend_activate_failed.ogg"},
        {true, "scene_levelend_h", "activate_star2", "scene_levelend_activate_star2.ogg"},
        {false, "scene_levelend_h", "active", "scene_levelend_active.ogg"},
    };
    for (const auto& c : cases)
    {
        // No switch is needed here: the name is built from the field's result at the moment of the
        // call.
        field.won = c.won;
        EXPECT_EQ(scene.GetSoundFileName(c.layout, c.event), c.expected);
    }
}

TEST_F(LevelEndSceneTest, ControlsShowWhatTheResultOffers)
{
    LoadSkeletons(0.3f);
    for (const bool won : {true, false})
    {
        Finish(won, 2500);
        // The switch is carried out during this frame; only then is the scene current and are its
        // controls there to check.
        Frame();
        LevelEndScene& scene = TheLevelEndScene();
        ASSERT_EQ(SceneManager::CurrentScene, &scene);
        ASSERT_NE(scene.CloseButton, nullptr);
        EXPECT_TRUE(scene.CloseButton->Visible);
        // A won level offers next with a small retry beside it, a lost one only the large retry.
        // The two retry buttons are separate controls and are never visible together.
        EXPECT_EQ(scene.NextButton->Visible, won);
        EXPECT_EQ(scene.SmallRetryButton->Visible, won);
        EXPECT_EQ(scene.LargeRetryButton->Visible, !won);
        EXPECT_FALSE(scene.ShareBox->Visible) << "no social login here";
        // The box is on even while hidden, so its state alone cannot decide about sharing; whether
        // it is visible has to count as well.
        EXPECT_TRUE(scene.ShareBox->IsOn());
        ASSERT_NE(scene.Character, nullptr);
        EXPECT_EQ(scene.Character->name, won ? "character_water" : "character_fire");
        scene.Leave(false);
        SceneManager::CurrentScene = nullptr;
    }
}

TEST_F(LevelEndSceneTest, NextCloseEscapeAndRetryLeadWhereTheyShould)
{
    enum class Press
    {
        Next,
        Close,
        Escape,
        Retry,
    };
    const struct
    {
        LevelId played;
        bool won;
        Press press;
        LevelId current;
        bool toMap;
    } cases[] = {
        {{1, 0}, true, Press::Next, {1, 1}, true},    // the alchemy level after its main level
        {{2, 0}, true, Press::Next, {3, 0}, true},    // the next main level
        {{4, 0}, true, Press::Next, {4, 0}, true},    // in no pack: only back to the map
        {{2, 0}, true, Press::Close, {2, 0}, true},   //
        {{2, 0}, false, Press::Escape, {2, 0}, true}, //
        {{2, 0}, false, Press::Retry, {2, 0}, false}, // the same level's booster selection
    };
    for (const auto& c : cases)
    {
        const std::string what = LevelId::ToName(c.played) + " " + std::to_string(int(c.press));
        CurrentLevelId = c.played;
        // The avatar belongs to the shared map scene. Clearing its path keeps the one from an
        // earlier row from passing the check below.
        TheMapScene().PlayerAvatar.From = TheMapScene().PlayerAvatar.To = LevelId{};
        Finish(c.won, 2500);
        Frame();
        LevelEndScene& scene = TheLevelEndScene();
        ASSERT_EQ(SceneManager::CurrentScene, &scene) << what;
        switch (c.press)
        {
        case Press::Next:
            Click(scene.NextButton);
            break;
        case Press::Close:
            Click(scene.CloseButton);
            break;
        case Press::Escape:
            EXPECT_TRUE(scene.OnBack());
            break;
        case Press::Retry:
            Click(scene.LargeRetryButton);
            break;
        }
        // The current level changes with the press itself, before any other scene is entered.
        EXPECT_EQ(CurrentLevelId, c.current) << what;
        if (c.toMap)
        {
            // A press only asks for the next scene. No further frame is run, so neither the
            // loading nor the booster selection starts, and the request can be read from
            // PendingScene.
            EXPECT_EQ(SceneManager::PendingScene, &TheLoadingScene()) << what;
            EXPECT_NE(dynamic_cast<const MapLoader*>(TheLoadingScene().Loader.get()), nullptr)
                << what;
        }
        else
        {
            // The level again through its booster selection, which prepares it.
            EXPECT_EQ(SceneManager::PendingScene, &TheSelectBoosterScene()) << what;
        }
        // The avatar has a way to walk only if next leads to another level. Level 4 is in no pack,
        // so its row stays at {4, 0} and expects no path.
        if (c.press == Press::Next && c.current != c.played)
        {
            EXPECT_EQ(TheMapScene().PlayerAvatar.From, c.played) << what;
            EXPECT_EQ(TheMapScene().PlayerAvatar.To, c.current) << what;
        }
        // Dropped so that a later frame does not enter the scene this row asked for.
        SceneManager::PendingScene = nullptr;
        scene.Leave(false);
        // Leaving resets the scene to a level number that no real level has, so nothing of the
        // played level carries over.
        EXPECT_EQ(scene.Level, (LevelId{-1, 0}));
        // The button list is global; a button left in it would still belong to the scene that is
        // gone.
        EXPECT_TRUE(GUIButtonManager::Elements().empty()) << what;
        SceneManager::CurrentScene = nullptr;
    }
}

// Pretends to be logged in, which lets the share box appear, and notes each shared link. The
// requests do nothing, so no answer ever comes back to a listener.
class RecordingShare : public Engine::FacebookImpl
{
public:
    explicit RecordingShare(std::vector<std::string>& shares) : shares(shares) {}
    void SetListener(Engine::Facebook*) override {}
    void LogIn() override {}
    bool IsLoggedIn() override { return true; }
    void RequestUserInfo() override {}
    void RequestFriends() override {}
    void RequestPicture(const std::string&, int32_t) override {}
    void ShareLink(const std::string&, const std::string& link) override { shares.push_back(link); }
    void InviteFriends() override {}

    // A reference to the test's own list, so the links can be read although TheGameFacebook owns
    // this object.
    std::vector<std::string>& shares;
};

TEST_F(LevelEndSceneTest, OnlyAShownShareBoxLeftOnSharesThePlayedLevelOnce)
{
    std::vector<std::string> shares;
    // The host is set for all rounds, so in the first one only the missing login can hide the box.
    TheOnlineConfig().SharingHost = "share.example";
    LevelEndScene& scene = TheLevelEndScene();

    // Without a login the box stays hidden, and a hidden box never shares.
    CurrentLevelId = {2, 0};
    Finish(true, 2500);
    Frame();
    ASSERT_FALSE(scene.ShareBox->Visible);
    scene.Leave(false);
    SceneManager::CurrentScene = nullptr;

    TheGameFacebook().Impl = std::make_unique<RecordingShare>(shares);
    // The round with the box switched off comes first. The single share counted at the end then
    // proves that this round sent none, and that the box was on again when the scene was entered
    // the next time.
    for (const bool leftOn : {false, true})
    {
        CurrentLevelId = {2, 0};
        Finish(true, 2500);
        Frame();
        ASSERT_TRUE(scene.ShareBox->Visible);
        if (!leftOn)
        {
            Click(scene.ShareBox);
            ASSERT_FALSE(scene.ShareBox->IsOn());
        }
        Click(scene.NextButton);
        ASSERT_EQ(CurrentLevelId, (LevelId{3, 0}));
        scene.Leave(false);
        SceneManager::PendingScene = nullptr;
        SceneManager::CurrentScene = nullptr;
    }
    ASSERT_EQ(shares.size(), 1u);
    // The title is "Level 2" with its space encoded. Next has already moved CurrentLevelId to
    // level 3, so a 3 here would mean that the link was built from the new level instead of the
    // played one.
    EXPECT_NE(shares[0].find("title=Level%202"), std::string::npos) << shares[0];
    EXPECT_NE(shares[0].find("score=2500"), std::string::npos) << shares[0];
}

// Adds friends with scores and touch drags to the level end fixture. The strip is part of the
// level end scene itself, so Finish and Frame bring it up as before.
class FriendsStripTest : public LevelEndSceneTest
{
protected:
    // That many friends with a score on level 1, besides the user.
    static void AddFriends(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            auto player = std::make_unique<Player>();
            player->Id = "fb" + std::to_string(100 + i);
            // The id is copied first, because the player is moved into Players on the next line.
            const std::string id = player->Id;
            Players::Register(std::move(player), true);
            // The record is on level 1, which SetUp made the current level. A failed ASSERT here
            // ends only this helper, not the test, so the tests check the number of friends on the
            // strip again.
            ASSERT_TRUE(ScoresTable::SetBest(id, "level001.lvl", 100 + i));
        }
    }

    // A drag from the point over the distance, in steps.
    static void Drag(FriendsOnLevelScene& scene, Engine::Point from, Engine::Point by)
    {
        scene.OnTouchDown(from.x, from.y);
        for (int step = 1; step <= 4; ++step)
        {
            // The moves are equal quarters and the last one reaches the end point: a drag by -5000
            // passes -1250, -2500 and -3750.
            scene.OnTouchMove(from.x + by.x * step / 4.0f, from.y + by.y * step / 4.0f);
        }
        scene.OnTouchUp(from.x + by.x, from.y + by.y);
    }

    static Engine::Point CentreOf(const Engine::Rect& rect)
    {
        return {(rect.x0 + rect.x1) * 0.5f, (rect.y0 + rect.y1) * 0.5f};
    }
};

TEST_F(FriendsStripTest, TheStripScrollsAlongItsAxisOnlyWhenItsFriendsDoNotFit)
{
    const struct
    {
        float width, height;
        int friends;
        bool scrolls;
    } cases[] = {
        {768, 1024, 3, false},
        {768, 1024, 12, true},
        {1024, 768, 3, false},
        {1024, 768, 12, true},
    };
    for (const auto& c : cases)
    {
        const std::string what = std::to_string(int(c.width)) + " " + std::to_string(c.friends);
        Engine::Graphics::ScreenWidth = c.width;
        Engine::Graphics::ScreenHeight = c.height;
        // Without this the friends of the row before would still stand on the strip and the counts
        // would be wrong.
        Players::Clear();
        ScoresTable::Records.clear();
        AddFriends(c.friends);
        Finish(true, 2500);
        Frame();
        LevelEndScene& scene = TheLevelEndScene();
        ASSERT_EQ(scene.Friends.size(), static_cast<size_t>(c.friends)) << what;
        EXPECT_EQ(scene.MessageButtons.size(), scene.Friends.size()) << what;
        for (const Button* button : scene.MessageButtons)
        {
            EXPECT_FALSE(button->Visible) << what << ": the entries are never shown";
            EXPECT_EQ(button->DrawLayer, 1) << what;
        }
        const bool portrait = c.height > c.width;
        const Engine::Point anchor = FriendsOnLevelScene::StripAnchor();
        // The anchor is halfway along the strip's axis and at the far end of the other: (384,
        // 1024) in portrait and (1024, 384) in landscape.
        EXPECT_EQ(anchor.x, portrait ? c.width / 2 : c.width) << what;
        EXPECT_EQ(anchor.y, portrait ? c.height : c.height / 2) << what;

        const Engine::Rect border = scene.GetControlRect("rect_fol_border");
        const Engine::Point inside = CentreOf(border);
        // A long drag back along the axis, with a sideways part that must be ignored.
        const Engine::Point back = portrait ? Engine::Point{-5000, 300} : Engine::Point{300, -5000};
        Drag(scene, inside, back);
        const float along = portrait ? scene.StripScroll.x : scene.StripScroll.y;
        // Only the part of the drag along the axis may count; the 300 across it must leave no
        // trace.
        EXPECT_EQ(portrait ? scene.StripScroll.y : scene.StripScroll.x, 0.0f) << what;
        if (!c.scrolls)
        {
            EXPECT_EQ(along, 0.0f) << what;
            EXPECT_FALSE(scene.CanScrollBack || scene.CanScrollOn) << what;
        }
        else
        {
            const Engine::Rect clip = scene.GetControlRect("rect_fol_clip");
            const Engine::Rect first = scene.GetControlRect("rect_fol_friend1");
            const float extent = portrait ? clip.x1 - clip.x0 : clip.y1 - clip.y0;
            // The room needed is the first entry, its margin on both sides, and one spacing for
            // each further friend. In portrait, twelve friends need 200 + 11 x 180 = 2180 layout
            // units and the clip has 1456, so the limit is -724 units, or -362 on a screen of half
            // the layout.
            const float needed = (portrait ? first.x1 - first.x0 : first.y1 - first.y0) +
                                 2 * (portrait ? first.x0 - clip.x0 : first.y0 - clip.y0) +
                                 (c.friends - 1) * scene.GetFriendSpacing();
            EXPECT_FLOAT_EQ(along, extent - needed) << what << ": stops at the limit";
            EXPECT_TRUE(scene.CanScrollBack) << what;
            EXPECT_FALSE(scene.CanScrollOn) << what;
            // The same long drag the other way ends exactly at 0, so the start is a limit too.
            Drag(scene, inside, {-back.x, -back.y});
            EXPECT_EQ(portrait ? scene.StripScroll.x : scene.StripScroll.y, 0.0f) << what;
        }

        // A press outside the strip never scrolls it.
        const float before = portrait ? scene.StripScroll.x : scene.StripScroll.y;
        // The point keeps its place along the axis and is moved 400 away only across it. The drag
        // is the one that scrolled the long strip before, so the starting point alone makes the
        // difference.
        const Engine::Point outside = portrait ? Engine::Point{inside.x, border.y0 - 400}
                                               : Engine::Point{border.x0 - 400, inside.y};
        Drag(scene, outside, back);
        EXPECT_EQ(portrait ? scene.StripScroll.x : scene.StripScroll.y, before) << what;
        scene.Leave(false);
        SceneManager::CurrentScene = nullptr;
    }
}

// With the strip's clip cut to exactly seven entries (200 + 6 x 180 = 1280 layout units), seven
// friends stay put and an eighth lets the strip scroll back by one spacing and no further.
TEST_F(FriendsStripTest, SevenFriendsFitAClipOfSevenExactlyAndAnEighthScrollsByOneSpacing)
{
    std::string layout = ProfileTesting::ReadFile(std::string(QS_SOURCE_DIR) +
                                                  "/content/layouts/friendsonlevel_v.desc");
    const std::string clip = "Rect={ 40, 1352, 1496, 1520 }";
    // If the shipped layout changes this line, the test stops here with a clear failure; replace
    // at npos would throw instead.
    ASSERT_NE(layout.find(clip), std::string::npos);
    // Only the right edge moves, from 1496 to 1320, which leaves 1320 - 40 = 1280 units. The
    // changed file has to be in place before Finish brings up the scene.
    layout.replace(layout.find(clip), clip.size(), "Rect={ 40, 1352, 1320, 1520 }");
    PutScrambledData("friendsonlevel_v.desc", layout);
    Engine::Graphics::ScreenWidth = 768;
    Engine::Graphics::ScreenHeight = 1024;
    for (const int friends : {7, 8})
    {
        SCOPED_TRACE(friends);
        Players::Clear();
        ScoresTable::Records.clear();
        AddFriends(friends);
        Finish(true, 2500);
        Frame();
        LevelEndScene& scene = TheLevelEndScene();
        ASSERT_EQ(scene.Friends.size(), static_cast<size_t>(friends));
        const Engine::Point inside = CentreOf(scene.GetControlRect("rect_fol_border"));
        // Far longer than any possible scroll, so the result shows the limit and not the length of
        // the drag.
        Drag(scene, inside, {-5000, 0});
        const float spacing = scene.GetFriendSpacing();
        EXPECT_FLOAT_EQ(spacing, 90.0f) << "180 layout units on a screen of half the layout";
        // Eight friends need 200 + 7 x 180 = 1460 units, 180 more than the clip, which is 90 on
        // this screen. Seven need exactly 1280, and an exact fit does not scroll.
        EXPECT_FLOAT_EQ(scene.StripScroll.x, friends == 7 ? 0.0f : -spacing);
        EXPECT_EQ(scene.CanScrollBack, friends == 8);
        EXPECT_FALSE(scene.CanScrollOn);
        scene.Leave(false);
        SceneManager::CurrentScene = nullptr;
    }
}

// Every release the scene hands on ends a strip drag; only a friend's message button asks for the
// network, which this platform does not have, so no life is sent.
TEST_F(FriendsStripTest, AReleaseEndsTheStripDragAndOnlyAFriendsButtonAsksForTheNetwork)
{
    int boxes = 0;
    Engine::SetMessageBoxHook([&boxes](const std::u16string&, const std::u16string&) { ++boxes; });
    AddFriends(2);
    Finish(true, 2500);
    Frame();
    LevelEndScene& scene = TheLevelEndScene();
    ASSERT_EQ(scene.MessageButtons.size(), 2u);
    const int32_t lives = Settings::Money[Settings::LivesPurse];
    struct Case
    {
        const char* what;
        const GUIElement* control;
        int boxes;
    };
    // The buttons are taken after the frame that brought up the scene, since their addresses are
    // what OnMessageButton compares.
    const Case cases[] = {
        {"nothing released", nullptr, 0},
        {"another control", scene.CloseButton, 0},
        {"the second friend's button", scene.MessageButtons[1], 1},
    };
    const Engine::Point inside = CentreOf(scene.GetControlRect("rect_fol_border"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        boxes = 0;
        scene.OnTouchDown(inside.x, inside.y);
        // Two friends fit without scrolling, yet the touch still arms the drag and marks it as
        // moved. The asserts below make sure there is a drag to end.
        scene.OnTouchMove(inside.x - 20, inside.y);
        ASSERT_TRUE(scene.StripDragArmed);
        ASSERT_TRUE(scene.Moved);
        // The handler is called directly with each control, so the test does not depend on where a
        // touch would hit. It returns the number of friends whatever was released.
        EXPECT_EQ(scene.OnMessageButton(c.control), 2) << "the number of friends";
        EXPECT_FALSE(scene.StripDragArmed);
        EXPECT_FALSE(scene.Moved);
        EXPECT_EQ(boxes, c.boxes);
    }
    // The purse is compared after all cases, so none of the three releases may have taken a life.
    EXPECT_EQ(Settings::Money[Settings::LivesPurse], lives);
    // The hook holds a reference to the local counter, so it must be gone before the test returns.
    Engine::SetMessageBoxHook(nullptr);
}

// With no scores to list the strip is not left empty: it falls back to the user with a score of 0,
// even after a lost level.
TEST_F(FriendsStripTest, WithoutAnyRecordTheUserAloneStandsOnTheStrip)
{
    Finish(false, 0);
    Frame();
    const LevelEndScene& scene = TheLevelEndScene();
    ASSERT_EQ(scene.Friends.size(), 1u);
    EXPECT_EQ(scene.Friends[0].first, Players::User);
    EXPECT_EQ(scene.Friends[0].second, 0);
}

} // namespace
