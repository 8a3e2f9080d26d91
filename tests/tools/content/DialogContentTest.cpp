// The shipped dialogs against the data the build makes: the builder's check of every name a
// dialog looks up, with a damaged copy of the data for each kind it must catch; every control a
// dialog reads coming from its skeleton's slot, placed as its static rect lies in the frame, on
// four screen shapes; and the full-screen change, twice, before a level is loaded and played,
// all in one process (run under the sanitizers by ./check).

#include "BuiltDataTestSupport.h"
#include "DataCheck.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Effects/FXManager.h"
#include "Engine/Files/TextCodec.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/dialogs/DialogNames.h"
#include "game/dialogs/SelectBoosterNames.h"
#include "game/dialogs/SelectBoosterScene.h"
#include "game/dialogs/SettingsScene.h"
#include "game/map/LevelEndNames.h"
#include "game/map/LevelPacks.h"
#include "game/play/GameFXHost.h"
#include "game/play/GameScene.h"
#include "game/profile/Settings.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRects.h"
#include "game/scenes/SceneRequests.h"
#include "game/scenes/StateButton.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MainLoop.h"
#include "game/shell/MapLoader.h"
#include "game/values/CellSize.h"
#include "game/values/GameplaySettings.h"
#include "support/FileSystemTest.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace Content
{
namespace
{

namespace fs = std::filesystem;
using Engine::AnimationCache;
using Engine::Graphics;
using Testing::Damage;
using Testing::kScreens;
using Testing::RemoveLine;
using Testing::Screen;
using Testing::Where;

class DialogContentTest : public Testing::SceneDataTest
{
protected:
    static void OnScreen(const Screen& screen)
    {
        Graphics::ScreenWidth = screen.width;
        Graphics::ScreenHeight = screen.height;
        ComputeCellSize();
    }
};

// The string table of the data folder without one line.
void RemoveText(const fs::path& table, const std::u16string& line)
{
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(table, bytes));
    std::u16string text;
    ASSERT_TRUE(Engine::DecodeWideText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                       text, false));
    const size_t at = text.find(line);
    ASSERT_NE(at, std::u16string::npos);
    text.erase(at, line.size());
    std::string out = "\xFF\xFE";
    for (const char16_t unit : text)
    {
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>(unit >> 8));
    }
    ASSERT_TRUE(WriteFileBytes(table, out));
}

