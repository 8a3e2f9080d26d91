// The settings dialog over the map: the full-screen check box, the version line, what closes the
// dialog, the full-screen change that rebuilds the skeleton cache and reloads the map, and the
// actions its handler keeps for buttons it does not create.

#include "game/dialogs/DialogTestSupport.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Effects/FXBase.h"
#include "Engine/Effects/FXManager.h"
#include "Engine/Fonts/Font.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "game/board/BaseField.h"
#include "game/dialogs/CreditsScene.h"
#include "game/dialogs/SettingsScene.h"
#include "game/play/GameFXHost.h"
#include "game/play/PlayBoardListener.h"
#include "game/profile/GameNotifications.h"
#include "game/profile/Player.h"
#include "game/profile/Players.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/ResourceBar.h"
#include "game/scenes/StateButton.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MapLoader.h"
#include "game/values/CellSize.h"
#include "support/Fixtures.h"
#include "support/RecordingRenderer.h"

#include <gmock/gmock.h>

#include <set>

namespace
{

using DialogTesting::DialogTest;
using DialogTesting::FixtureDialog;
using DialogTesting::MapStandIn;
using Engine::AnimationCache;

// An effect that says when it is deleted.
class WatchedEffect : public Engine::FXBase
{
public:
    // The flag belongs to the caller and is written by the destructor, so it has to outlive the
    // effect.
    explicit WatchedEffect(bool& gone) : gone_(gone) {}
    ~WatchedEffect() override { gone_ = true; }

private:
    bool& gone_;
};

// Adds nothing to BaseField; it is there so that TheField holds something the full-screen switch
// has to delete.
class PlainField : public BaseField
{
};

class SettingsSceneTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        Engine::TextureManager::StaticInit();
        // An id other than zero makes the picture count as resident, so no file has to be loaded
        // for it.
        Engine::TextureManager::GetOrCreate("fixture_page.png")->glId = 7;
        Put("data/fixture.atlas", DialogTesting::kFixtureAtlas);
        for (const char* name : {"loading", "scene_other"})
        {
            // Both animations use the same fixture skeleton and differ only in name, which is all
            // the cache check needs.
            Put(std::string("data/") + name + ".json", DialogTesting::kFixtureSkeleton);
        }
        PutScrambledData("common.ani", "Animations={ loading, scene_other }\n"
                                       "Atlases={ fixture, fixture }\n");
        savedCell_ = CellSize;
        // With a cell of 100, positions given in cells turn into round pixel figures in the checks
        // below.
        CellSize = 100.0f;
    }
    // Users go before what they use: scenes, effects, the field and the mounts are let go first,
    // then the skeleton instances, then the atlases, fonts and textures. Emptying the cache
    // earlier would leave them pointing at freed instances.
    void TearDown() override
    {
        CellSize = savedCell_;
        Reset(map);
        Reset(TheLoadingScene());
        Reset(TheCreditsScene());
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Engine::FXManager::DeleteAll(TheFXHost.Delayed);
        DeleteTheField();
        // Plain pointers to instances the cache owns; they are cleared because the cache is
        // emptied just below.
        ResourceBar::DiamondsMount = ResourceBar::LivesMount = nullptr;
        GameAnimations::Clear();
        AnimationCache::DeleteAll();
        AnimationCache::DeleteAtlases();
        Engine::FontManager::DeleteAll();
        Engine::TextureManager::StaticInit();
        DialogTest::TearDown();
    }

    // The map current, the settings opened over it and shown.
    SettingsScene& OpenOverMap()
    {
        SettingsScene& settings = Use(TheSettingsScene());
        // Tests call this several times in a loop, so whatever scene the last pass left current or
        // pending is forgotten first.
        SceneManager::CurrentScene = SceneManager::PendingScene = nullptr;
        Reset(map);
        SceneManager::SwitchTo(&map);
        EXPECT_TRUE(SceneManager::OpenDialog(&settings, &map));
        EXPECT_EQ(Settle(), &settings);
        return settings;
    }

    // A button of the settings' own, from an added control.
    template <typename Make> auto AddButton(SettingsScene& settings, Make make)
    {
        // Inside the frame, clear of the other controls.
        settings.Controls.push_back(FixtureDialog::Control("extra", {105, 600, 145, 640}));
        // The button is made under the name of the control just added, so it takes that control's
        // place on the screen. Each button added this way gets the same rectangle.
        return make("extra");
    }

    // Declared before the map because members are initialised in this order and the map is given
    // the log when it is made.
    std::vector<std::string> log;
    MapStandIn map{"map", log};

private:
    float savedCell_ = 0.0f;
};

