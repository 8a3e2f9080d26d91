#pragma once

#include "game/scenes/DialogScene.h"

class CreditsControl;

// The credits list over its parent: still for a second, then running up by itself until its last
// line reaches the bottom of the clip area. A press stops it and drags the list; a release lets it
// run again. The version line stays in the lower left corner of the screen.
class CreditsScene : public DialogScene
{
public:
    static constexpr float kStartDelayMs = 1000.0f;
    // Cells per second.
    static constexpr float kScrollSpeed = 0.8f;

    CreditsScene();

    void Show() override;
    void Update() override;
    void Draw(const float* tint) override;
    void OnTouchDown(float x, float y) override;
    void OnTouchUp(float x, float y) override;
    void DrawLine(size_t index);

    // The list of the credits lines; owned by the GUI registry.
    CreditsControl* CreditsList = nullptr;
    bool AutoScroll = false;
    float StartDelay = 0.0f;

protected:
    // The close button, and the list over the clip area: made and read on the first call after
    // Show, moved with the layout on every later one.
    void LayOutButtons(bool create) override;
    void ForgetButtons() override;
};

CreditsScene& TheCreditsScene();