TEST_F(DialogContentTest, TheBuilderCatchesEveryMissingNameADialogLooksUp)
{
    std::string error;
    ASSERT_TRUE(DataCheck::Run(Root / "data", error)) << error;

    const Damage damages[] = {
        {"a control the pause places",
         [](const fs::path& d)
         { RemoveLine(d / "layouts/pause.desc", "Name=rect_button_resume\n", true); },
         "rect_button_resume of pause.desc"},
        {"the picture of a pause button",
         [](const fs::path& d) { fs::remove(d / "textures/button_replay.png"); },
         "button_replay.png"},
        {"a shared control of the dialogs",
         [](const fs::path& d)
         { RemoveLine(d / "layouts/common2.desc", "Name=cmn_checkbox_on\n", true); },
         "cmn_checkbox_on"},
        {"the settings' skeleton in the start-up list",
         [](const fs::path& d) { RemoveLine(d / "common.ani", "scene_settings, ", true); },
         "scene_settings"},
        {"a state animation of the quit question",
         [](const fs::path& d)
         {
             std::string json;
             ASSERT_TRUE(ReadFileBytes(d / "animations/scene_quitgame.json", json));
             const size_t at = json.find("\"deactivate\"");
             ASSERT_NE(at, std::string::npos);
             json.replace(at, 12, "\"other_name\"");
             ASSERT_TRUE(WriteFileBytes(d / "animations/scene_quitgame.json", json));
         },
         "deactivate of scene_quitgame"},
        {"a text of the quit question",
         [](const fs::path& d) { RemoveText(d / "strings.txt", u"quitgame_no=No"); },
         "quitgame_no"},
        {"the colours of the settings",
         [](const fs::path& d) { fs::remove(d / "layouts/settings.colors"); }, "settings.colors"},
        {"the row template of the alchemy log",
         [](const fs::path& d)
         { RemoveLine(d / "layouts/alchemylog.desc", "Name=rect_row\n", true); },
         "rect_row of alchemylog.desc"},
        {"the alchemy log's scroll thumb",
         [](const fs::path& d) { fs::remove(d / "textures/sc_scroll.png"); }, "sc_scroll.png"},
        {"the alchemy log's skeleton in the level's list",
         [](const fs::path& d) { RemoveLine(d / "game_scenes.ani", ", scene_alchemylog", true); },
         "scene_alchemylog"},
        {"the daily bonus claim's animation",
         [](const fs::path& d)
         {
             std::string json;
             ASSERT_TRUE(ReadFileBytes(d / "animations/scene_dailybonus.json", json));
             const size_t at = json.find("\"obtaining_item\"");
             ASSERT_NE(at, std::string::npos);
             json.replace(at, 16, "\"other_name_xx\"");
             ASSERT_TRUE(WriteFileBytes(d / "animations/scene_dailybonus.json", json));
         },
         "obtaining_item of scene_dailybonus"},
        {"the sound of the claim",
         [](const fs::path& d) { fs::remove(d / "sounds/scene_dailybonus_obtaining_item.ogg"); },
         "scene_dailybonus_obtaining_item.ogg"},
        {"a reward picture of the daily bonus",
         [](const fs::path& d) { fs::remove(d / "textures/daily_bonus4.png"); },
         "daily_bonus4.png"},
        {"a day's place in the daily bonus layout",
         [](const fs::path& d)
         { RemoveLine(d / "layouts/dailybonus.desc", "Name=rect_bonus7_big\n", true); },
         "rect_bonus7_big"},
        {"the credits list", [](const fs::path& d) { fs::remove(d / "credits.txt"); },
         "credits.txt"},
        {"the large dialog panel",
         [](const fs::path& d) { fs::remove(d / "textures/cmn_mount.png"); }, "cmn_mount.png"},
        {"the offer's wheel place",
         [](const fs::path& d)
         { RemoveLine(d / "layouts/continue.desc", "Name=rect_button_wheel\n", true); },
         "rect_button_wheel of continue.desc"},
        {"a reward picture of the wheel",
         [](const fs::path& d) { fs::remove(d / "textures/wheel_reward3.png"); },
         "wheel_reward3.png"},
        {"the wheel's slow stop",
         [](const fs::path& d)
         {
             std::string json;
             ASSERT_TRUE(ReadFileBytes(d / "animations/scene_wheel.json", json));
             const size_t at = json.find("\"rotate_end\"");
             ASSERT_NE(at, std::string::npos);
             json.replace(at, 12, "\"rotate_xxx\"");
             ASSERT_TRUE(WriteFileBytes(d / "animations/scene_wheel.json", json));
         },
         "rotate_end of scene_wheel"},
        {"the light behind the offer's booster",
         [](const fs::path& d) { fs::remove(d / "textures/magic_light_crop.png"); },
         "magic_light_crop.png"},
        {"a text of the wheel",
         [](const fs::path& d) { RemoveText(d / "strings.txt", u"wheel_togame=Play on"); },
         "wheel_togame"},
        {"a pile of diamonds in the shop",
         [](const fs::path& d) { fs::remove(d / "textures/diamonds3.png"); }, "diamonds3.png"},
        {"a ring behind the lives",
         [](const fs::path& d) { fs::remove(d / "textures/circle_white5.png"); },
         "circle_white5.png"},
        {"a booster's name",
         [](const fs::path& d)
         { RemoveText(d / "boosters.txt", u"ingame_action_swap_chips_name=Swap"); },
         "ingame_action_swap_chips_name"},
        {"the picture control of a shipped offer",
         [](const fs::path& d)
         { RemoveLine(d / "layouts/specialoffer.desc", "Name=image_offersp\n", true); },
         "image_offersp"},
        {"the name of a shipped offer",
         [](const fs::path& d)
         { RemoveText(d / "strings.txt", u"offer_offer_comeback_name=Welcome Back"); },
         "offer_offer_comeback_name"},
        {"the picture of an offer added to the offers",
         [](const fs::path& d)
         {
             std::string text;
             ASSERT_TRUE(ReadFileBytes(d / "offers.desc", text));
             text = ContentBuilder::ScrambleNarrow(text) + "<Offer>\n{\n   Name=offer_winter\n}\n";
             ASSERT_TRUE(WriteFileBytes(d / "offers.desc", ContentBuilder::ScrambleNarrow(text)));
         },
         "image_offer_winter"},
    };
    Testing::ExpectEachDamageCaught(Root / "data", Root / "damaged", DataCheck::Run, damages);
}

