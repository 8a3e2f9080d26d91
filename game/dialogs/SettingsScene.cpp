/*
 * Lays out, draws and serves the settings dialog from one scene object that lasts as long as the
 * program. LayOutButtons makes the switches and sets the full-screen box from Settings, Draw
 * paints the mount, labels and version line below the controls, and OnButton sends a click to the
 * matching action. The sound and music clicks go to shared toggles, while the push and full-screen
 * clicks change a flag in Settings and save it. Button pointers are null until a layout creates
 * them and again after ForgetButtons, so the code compares and tests them with that in mind.
 */
#include "game/dialogs/SettingsScene.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Fonts/Font.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Strings/StringTable.h"
#include "game/dialogs/CreditsScene.h"
#include "game/dialogs/DialogNames.h"
#include "game/profile/GameNotifications.h"
#include "game/profile/Player.h"
#include "game/profile/Players.h"
#include "game/profile/Settings.h"
#include "game/scenes/Button.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/MainLoopShared.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRequests.h"
#include "game/scenes/StateButton.h"
#include "game/values/CellSize.h"
#include "game/values/ControlId.h"
#include "game/values/SceneId.h"

// Runs once, on the first call of TheSettingsScene, so the layout names are pushed a single time
// however often the dialog opens.
SettingsScene::SettingsScene() : DialogScene(SceneId::Settings)
{
    DescNames.push_back("common2");
    DescNames.push_back("settings");
    LayoutName = "scene_settings";
}

SettingsScene& TheSettingsScene()
{
    static SettingsScene scene;
    return scene;
}

// With create true the buttons are made and given their pictures; the placing below runs on either
// kind of call, so a later layout moves the existing buttons instead of making new ones.
void SettingsScene::LayOutButtons(bool create)
{
    const Engine::Point none;
    if (create)
    {
        CloseButton =
            CreateButton(ControlId::Close, DialogNames::Close, DialogNames::CloseHl, "", none);
        SoundButton = CreateButton(ControlId::Sound, DialogNames::SoundToggle,
                                   DialogNames::SoundToggleHl, "", none);
        MusicButton = CreateButton(ControlId::Music, DialogNames::MusicToggle,
                                   DialogNames::MusicToggleHl, "", none);
        FullScreenButton = CreateStateButton(ControlId::Fullscreen, SettingsNames::PushOn,
                                             SettingsNames::PushOff, "", none);
        for (StateButton* box : {PushButton, FullScreenButton})
        {
            SetButtonTextures(box, DialogNames::CheckboxOff, DialogNames::CheckboxOn);
        }
        SetSoundButtonTextures(SoundButton);
        SetMusicButtonTextures(MusicButton);
    }
    PlaceButton(CloseButton, DialogNames::Close, DialogNames::CloseHl, none);
    PlaceButton(SoundButton, DialogNames::SoundToggle, DialogNames::SoundToggleHl, none);
    PlaceButton(MusicButton, DialogNames::MusicToggle, DialogNames::MusicToggleHl, none);
    PlaceButton(FullScreenButton, SettingsNames::PushOn, SettingsNames::PushOff, none);
    if (FullScreenButton != nullptr)
    {
        // Set from the saved flag on each layout, so the box shows the real mode and not the state
        // it had when it was created.
        FullScreenButton->SetOn(Settings::FullScreen);
    }
}

void SettingsScene::Draw(const float*)
{
    DrawControl(DialogNames::MountMedium);
    DrawControl(DialogNames::MountRibbon);
    DrawTextFitted(Engine::StringTable::Get("settings_header"), DialogNames::Header, true, false);
    if (PushButton != nullptr)
    {
        DrawTextFitted(Engine::StringTable::Get("settings_push"), SettingsNames::PushText, false,
                       false);
    }
    // This label uses the same text place as the push label above, which is skipped while
    // PushButton is null.
    if (FullScreenButton != nullptr)
    {
        DrawTextFitted(Engine::StringTable::Get("settings_fullscreen"), SettingsNames::PushText,
                       false, false);
    }
    // The version line is held back until the dialog is fully active; in other states the rest is
    // drawn without it.
    if (State == StateActive)
    {
        DrawVersion();
    }
    GUIButtonManager::DrawSceneControls(this, 0);
}

