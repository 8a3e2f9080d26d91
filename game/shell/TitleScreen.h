#pragma once

#include "game/scenes/BaseScene.h"

namespace Engine
{
class Texture;
}

// The first scene. It steps the start-up loader once per update, shows the splash pictures
// between the loader's first steps and the title picture after them, starts the menu music once
// the sounds are in, and when loading is done leaves for level 1 (first launch), the map or the
// automatic tests.
class TitleScreen : public BaseScene
{
public:
    static constexpr float kSplashMs = 1500.0f;
    // Added to the first splash picture in full screen, while the display mode settles.
    static constexpr float kFullScreenExtraMs = 3000.0f;

    TitleScreen();

    void DestroyControls() override;
    void Update() override;
    void Draw(const float* tint) override;
    void ReleaseTextures() override;
    void Layout(bool skipBind) override;

    void NextSplash();
    // "splash" + counter + ".jpg", none when not registered.
    Engine::Texture* LoadSplash() const;
    // "titlescreen.jpg", its language variant first.
    Engine::Texture* LoadTitleTexture() const;
    void DrawSplash();
    void DrawTitle();

    int SplashCounter = 0;
    // Above 0 while a splash picture shows.
    float SplashTimer = -1.0f;

private:
    void StepLoading();
    void LeaveWhenLoaded();
};

TitleScreen& TheTitleScreen();

// A square picture over the whole screen in white, cropped to the screen's aspect (the title,
// splash and loading pictures); untextured when there is none.
void DrawScreenPicture(Engine::Texture* texture);