// A dialog's skeleton is made from its row of the names list alone: each control the row reads
// through the skeleton has a slot, and every slot boxed as a control of its layouts (on the frame
// and the panel, the level end's stars on bones of their own) is one the row reads through it.
TEST(DialogSkeletonSlots, EachSlotIsAControlItsDialogReadsThroughIt)
{
    std::map<std::string, std::set<std::string>> read;
    for (const DialogNameList& dialog : DialogNames::Dialogs)
    {
        for (const DialogControl& control : dialog.controls)
        {
            if (control.throughSkeleton)
            {
                read[dialog.skeleton].insert(control.name);
            }
        }
    }
    ASSERT_FALSE(read.empty());
    for (const auto& [skeleton, controls] : read)
    {
        std::ifstream in(Testing::BuiltData::Path() / "animations" / (skeleton + ".json"));
        Json::Value json;
        in >> json;
        ASSERT_TRUE(json.isMember("slots")) << skeleton;
        std::set<std::string> slots;
        for (const Json::Value& slot : json["slots"])
        {
            slots.insert(slot["name"].asString());
            const std::string bone = slot["bone"].asString();
            const bool boxed = bone == "frame" || bone == "panel" ||
                               (skeleton == LevelEndNames::Skeleton && bone.starts_with("star"));
            EXPECT_TRUE(!boxed || controls.contains(slot["name"].asString()))
                << skeleton << ": " << slot["name"].asString() << " is read through no slot";
        }
        for (const std::string& control : controls)
        {
            EXPECT_TRUE(slots.contains(control)) << skeleton << ": no slot " << control;
        }
    }
}

// The rect the slot must have for its control: the static rect as it lies in the static frame,
// carried over to the frame's slot.
Engine::Rect CarriedOver(const Engine::Rect& control, const Engine::Rect& frame,
                         const Engine::Rect& frameSlot)
{
    const float kx = (frameSlot.x1 - frameSlot.x0) / (frame.x1 - frame.x0);
    const float ky = (frameSlot.y1 - frameSlot.y0) / (frame.y1 - frame.y0);
    return {
        frameSlot.x0 + (control.x0 - frame.x0) * kx, frameSlot.y0 + (control.y0 - frame.y0) * ky,
        frameSlot.x0 + (control.x1 - frame.x0) * kx, frameSlot.y0 + (control.y1 - frame.y0) * ky};
}

// The dialog laid out on the screen, its skeleton loaded at the screen's scales: every control it
// reads through the skeleton comes from its slot in each state animation.
void ExpectEachControlFromItsSlot(const DialogNameList& dialog, const Screen& screen)
{
    // The settled states keep the controls where the layout has them; the closing ones shrink
    // the panel, so there every control only keeps a rect.
    const struct
    {
        const char* name;
        bool settled;
    } states[] = {{"activate", true}, {"active", true}, {"deactivate", false}, {"inactive", false}};
    BaseScene* scene = &dialog.scene();
    const std::string where = Where(screen) + dialog.skeleton + " ";
    scene->Controls.clear();
    scene->Layout(true);
    const GUIControl* frame = scene->FindControl(DialogNames::SceneBorder);
    ASSERT_NE(frame, nullptr) << where;

    for (const auto& state : states)
    {
        scene->ReleaseLayoutAnimation();
        scene->PlayLayoutAnimation({state.name, 0.0f, false});
        Engine::SpineAnimation* layout = scene->LayoutAnimation;
        ASSERT_NE(layout, nullptr) << where << state.name;
        ASSERT_TRUE(layout->playing) << where << state.name;
        // The scene's own handler would move it on to its next state.
        layout->completionCallback = nullptr;
        layout->Advance(5.0f);
        const Engine::Rect frameSlot = scene->GetControlRect(DialogNames::SceneBorder);
        // The frame fits the screen on one side and stays inside it on the other.
        const float w = frameSlot.x1 - frameSlot.x0;
        const float h = frameSlot.y1 - frameSlot.y0;
        EXPECT_TRUE(std::fabs(w - screen.width) < 1.0f || std::fabs(h - screen.height) < 1.0f)
            << where << state.name;
        EXPECT_LE(w, screen.width + 1.0f) << where;
        EXPECT_LE(h, screen.height + 1.0f) << where;
        for (const DialogControl& control : dialog.controls)
        {
            if (!control.throughSkeleton)
            {
                continue;
            }
            const std::string what = where + state.name + " " + control.name;
            const GUIControl* own = scene->FindControl(control.name);
            ASSERT_NE(own, nullptr) << what;
            const Engine::Rect slot = scene->GetControlRect(control.name);
            EXPECT_GT(slot.x1 - slot.x0, 1.0f) << what;
            EXPECT_GT(slot.y1 - slot.y0, 1.0f) << what;
            EXPECT_GE(slot.x0, -1.0f) << what << ": on the screen";
            EXPECT_LE(slot.x1, screen.width + 1.0f) << what << ": on the screen";
            EXPECT_GE(slot.y0, -1.0f) << what << ": on the screen";
            EXPECT_LE(slot.y1, screen.height + 1.0f) << what << ": on the screen";
            if (!state.settled)
            {
                continue;
            }
            const Engine::Rect expected = CarriedOver(own->Rect, frame->Rect, frameSlot);
            EXPECT_NEAR(slot.x0, expected.x0, 1.5f) << what;
            EXPECT_NEAR(slot.y0, expected.y0, 1.5f) << what;
            EXPECT_NEAR(slot.x1, expected.x1, 1.5f) << what;
            EXPECT_NEAR(slot.y1, expected.y1, 1.5f) << what;
        }
    }
    scene->ReleaseLayoutAnimation();
    scene->Controls.clear();
}

