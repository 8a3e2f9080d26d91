#pragma once

#include "game/scenes/DialogScene.h"

#include <string>

class Button;
class StateButton;

// The sound, music and full-screen switches, opened over the map, with the game's version line.
// Switching full screen leaves the map and the dialog, rebuilds the skeleton cache for the new
// window and loads the map again. The handler also knows the push check box, the credits and the
// support buttons, which are not created.
class SettingsScene : public DialogScene
{
public:
    static constexpr const char* kVersion = "1.0";
    static constexpr const char* kBuild = "1";

    SettingsScene();

    void Draw(const float* tint) override;

    // The support message: the text of "mailto_subject", and the text of "mailto_body" with the
    // player's support id after it.
    static void ComposeSupportMessage(std::u16string& subject, std::u16string& body);
    // "win_" + the user's id ("0" without one) + "_" + version + "_" + build.
    static std::string SupportId();

    Button* SoundButton = nullptr;
    Button* MusicButton = nullptr;
    StateButton* FullScreenButton = nullptr;
    // Not created here; the handler serves them should a layout add them.
    StateButton* PushButton = nullptr;
    Button* CreditsButton = nullptr;
    Button* SupportButton = nullptr;

protected:
    void LayOutButtons(bool create) override;
    bool OnButton(GUIElement* clicked) override;
    void ForgetButtons() override;

private:
    void DrawVersion();
    // Leaves the map and the dialog and switches the window mode; the loading scene then builds
    // the map again.
    void ChangeFullScreen();
    void OpenCredits();
    static void SendSupportMessage();
};

SettingsScene& TheSettingsScene();
