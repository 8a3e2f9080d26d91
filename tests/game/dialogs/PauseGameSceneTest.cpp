// The pause dialog over a running level: the level stands still under it, Escape resumes it, a
// release outside changes nothing, the switches are saved at once, and leaving for the map or a
// replay ends the level at the click and books it when the switch is applied.

#include "game/dialogs/DialogTestSupport.h"
#include "game/profile/RecordingAnalyticsListener.h"

#include "Engine/Desc/DescNode.h"
#include "Engine/Effects/FXManager.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/dialogs/PauseGameScene.h"
#include "game/dialogs/SelectBoosterScene.h"
#include "game/map/LevelPack.h"
#include "game/map/LevelPacks.h"
#include "game/play/GameFXHost.h"
#include "game/play/GameScene.h"
#include "game/profile/Analytics.h"
#include "game/profile/GameSignal.h"
#include "game/profile/Player.h"
#include "game/profile/Players.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MapLoader.h"
#include "support/RecordingSoundImpl.h"

#include <gmock/gmock.h>

namespace
{

using DialogTesting::DialogTest;
using ::testing::Contains;
using ::testing::HasSubstr;

// A field that counts its updates and, when asked, a move in each.
class CountingField : public BaseField
{
public:
    void Update() override
    {
        // An update leaves two traces, this counter and, with countMove set, a move in the global
        // level description. A test can therefore tell from either whether the board ran.
        ++updates;
        BaseField::Update();
        if (countMove)
        {
            TheLevelDesc.CountMove();
        }
    }
    // Both answers are fixed, so the pause can be opened at any moment and no test has to wait for
    // the board to come to rest.
    bool CanPause() override { return true; }
    bool CanOpenMenu() override { return true; }

    int updates = 0;
    bool countMove = false;
};

class PauseGameSceneTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        for (const char* picture : {"cmn_button_sound_on.png", "cmn_button_sound_off.png",
                                    "cmn_button_music_on.png", "cmn_button_music_off.png"})
        {
            // The pictures must exist before the dialog is opened. The switch test compares a
            // button's texture with the one its layout control holds, and two missing textures
            // would compare as equal.
            Engine::TextureManager::GetOrCreate(picture)->glId = 3;
        }
        // The pack description has to be in place under this name before LevelPacks loads it in
        // the next step.
        PutScrambledData("levelpacks.desc", ProfileTesting::ReadFile(std::string(QS_TEST_FIXTURES) +
                                                                     "/map/levelpacks.desc"));
        LevelPacks::Load("levelpacks.desc");
        LevelPacks::ReadProgress(Engine::DescNode(std::string()));
        auto user = std::make_unique<Player>();
        user->Id = Player::OfflineId;
        // Register takes over the player and returns the pointer that is kept as the current user.
        Players::User = Players::Register(std::move(user), true);
        // Three lives are the starting point for the expected counts in the leaving test: 3 when
        // nothing was played and 2 after a move.
        Settings::Money[Settings::LivesPurse] = 3;
        TheLevelDesc = LevelDesc();
        TheLevelDesc.Mode = LevelMode::Score;
        TheLevelDesc.SetFullMoves(10);
        // The global points at a member of this fixture, so it must be cleared before the fixture
        // goes away; TearDown does that.
        TheField = &field;
        CurrentLevelId = {1, 0};
        Analytics::Listeners().push_back(&analytics);
        // The handler captures this fixture. The connection is kept so that TearDown can cut it
        // before the fixture is destroyed.
        connection = LevelCompletedSignal.Connect([this] { ++levelsCompleted; });
        RecordingSoundImpl::Install(sound);
    }
    void TearDown() override
    {
        RecordingSoundImpl::Remove();
        LevelCompletedSignal.Disconnect(connection);
        Analytics::Listeners().clear();
        // Effects still waiting or flying are deleted from both lists, since the host is global
        // and would carry them into the next test.
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Engine::FXManager::DeleteAll(TheFXHost.Delayed);
        GameScene& game = TheGameScene();
        Reset(game);
        // The game scene is shared between tests, so this flag is put back by hand along with the
        // reset.
        game.LifeNotYetTaken = false;
        // The scene keeps its buttons under a dialog; the registry frees them all.
        game.ForgetControls();
        Reset(TheLoadingScene());
        Reset(TheSelectBoosterScene());
        TheField = nullptr;
        CurrentLevelId = LevelId{};
        TheLevelDesc = LevelDesc();
        Players::Clear();
        LevelPacks::Clear();
        DialogTest::TearDown();
    }

    // The level running in the game scene, the pause opened over it by Escape.
    PauseGameScene& OpenPause()
    {
        GameScene& game = TheGameScene();
        // The switch is made only when no scene is current. When the pause is opened again after a
        // resume, the game scene is already there and must not be entered a second time.
        if (SceneManager::CurrentScene == nullptr)
        {
            SceneManager::SwitchTo(&game);
        }
        EXPECT_TRUE(game.OnBack());
        PauseGameScene& pause = Use(ThePauseGameScene());
        EXPECT_EQ(Settle(), &pause);
        return pause;
    }

    // Frames until the pause is no longer the current scene.
    static void UntilPauseLeft()
    {
        // The limit of 20 frames turns a switch that never comes into a failed expectation instead
        // of an endless loop. The loop stops as soon as another scene is current, so what follows
        // sees the state right after the switch.
        for (int frame = 0; frame < 20 && SceneManager::CurrentScene == &ThePauseGameScene();
             ++frame)
        {
            Frame();
        }
    }

    CountingField field;
    RecordingSoundImpl::Log sound;
    StatsTesting::RecordingAnalyticsListener analytics;
    GameSignal<>::Connection connection = nullptr;
    int levelsCompleted = 0;
};