TEST_F(SettingsSceneTest, TheCheckBoxShowsTheFullScreenSettingOnEveryOpeningAndPass)
{
    // On, off and on again, so a box that kept its state from an earlier opening would be caught
    // in either direction.
    for (const bool fullScreen : {true, false, true})
    {
        Settings::FullScreen = fullScreen;
        SettingsScene& settings = OpenOverMap();
        ASSERT_NE(settings.FullScreenButton, nullptr);
        EXPECT_EQ(settings.FullScreenButton->IsOn(), fullScreen);
        // The setting is changed without the button, while the dialog is open. One frame later the
        // box must show the new value.
        Settings::FullScreen = !fullScreen;
        Frame();
        EXPECT_EQ(settings.FullScreenButton->IsOn(), !fullScreen) << "set on every layout pass";
        EXPECT_TRUE(settings.OnBack());
        EXPECT_EQ(Settle(), &map);
    }
}

TEST_F(SettingsSceneTest, TheVersionLineShowsOnlyWhileTheDialogIsActive)
{
    Engine::TextureManager::GetOrCreate("fixture_0.png")->glId = 5;
    for (int i = 0; i < 2; ++i)
    {
        Engine::FontManager::Fonts.push_back(std::make_unique<Engine::Font>());
        Engine::FontManager::Fonts.back()->Load(Engine::Testing::ReadFixture("fonts/fixture.fnt"));
    }
    Engine::FontManager::Loaded = true;
    // The fixture font has these glyphs only; the header finds none of its own.
    Engine::StringTable::Set("credits_version", u"Va");
    Engine::StringTable::Set("settings_header", u"");
    Engine::StringTable::Set("settings_fullscreen", u"");
    Engine::Testing::RendererScope scope;
    // The graphics layer starts again with the recording renderer: the screen as before.
    Engine::Graphics::ScreenWidth = 1024.0f;
    Engine::Graphics::ScreenHeight = 768.0f;
    SettingsScene& settings = OpenOverMap();
    const auto textDrawnInCorner = [&]
    {
        // Emptied on each call, so text drawn in one state is not counted for the next.
        scope.renderer.draws.clear();
        settings.Draw(nullptr);
        Engine::FontManager::ClearAllBatches();
        for (const auto& draw : scope.renderer.draws)
        {

            // With cells of 100 and a screen 768 high, the line starts at x = 0.1 * 100 = 10 and y
            // = 768 - 50 = 718, and a quarter of a cell below that is 743. One vertex inside this
            // strip is enough.
            for (const Engine::Vertex& v : draw.vertices)
            {
                // At (0.1, screen height - 0.5) cells, a quarter of a cell high.
                if (v.x >= 10.0f && v.x < 100.0f && v.y >= 718.0f && v.y <= 743.0f)
                {
                    return true;
                }
            }
        }
        return false;
    };

    const struct
    {
        int state;
        bool drawn;
    } cases[] = {{BaseScene::StateActivate, false},
                 {BaseScene::StateActive, true},
                 {BaseScene::StateDeactivate, false},
                 {BaseScene::StateInactive, false}};
    for (const auto& c : cases)
    {
        // The state is set directly, so each one can be drawn without waiting for the dialog to
        // open or close.
        settings.State = c.state;
        EXPECT_EQ(textDrawnInCorner(), c.drawn) << "state " << c.state;
    }
}

TEST_F(SettingsSceneTest, AReleaseOutsideTheFrameClosesAToggleInsideDoesNot)
{
    struct Case
    {
        const char* what;
        bool onSound;
        // Used only when onSound is false; otherwise the click goes to the centre of the sound
        // button.
        Engine::Point at;
        bool closes;
    };
    // The frame spans 99..669 x 121.5..646.5 on this screen.
    const Case cases[] = {
        {"the sound toggle", true, {}, false},
        {"nothing inside the frame", false, {400, 200}, false},
        {"outside the frame", false, {900, 700}, true},
        {"just outside the frame", false, {670, 400}, true},
    };
    for (const Case& c : cases)
    {
        Settings::Sound = true;
        SettingsScene& settings = OpenOverMap();
        // 670 lies one pixel beyond the right edge at 669 and level with the frame, so the edge
        // itself decides. The point 400, 200 is inside and hits nothing, and must not close the
        // dialog.
        Click(c.onSound ? SceneRects::Centre(settings.SoundButton->GetNormalRect()) : c.at);
        // The sound starts switched on in each case, so it ends switched off only where the toggle
        // was clicked.
        EXPECT_EQ(Settings::Sound, !c.onSound) << c.what;
        EXPECT_EQ(SceneManager::PendingScene, c.closes ? &map : nullptr) << c.what;
        SceneManager::PendingScene = nullptr;
    }
    SettingsScene& settings = OpenOverMap();
    Click(settings.CloseButton);
    EXPECT_EQ(SceneManager::PendingScene, &map) << "the close button";
}

