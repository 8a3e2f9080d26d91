#pragma once

#include "game/dialogs/CharacterDialog.h"

// The invitation to connect a social account: three lines of explanation, the diamonds promised
// for it and the two characters, placed below the diamonds bar. It offers the close button; the
// social button exists only once someone asks for it.
class FacebookConnectScene : public CharacterDialog
{
public:
    FacebookConnectScene();

    // The social button, when it exists, is always visible here.
    void Update() override;
    // Creates the social button on the first call after Show and places it.
    void CreateFacebookButton() override;
    void Draw(const float* tint) override;

protected:
    void LayOutButtons(bool create) override;
    bool OnButton(GUIElement* clicked) override;
    void ForgetButtons() override;
};

FacebookConnectScene& TheFacebookConnectScene();
