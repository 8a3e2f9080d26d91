#pragma once

#include "game/scenes/DialogScene.h"

class Button;
class ButtonWithNonUniformText;

// The pause dialog over a running level: resume, replay, leave for the map, and the sound and
// music switches. The level under it stands still, since only the game scene's update advances
// its clock and its board. It has no close button and does not close on a release outside.
class PauseGameScene : public DialogScene
{
public:
    PauseGameScene();

    // Replay and map leave the level as well: the game scene under the dialog leaves with it, so
    // the level's bookkeeping runs.
    void Leave(bool returningToParent) override;
    void Draw(const float* tint) override;

    ButtonWithNonUniformText* ResumeButton = nullptr;
    Button* ReplayButton = nullptr;
    Button* MapButton = nullptr;
    Button* SoundButton = nullptr;
    Button* MusicButton = nullptr;

protected:
    void LayOutButtons(bool create) override;
    bool OnButton(GUIElement* clicked) override;
    void ForgetButtons() override;
    bool ClosesOnTouchOutside() const override;

private:
    // The level ends without a win at the click; the scene under the dialog books it when the
    // switch is applied.
    static void EndLevel(int reason);
};

PauseGameScene& ThePauseGameScene();