// The full-screen switch releases the users of cached instances before the cache is emptied, and
// applies the window mode before the common skeletons are made again, so they are made at the new
// screen's scales (GL SettingsFullScreenGLTest). The map's figure is such a user: a figure that
// kept its skeleton was stopped in the freed cache when the map was shown again and left at once
// (MapSequenceStatesTest.TheFigureLetsItsSkeletonGoWhenTheMapLeaves). The exit releases in the
// same order (MainLoopSkeletonTest.TheExitLeavesNoHoldOnTheSkeletonsAndPicturesItFrees).
TEST_F(SettingsSceneTest, FullScreenLeavesMapAndDialogAndReloadsTheMapWithAFreshCache)
{
    Settings::FullScreen = true;
    Settings::Sound = false;
    Settings::Money[Settings::DiamondsPurse] = 12;
    // The setting starts as true, so the first click must turn it off and the second on again; the
    // rebuild is checked in both directions.
    for (const bool expected : {false, true})
    {
        GameAnimations::LoadAni("common.ani");
        // The field, the effect, the tutorial figure and the resource bar's mount are the things
        // that could still hold on to the old cache or the old board. Each is put in place here
        // and looked for after the click.
        ReplaceTheField<PlainField>(ThePlayBoardListener());
        bool effectGone = false;
        TheFXHost.Add(std::make_unique<WatchedEffect>(effectGone));
        GameAnimations::Registry["tutorial_tutorial"] = AnimationCache::Acquire("loading");
        // Starts from an empty settings file, so what is loaded back later was written by the
        // click.
        Put("user/settings.txt", "");
        log.clear();
        SettingsScene& settings = OpenOverMap();
        ResourceBar::DiamondsMount = AnimationCache::Acquire("scene_other");

        // The map's Leave frees every button, the clicked box with them.
        Click(settings.FullScreenButton);

        EXPECT_EQ(Settings::FullScreen, expected);
        // The values in memory are replaced by the defaults before loading, so the checks that
        // follow read what was saved and not what was still in memory.
        Settings::SetDefaults();
        Settings::Load();
        EXPECT_EQ(Settings::FullScreen, expected) << "saved";
        EXPECT_FALSE(Settings::Sound) << "the other switches stay";
        EXPECT_EQ(Settings::Money[Settings::DiamondsPurse], 12);
        EXPECT_THAT(log, ::testing::Contains("map leave"));
        EXPECT_EQ(settings.Parent, nullptr);
        EXPECT_EQ(settings.State, BaseScene::StateInactive);
        EXPECT_EQ(settings.FullScreenButton, nullptr);
        // No frame or Settle runs between the click and this check, so the loading scene must have
        // been entered within the click itself.
        EXPECT_EQ(SceneManager::CurrentScene, &TheLoadingScene()) << "entered directly";
        EXPECT_EQ(SceneManager::PendingScene, nullptr);
        EXPECT_EQ(TheLoadingScene().State, BaseScene::StateActivate);
        const auto* loader = dynamic_cast<const MapLoader*>(TheLoadingScene().Loader.get());
        ASSERT_NE(loader, nullptr);
        // The map loader is ready but has not taken a step yet.
        EXPECT_EQ(loader->StepIndex, 0);
        EXPECT_EQ(ResourceBar::DiamondsMount, nullptr);
        EXPECT_EQ(ResourceBar::LivesMount, nullptr);
        // Nothing keeps an instance of the emptied cache.
        EXPECT_EQ(TheField, nullptr);
        EXPECT_TRUE(effectGone);
        EXPECT_EQ(GameAnimations::FindTutorialCharacter(), nullptr);
        std::set<std::string> names;
        // Collects the names in the cache after the switch, to show that it was filled again and
        // not just emptied.
        for (const auto& instance : AnimationCache::Instances)
        {
            names.insert(instance->name);
        }
        EXPECT_TRUE(names.contains("loading")) << "the common list is loaded again";
        // The list calls this skeleton scene_other, while its instance in the cache carries the
        // name with _h added.
        EXPECT_TRUE(names.contains("scene_other_h"));
        SceneManager::CurrentScene = nullptr;
    }
}

