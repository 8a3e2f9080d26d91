#pragma once

#include "game/scenes/DialogScene.h"

class ButtonWithNonUniformText;

// The question whether to leave the game, opened over the map. Yes ends the program the way
// closing the window does; no, close, Escape and a release outside go back to the map.
class QuitGameScene : public DialogScene
{
public:
    QuitGameScene();

    void Draw(const float* tint) override;

    ButtonWithNonUniformText* YesButton = nullptr;
    ButtonWithNonUniformText* NoButton = nullptr;

protected:
    void LayOutButtons(bool create) override;
    bool OnButton(GUIElement* clicked) override;
    void ForgetButtons() override;
};

QuitGameScene& TheQuitGameScene();
