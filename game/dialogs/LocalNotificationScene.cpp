/*
 * Asks the player to allow notifications, on the layout, characters and controls of
 * "scene_fbconnect". LayOutButtons builds the close and yes buttons once and places them on each
 * pass, Draw paints the panel and text before the registered controls, and OnButton turns a click
 * on yes into a setting change. ForgetButtons must clear the yes pointer when the buttons go,
 * because OnButton compares against it.
 */
#include "game/dialogs/LocalNotificationScene.h"

#include "Engine/Strings/StringTable.h"
#include "game/dialogs/DialogNames.h"
#include "game/dialogs/DialogText.h"
#include "game/profile/GameNotifications.h"
#include "game/profile/Settings.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/values/ControlId.h"

using namespace ConnectNames;

// The same characters and animation as the social connect dialog.
LocalNotificationScene::LocalNotificationScene()
    : CharacterDialog(SceneId::LocalNotification, Placement::Screen,
                      AnimNames::FacebookConnectCharacters)
{
    DescNames.push_back("common2");
    DescNames.push_back("fbconnect");
    LayoutName = "scene_fbconnect";
}

LocalNotificationScene& TheLocalNotificationScene()
{
    static LocalNotificationScene scene;
    return scene;
}

void LocalNotificationScene::LayOutButtons(bool create)
{
    const Engine::Point none;
    if (create)
    {
        CloseButton =
            CreateButton(ControlId::Close, "cmn_button_close", "cmn_button_close_hl", "", none);
        YesButton = CreateButtonWithText(ControlId::OK, Yes, YesHl, "", none);
    }
    // Runs on both passes, so a later layout moves the buttons that exist instead of making new
    // ones.
    PlaceButton(CloseButton, "cmn_button_close", "cmn_button_close_hl", none);
    PlaceButton(YesButton, Yes, YesHl, none);
    SetButtonTextures(YesButton, "cmn_button_green", "cmn_button_green_hl");
    SetButtonLabelFromKey(YesButton, "notification_request_ok", YesText, YesHlText, 0, none);
}

void LocalNotificationScene::ForgetButtons()
{
    YesButton = nullptr;
}

bool LocalNotificationScene::OnButton(GUIElement* clicked)
{
    // The null test is needed as well: once ForgetButtons has run, YesButton is null too, and a
    // null click would compare equal and flip the setting.
    if (clicked == nullptr || clicked != YesButton)
    {
        return false;
    }
    // The flip comes first, so the notifications and the saved settings both get the new value.
    Settings::PushNotifications = !Settings::PushNotifications;
    TheGameNotifications().SetEnabled(Settings::PushNotifications);
    Settings::Save();
    OnBack();
    return false;
}

void LocalNotificationScene::Draw(const float*)
{
    DrawControl("cmn_mount");
    DrawControl("cmn_mount_ribbon");
    DrawTextFitted(Engine::StringTable::Get("notification_request_header"), "rect_header", true,
                   false);
    DrawControl(Field);
    DrawCharacters();
    DrawControlColored(Tape, NotificationTape);
    DrawTextCentred(*this, Engine::StringTable::Get("notification_request_text"), NotificationLine);
    GUIButtonManager::DrawSceneControls(this, 0);
}
