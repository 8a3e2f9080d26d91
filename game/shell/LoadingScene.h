#pragma once

#include "game/shell/BaseScene.h"

class BaseLoader;

// Every move into a level or back to the map passes through here: one loader step per frame
// behind a loading background and a spinner, then the switch to the game scene or the map. It has
// no layout files.
class LoadingScene : public BaseScene
{
public:
    LoadingScene();
    ~LoadingScene();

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

    // Owned by the scene; read and replaced directly by other scenes too.
    BaseLoader* Loader = nullptr;

private:
    void ReplaceLoader(BaseLoader* loader);
    void SwitchWhenDone();
    bool IsMapLoader() const;
};

LoadingScene& TheLoadingScene();