// After the new window mode the fixed pictures are looked up again: the ones held before
// belong to the textures of the old mode.
TEST_F(SettingsSceneTest, TheFullScreenChangeLooksTheFixedPicturesUpAgain)
{
    // Both textures are made before the click, so the pointers that the lookup has to find are
    // known.
    Engine::Texture* locked = Engine::TextureManager::GetOrCreate("tilelocked.png");
    Engine::Texture* back = Engine::TextureManager::GetOrCreate("back0.jpg");
    // Emptied first, so that only the lookup made by the full-screen change can fill these again.
    GameTextures::TileLockedTexture = nullptr;
    GameTextures::BackgroundTextures.clear();
    SettingsScene& settings = OpenOverMap();
    Click(settings.FullScreenButton);
    EXPECT_EQ(GameTextures::TileLockedTexture, locked);
    EXPECT_EQ(GameTextures::BackgroundTextures, std::vector<Engine::Texture*>{back});
    // These are plain pointers to textures held elsewhere, so they are cleared before TearDown
    // starts the texture manager again.
    GameTextures::TileLockedTexture = nullptr;
    GameTextures::BackgroundTextures.clear();
    SceneManager::CurrentScene = nullptr;
}

TEST_F(SettingsSceneTest, TheSupportMessageCarriesThePlayersSupportId)
{
    Engine::StringTable::Set("mailto_subject", u"Help");
    Engine::StringTable::Set("mailto_body", u"Tell us");
    struct Case
    {
        const char* what;
        bool user;
        const char* id;
        const char* supportId;
    };
    const Case cases[] = {
        {"the user's id", true, "OfflinePlayerId", "win_OfflinePlayerId_1.0_1"},
        {"a user without an id", true, "", "win_0_1.0_1"},
        {"no user", false, "", "win_0_1.0_1"},
    };
    for (const Case& c : cases)
    {
        // Takes away the user of the case before, which the last case relies on to have none.
        Players::Clear();
        if (c.user)
        {
            auto user = std::make_unique<Player>();
            user->Id = c.id;
            Players::User = Players::Register(std::move(user), true);
        }
        // A missing user and a user with an empty id both give 0 in the middle, so the id keeps
        // its three parts.
        EXPECT_EQ(SettingsScene::SupportId(), c.supportId) << c.what;
        std::u16string subject;
        std::u16string body;
        SettingsScene::ComposeSupportMessage(subject, body);
        EXPECT_EQ(subject, u"Help") << c.what;
        // The body text is followed by two blank lines, a dashed line and the support id, so the
        // player can write above it.
        EXPECT_EQ(body, u"Tell us\n\n\n-----\nSupport Id: " + Engine::Utf8ToWide(c.supportId))
            << c.what;
    }
    Players::Clear();
}

TEST_F(SettingsSceneTest, TheHandlerServesThePushCreditsAndSupportButtons)
{
    SettingsScene& settings = OpenOverMap();
    EXPECT_EQ(settings.PushButton, nullptr) << "not created here";
    EXPECT_EQ(settings.CreditsButton, nullptr);
    EXPECT_EQ(settings.SupportButton, nullptr);

    Settings::PushNotifications = false;
    // Made by the dialog's own method and stored in its own member, so the click takes the same
    // path as for a button the dialog created itself.
    settings.PushButton =
        AddButton(settings, [&](const char* name)
                  { return settings.CreateStateButton(ControlId::Push, name, name, "", {}); });
    Click(settings.PushButton);
    EXPECT_TRUE(Settings::PushNotifications);
    // The switch has to reach the running notifications as well as the setting, and the change is
    // saved at once.
    EXPECT_TRUE(TheGameNotifications().Enabled);
    EXPECT_TRUE(SettingsSaved());
    EXPECT_EQ(SceneManager::PendingScene, nullptr);
    // The next added button lies on the same rectangle, so this one is hidden to keep it from
    // taking the click.
    settings.PushButton->Visible = false;

    settings.SupportButton =
        AddButton(settings, [&](const char* name)
                  { return settings.CreateButton(ControlId::Support, name, name, "", {}); });
    Click(settings.SupportButton);
    EXPECT_EQ(SceneManager::PendingScene, nullptr) << "composed and sent nowhere";
    settings.SupportButton->Visible = false;

    settings.CreditsButton =
        AddButton(settings, [&](const char* name)
                  { return settings.CreateButton(ControlId::CreditsControl, name, name, "", {}); });
    Click(settings.CreditsButton);
    EXPECT_EQ(SceneManager::PendingScene, &TheCreditsScene());
    EXPECT_EQ(TheCreditsScene().Parent, &map) << "the credits take the settings' place";
    EXPECT_EQ(Settle(), &TheCreditsScene());
    // The settings have been left and not kept under the credits, so back from the credits leads
    // to the map.
    EXPECT_EQ(settings.Parent, nullptr);
    EXPECT_TRUE(TheCreditsScene().OnBack());
    EXPECT_EQ(Settle(), &map);
}

} // namespace
