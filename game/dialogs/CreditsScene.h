#pragma once

#include "game/shell/BaseScene.h"

class CreditsControl;

// The credits list over its parent: still for a second, then running up by itself until its last
// line reaches the bottom of the clip area. A press stops it and drags the list; a release lets it
// run again. The version line stays in the lower left corner of the screen.
class CreditsScene : public BaseScene
{
public:
    static constexpr float kStartDelayMs = 1000.0f;
    // Cells per second.
    static constexpr float kScrollSpeed = 0.8f;

    CreditsScene();

    void Show() override;
    void DestroyControls() override;
    void Update() override;
    void Draw(const float* tint) override;
    void OnTouchDown(float x, float y) override;
    void OnTouchUp(float x, float y) override;
    bool OnBack() override;
    void CreateControls() override;
    void DrawLine(size_t index);

    // Owned by the GUI registry.
    CreditsControl* Credits = nullptr;
    bool AutoScroll = false;
    float StartDelay = 0.0f;
};

CreditsScene& TheCreditsScene();
