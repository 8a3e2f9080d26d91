#pragma once

#include "game/scenes/BaseLoader.h"
#include "game/scenes/BaseScene.h"

#include <memory>

// Every move into a level or back to the map passes through here: one loader step per frame
// behind a loading background and a spinner, then the switch to the game scene or the map. It has
// no layout files.
class LoadingScene : public BaseScene
{
public:
    LoadingScene();

    // A new level loader, or map loader, replaces the current one; callers then switch here.
    void SetLevelLoader();
    void SetMapLoader();
    // The prepared level's field and booster textures, then a new level loader.
    void SetLevelLoaderWithTextures();
    // The prepared level's field and booster textures alone.
    static void SetUpLevelTextures();

    void Show() override;
    void DestroyControls() override;
    void Update() override;
    void Draw(const float* tint) override;
    // Escape is swallowed while loading.
    bool OnBack() override;

    // The spinner's place: centred, three quarters down.
    static Engine::Point SpinnerPoint();

    // Read directly by other scenes; replaced through the setters above.
    std::unique_ptr<BaseLoader> Loader;

private:
    void SwitchWhenDone();
    bool IsMapLoader() const;
};

LoadingScene& TheLoadingScene();