void SettingsScene::DrawVersion()
{
    const std::u16string text =
        Engine::StringTable::Get("credits_version") + u" " + Engine::Utf8ToWide(kVersion);
    // The version has no control of its own, so it borrows the font and style of the push text.
    Engine::Font* font = ApplyControlTextStyle(1.0f, SettingsNames::PushText, false);
    // Also keeps the division below from running with a zero line height.
    if (font == nullptr || font->LineHeight <= 0.0f)
    {
        return;
    }
    // Makes a line a quarter of a cell tall whatever the font's own size: with CellSize 80 and
    // LineHeight 40 the scale is 0.5, the line is 20 high, and it starts at x 8 and 40 short of
    // ScreenHeight.
    const float scale = 0.25f * CellSize / font->LineHeight;
    if (scale > 0.0f)
    {
        font->DrawText(text, {0.1f * CellSize, Engine::Graphics::ScreenHeight - 0.5f * CellSize},
                       scale, scale, false, false, false);
    }
}

bool SettingsScene::OnButton(GUIElement* clicked)
{
    // Needed before the comparisons: several button pointers can be null, and a null click would
    // equal the first of them and run its action.
    if (clicked == nullptr)
    {
        return false;
    }
    if (clicked == SoundButton)
    {
        ToggleSound(SoundButton);
    }
    else if (clicked == MusicButton)
    {
        ToggleMusic(MusicButton);
    }
    else if (clicked == PushButton)
    {
        // The flag flips first because both the notification switch and the save work from the new
        // value.
        Settings::PushNotifications = !Settings::PushNotifications;
        TheGameNotifications().SetEnabled(Settings::PushNotifications);
        Settings::Save();
    }
    else if (clicked == FullScreenButton)
    {
        // The dialog has been left when this returns, so the branch ends the handler at once; it
        // is the one branch that returns true.
        ChangeFullScreen();
        return true;
    }
    else if (clicked == CreditsButton)
    {
        OpenCredits();
    }
    else if (clicked == SupportButton)
    {
        SendSupportMessage();
    }
    return false;
}

void SettingsScene::ChangeFullScreen()
{
    // The map and the dialog leave; no scene is current until the loading scene shows the map.
    SceneRequests::Current().LeaveScenesForNewScreen();
    // Flipped and saved once the scenes have left, and the same flag is then handed to the window
    // call, so the stored mode and the requested one agree.
    Settings::FullScreen = !Settings::FullScreen;
    Settings::Save();
    SceneRequests::Current().EmptySkeletonCache();
    // The window first, so the common skeletons are made at the scales of the new screen.
    SceneRequests::Current().ApplyFullScreen(Settings::FullScreen);
    SceneRequests::Current().EnterLoadingForNewScreen();
}

void SettingsScene::OpenCredits()
{
    // The credits take the dialog's place over the map.
    SceneManager::OpenDialog(&TheCreditsScene(), Parent);
}

std::string SettingsScene::SupportId()
{
    const Player* user = Players::User;
    // A user with an empty id counts as no user: both give "win_0_1.0_1" with the present version
    // and build.
    const std::string id = user != nullptr && !user->Id.empty() ? user->Id : std::string("0");
    return std::string("win_") + id + "_" + kVersion + "_" + kBuild;
}

void SettingsScene::ComposeSupportMessage(std::u16string& subject, std::u16string& body)
{
    subject = Engine::StringTable::Get("mailto_subject");
    body = Engine::StringTable::Get("mailto_body") + u"\n\n\n-----\nSupport Id: " +
           Engine::Utf8ToWide(SupportId());
}

void SettingsScene::SendSupportMessage()
{
    std::u16string subject;
    std::u16string body;
    ComposeSupportMessage(subject, body);
    // No mail call exists on this platform: the message is composed and goes nowhere.
    static_cast<void>(Engine::WideToUtf8(subject));
    static_cast<void>(Engine::WideToUtf8(body));
}

// The scene object outlives its controls, so the pointers must be cleared or the next click or
// draw could use buttons of an earlier stay.
void SettingsScene::ForgetButtons()
{
    SoundButton = nullptr;
    MusicButton = nullptr;
    FullScreenButton = nullptr;
    PushButton = nullptr;
    CreditsButton = nullptr;
    SupportButton = nullptr;
}