TEST_F(DialogContentTest, EveryControlADialogReadsComesFromItsSlotOnFourScreens)
{
    std::set<std::string> lists;
    for (const DialogNameList& dialog : DialogNames::Dialogs)
    {
        ASSERT_EQ(dialog.scene().LayoutName, dialog.skeleton);
        lists.insert(dialog.animationList);
    }
    // Each animation list is loaded once per screen, for all of its dialogs.
    for (const Screen& screen : kScreens)
    {
        for (const std::string& list : lists)
        {
            for (const DialogNameList& dialog : DialogNames::Dialogs)
            {
                dialog.scene().ReleaseLayoutAnimation();
            }
            AnimationCache::DeleteAll();
            AnimationCache::DeleteAtlases();
            OnScreen(screen);
            GameAnimations::LoadAni(list);
            for (const DialogNameList& dialog : DialogNames::Dialogs)
            {
                if (dialog.animationList == list)
                {
                    ExpectEachControlFromItsSlot(dialog, screen);
                }
            }
        }
    }
}

// The booster selection's answer to a click on its video button while no start booster is
// unlocked: the layout animation "video_lock_click". The button the player clicked, and its
// label, shake their head and grey for a moment; nothing else moves, and at its end the button is
// back where the layout has it, in its own colours. (A shake of the whole panel by a hundredth of
// the screen went unseen: the button looked dead.)
TEST_F(DialogContentTest, TheLockClickShakesTheVideoButtonAndPutsItBack)
{
    namespace N = SelectBoosterNames;
    for (const Screen& screen : kScreens)
    {
        const std::string where = Where(screen);
        AnimationCache::DeleteAll();
        AnimationCache::DeleteAtlases();
        OnScreen(screen);
        GameAnimations::LoadAni(N::AnimationList);
        SelectBoosterScene& scene = TheSelectBoosterScene();
        scene.Controls.clear();
        scene.Layout(true);
        scene.PlayLayoutAnimation({"active", 0.0f, true});
        ASSERT_NE(scene.LayoutAnimation, nullptr) << where;
        const auto rest = [&](const char* name) { return scene.GetControlRect(name); };
        const Engine::Rect video = rest(N::Video);
        const Engine::Rect label = rest(N::VideoText);
        const Engine::Rect play = rest(N::Play);

        scene.PlayLayoutAnimation({N::VideoLockClick, 0.0f, false});
        Engine::SpineAnimation* layout = scene.LayoutAnimation;
        ASSERT_NE(layout, nullptr) << where;
        layout->completionCallback = nullptr;
        layout->Advance(0.07f);
        const float width = video.x1 - video.x0;
        const Engine::Rect shaken = rest(N::Video);
        EXPECT_GT(std::fabs(shaken.x0 - video.x0), width * 0.1f) << where << "the button shakes";
        EXPECT_NEAR(rest(N::VideoText).x0 - label.x0, shaken.x0 - video.x0, 1.0f)
            << where << "its label goes with it";
        EXPECT_NEAR(rest(N::Play).x0, play.x0, 0.5f) << where << "the play button stays";
        Engine::Color colour;
        layout->GetSlotColor(colour, N::Video);
        EXPECT_LT(colour.r, 0.8f) << where << "the button greys";

        layout->Advance(1.0f);
        const Engine::Rect back = rest(N::Video);
        EXPECT_NEAR(back.x0, video.x0, 0.5f) << where;
        EXPECT_NEAR(back.y0, video.y0, 0.5f) << where;
        layout->GetSlotColor(colour, N::Video);
        EXPECT_FLOAT_EQ(colour.r, 1.0f) << where;
        scene.ReleaseLayoutAnimation();
        scene.Controls.clear();
    }
}