TEST_F(PauseGameSceneTest, TheLevelStandsStillUnderThePauseAndEscapeResumesIt)
{
    PauseGameScene& pause = OpenPause();
    EXPECT_EQ(pause.Parent, &TheGameScene());
    // The values to compare with are taken after the pause has opened, because the level may have
    // been updated on the way there.
    const int updates = field.updates;
    const float elapsed = TheLevelDesc.ElapsedTime();
    const int32_t levelsStarted = TheStatistics().LevelsStarted;
    // From here any update of the board would also count a move, so a board that still ran would
    // show in both checks below.
    field.countMove = true;
    for (int frame = 0; frame < 200; ++frame)
    {
        Frame();
    }
    EXPECT_EQ(field.updates, updates) << "the board gets no update";
    EXPECT_EQ(TheLevelDesc.MovesUsed(), 0);
    EXPECT_EQ(TheLevelDesc.ElapsedTime(), elapsed);
    // Switched off before the resume; otherwise the running level would use up its ten moves in
    // the frames that follow.
    field.countMove = false;

    EXPECT_TRUE(pause.OnBack());
    EXPECT_EQ(Settle(), &TheGameScene());
    EXPECT_EQ(pause.Parent, nullptr);
    // Coming back from the pause must not go through the start of a level, which would raise this
    // count.
    EXPECT_EQ(TheStatistics().LevelsStarted, levelsStarted) << "shown again, not entered";
    EXPECT_NE(TheGameScene().PauseButton, nullptr);
    EXPECT_EQ(levelsCompleted, 0) << "the level goes on";
}

TEST_F(PauseGameSceneTest, AReleaseOnNoButtonChangesNothing)
{
    PauseGameScene& pause = OpenPause();
    // The points lie near two opposite corners and in the middle, so neither a release outside the
    // panel nor one on it may close the dialog or choose something.
    for (const Engine::Point at :
         {Engine::Point{2, 2}, Engine::Point{1020, 760}, Engine::Point{512, 384}})
    {
        Click(at);
        EXPECT_EQ(SceneManager::PendingScene, nullptr) << at.x;
    }
    EXPECT_EQ(Settle(), &pause);
    EXPECT_FALSE(SettingsSaved());
}

