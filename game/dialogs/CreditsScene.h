#pragma once

#include "game/dialogs/DialogScene.h"

class GUIElement;

// The credits list. Its own behaviour comes with its scene; this is its object with its id, its
// layout names, the dialogs' shared back and the clean-up it shares with the rate dialog.
class CreditsScene : public DialogScene
{
public:
    CreditsScene();

    // The list of the credits lines; owned by the GUI registry.
    GUIElement* CreditsList = nullptr;

protected:
    void ForgetButtons() override;
};

CreditsScene& TheCreditsScene();