// One frame of the main loop's update.
void Frame()
{
    SceneManager::ApplyPending();
    if (SceneManager::CurrentScene != nullptr)
    {
        SceneManager::CurrentScene->Update();
    }
    GUIButtonManager::Update();
    AnimationCache::UpdateAll();
    TheFXHost.Update();
}

// Frames until the scene is current (at most a level load's worth and a little more).
bool RunUntilCurrent(const BaseScene& scene)
{
    for (int frame = 0; frame < 60 && SceneManager::CurrentScene != &scene; ++frame)
    {
        Frame();
    }
    return SceneManager::CurrentScene == &scene;
}

TEST_F(DialogContentTest, FullScreenTwiceThenALevelLoadsAndPlays)
{
    OnScreen({1024, 768});
    GameplaySettings::SetDefaults();
    Settings::SetDefaults();
    LevelPacks::Load("levelpacks.desc");
    Engine::FrameDeltaMs = 16.0f;
    GameAnimations::LoadAni("common.ani");
    const auto playLevel = []
    {
        CurrentLevelId = {1, 0};
        SceneRequests::Current().PrepareLevel(CurrentLevelId);
        TheLoadingScene().SetLevelLoaderWithTextures();
        SceneManager::SwitchTo(&TheLoadingScene());
        ASSERT_TRUE(RunUntilCurrent(TheGameScene()));
        ASSERT_NE(ChainBoard(), nullptr);
        for (int frame = 0; frame < 200; ++frame)
        {
            Frame();
        }
    };
    playLevel();
    // Left for the map: the board stays until the next level load replaces it.
    TheGameScene().Leave(false);
    SceneManager::CurrentScene = nullptr;
    ASSERT_NE(TheField, nullptr);

    const bool first = Settings::FullScreen;
    for (int change = 0; change < 2; ++change)
    {
        SceneManager::CurrentScene = nullptr;
        SettingsScene& settings = TheSettingsScene();
        SceneManager::SwitchTo(&settings);
        Frame();
        ASSERT_EQ(SceneManager::CurrentScene, &settings);
        ASSERT_NE(settings.FullScreenButton, nullptr);
        const Engine::Point at = SceneRects::Centre(settings.FullScreenButton->GetNormalRect());
        settings.OnTouchDown(at.x, at.y);
        settings.OnTouchUp(at.x, at.y);

        EXPECT_EQ(Settings::FullScreen, change == 0 ? !first : first);
        EXPECT_EQ(TheField, nullptr);
        EXPECT_EQ(SceneManager::CurrentScene, &TheLoadingScene());
        EXPECT_NE(dynamic_cast<const MapLoader*>(TheLoadingScene().Loader.get()), nullptr);
        std::set<std::string> names;
        for (const auto& instance : AnimationCache::Instances)
        {
            names.insert(instance->name);
        }
        // The common list exists again before the loading scene's first step.
        for (const char* name : {"loading", "scene_resources_h", "scene_settings_h"})
        {
            EXPECT_TRUE(names.contains(name)) << name;
        }
        EXPECT_FALSE(names.contains("element1")) << "the level's skeletons went with the cache";
        // Left as once it has shown the map.
        TheLoadingScene().Leave(false);
        TheLoadingScene().State = BaseScene::StateInactive;
    }

    SceneManager::CurrentScene = nullptr;
    playLevel();
    EXPECT_GT(TheLevelDesc.FullMoves(), 0);
    TheGameScene().Leave(false);
    SceneManager::CurrentScene = nullptr;
    Engine::FXManager::DeleteAll(TheFXHost.Active);
    LevelPacks::Clear();
}

} // namespace
} // namespace Content