TEST_F(PauseGameSceneTest, EachSwitchIsSavedAtOnceAndHoldsAfterARestart)
{
    struct Case
    {
        const char* what;
        bool sound;
        const char* offPicture;
    };
    const Case cases[] = {{"sound", true, "cmn_button_sound_off"},
                          {"music", false, "cmn_button_music_off"}};
    for (const Case& c : cases)
    {
        // Both settings start on, in the profile and in the sound host alike, so one click always
        // means switching off and a change to the wrong one of the two is seen.
        Settings::Sound = Settings::Music = true;
        SoundHost::SoundEnabled = SoundHost::MusicEnabled = true;
        // The file is emptied for each case, so that a write by the previous case is not taken for
        // one made by this click.
        Put("user/settings.txt", "");
        PauseGameScene& pause = OpenPause();
        const std::string chime = std::string("chime_") + c.what + ".ogg";
        SoundHost::LoadSound(chime);
        SoundHost::PlaySound(chime);
        // Something has to be playing before the click, or the empty list expected further down
        // would prove nothing.
        ASSERT_FALSE(sound.active.empty());
        Button* toggle = c.sound ? pause.SoundButton : pause.MusicButton;
        Click(toggle);

        EXPECT_TRUE(SettingsSaved()) << c.what;
        // The flag picks the setting that goes off. In the sound case Sound is false and Music
        // stays true; in the music case it is the other way round.
        EXPECT_EQ(Settings::Sound, !c.sound) << c.what;
        EXPECT_EQ(Settings::Music, c.sound) << c.what;
        EXPECT_EQ(SoundHost::SoundEnabled, !c.sound) << c.what;
        EXPECT_EQ(SoundHost::MusicEnabled, c.sound) << c.what;
        EXPECT_EQ(sound.active.empty(), c.sound) << c.what << ": sound off stops what plays";
        EXPECT_EQ(toggle->NormalTexture, pause.FindControl(c.offPicture)->Texture) << c.what;
        EXPECT_EQ(SceneManager::PendingScene, nullptr) << c.what << ": the pause stays";

        // Shown again, the switch keeps its picture.
        EXPECT_TRUE(pause.OnBack());
        Settle();
        OpenPause();
        // The button is fetched again because it belongs to the new opening; the old pointer must
        // not be used once the dialog has closed.
        toggle = c.sound ? pause.SoundButton : pause.MusicButton;
        EXPECT_EQ(toggle->NormalTexture, pause.FindControl(c.offPicture)->Texture) << c.what;

        // Stands in for a restart: the values in memory are replaced by the defaults, and then the
        // file written by the click has to bring the choice back.
        Settings::SetDefaults();
        Settings::Load();
        EXPECT_EQ(Settings::Sound, !c.sound) << c.what << " after a restart";
        EXPECT_EQ(Settings::Music, c.sound) << c.what << " after a restart";
        EXPECT_TRUE(pause.OnBack());
        Settle();
    }
}

