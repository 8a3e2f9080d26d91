#pragma once

#include "game/dialogs/CharacterDialog.h"

class ButtonWithNonUniformText;

// The request to allow local notifications, on the social connect dialog's layout: yes switches
// the setting (on, or off again when it already was), saves it and closes. It stays out of the
// start-up layout pass: its Show lays it out.
class LocalNotificationScene : public CharacterDialog
{
public:
    LocalNotificationScene();

    void Draw(const float* tint) override;

    ButtonWithNonUniformText* YesButton = nullptr;

protected:
    void LayOutButtons(bool create) override;
    bool OnButton(GUIElement* clicked) override;
    void ForgetButtons() override;
};

LocalNotificationScene& TheLocalNotificationScene();