TEST_F(PauseGameSceneTest, LeavingEndsTheLevelAtTheClickAndBooksItAtTheSwitch)
{
    enum class Next
    {
        MapLoader,
        BoosterChoice,
        LevelLoader,
    };
    struct Case
    {
        const char* what;
        bool map;
        int32_t mode;
        bool moved;
        int32_t reason;
        Next next;
        int32_t tries;
        int32_t lives;
    };
    // The end reason is 2 for the map and 3 for a replay. Only a level with a move in it costs
    // something: one try is booked and the lives go from 3 to 2. A replay normally leads to the
    // booster choice, while an alchemy level goes straight to the level loader.
    const Case cases[] = {
        {"map after a move", true, LevelMode::Score, true, 2, Next::MapLoader, 1, 2},
        {"map before any move", true, LevelMode::Score, false, 2, Next::MapLoader, 0, 3},
        {"replay after a move", false, LevelMode::Score, true, 3, Next::BoosterChoice, 1, 2},
        {"replay of an alchemy level", false, LevelMode::Alchemy, false, 3, Next::LevelLoader, 0,
         3},
    };
    for (const Case& c : cases)
    {
        // Both scene pointers are cleared by hand, so every case starts the level afresh and not
        // from the scene that the previous case ended in.
        SceneManager::CurrentScene = SceneManager::PendingScene = nullptr;
        Reset(TheGameScene());
        // The packs are loaded again because they keep the tries: the one booked in the first case
        // would otherwise be added to the next.
        LevelPacks::Clear();
        LevelPacks::Load("levelpacks.desc");
        LevelPacks::ReadProgress(Engine::DescNode(std::string()));
        Settings::Money[Settings::LivesPurse] = 3;
        TheLevelDesc = LevelDesc();
        TheLevelDesc.Mode = c.mode;
        TheLevelDesc.SetFullMoves(10);
        TheField = &field;
        levelsCompleted = 0;
        analytics.calls.clear();
        SceneManager::SwitchTo(&TheGameScene());
        if (c.moved)
        {
            // The flag is up for this single call only, so the level gets its move here and none
            // while the pause is being opened.
            field.countMove = true;
            TheGameScene().UpdateHud();
            field.countMove = false;
        }
        PauseGameScene& pause = OpenPause();
        // Emptied after the pause has opened, so that only a write made by leaving can satisfy the
        // check further down.
        Put("user/settings.txt", "");

        Click(c.map ? pause.MapButton : pause.ReplayButton);
        // Read before any frame has run, which shows that the click itself ends the level.
        EXPECT_EQ(TheLevelDesc.StatRecord.LevelEndReason, c.reason) << c.what;
        EXPECT_THAT(analytics.calls, Contains(HasSubstr("LevelFailed"))) << c.what;
        EXPECT_EQ(levelsCompleted, 0) << c.what << ": booked only at the switch";
        // The two scenes have different types, so both pointers are cast to the common base to fit
        // in one conditional expression.
        BaseScene* expected = c.next == Next::BoosterChoice
                                  ? static_cast<BaseScene*>(&TheSelectBoosterScene())
                                  : static_cast<BaseScene*>(&TheLoadingScene());
        EXPECT_EQ(SceneManager::PendingScene, expected) << c.what;
        // Map and level loading share one loading scene, so the pending scene alone cannot tell
        // them apart; the type of its loader does.
        const BaseLoader* loader = TheLoadingScene().Loader.get();
        if (c.next == Next::MapLoader)
        {
            EXPECT_NE(dynamic_cast<const MapLoader*>(loader), nullptr) << c.what;
        }
        if (c.next == Next::LevelLoader)
        {
            EXPECT_NE(dynamic_cast<const LevelLoader*>(loader), nullptr) << c.what;
        }

        UntilPauseLeft();
        // Exactly one signal: the level was not booked at the click, and leaving must not book it
        // twice.
        EXPECT_EQ(levelsCompleted, 1) << c.what << ": the game scene left and booked the level";
        EXPECT_TRUE(SettingsSaved()) << c.what;
        EXPECT_EQ(TheGameScene().PauseButton, nullptr) << c.what;
        EXPECT_EQ(pause.Parent, nullptr) << c.what;
        const LevelPack* pack = LevelPacks::FindByLevelId(1);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->GetTries({1, 0}), c.tries) << c.what;
        EXPECT_EQ(Settings::Money[Settings::LivesPurse], c.lives) << c.what;
        // Level 2 opens only by winning level 1, so a level that was merely left must not unlock
        // it.
        EXPECT_FALSE(pack->IsOpen({2, 0})) << c.what << ": left, not won";
    }
}

} // namespace
