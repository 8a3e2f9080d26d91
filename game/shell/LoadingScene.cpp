/*
 * Drives one loader to its end, one step per update, and then switches to the scene that follows.
 * A caller first sets a loader and then switches here; Show() resets that loader, Update() steps
 * it, and SwitchWhenDone() picks the target from the loader's type. The alchemy field left from
 * the last level decides the background on the way back to the map.
 */
#include "game/shell/LoadingScene.h"

#include "Engine/Render/Graphics.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/map/MapScene.h"
#include "game/play/AlchemyField.h"
#include "game/play/AutoTest.h"
#include "game/play/GameFX.h"
#include "game/play/GameScene.h"
#include "game/play/RunAutoTestScene.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/SceneManager.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/MapLoader.h"
#include "game/shell/TitleScreen.h"

LoadingScene::LoadingScene() : BaseScene(SceneId::Loading)
{
}

void LoadingScene::SetLevelLoader()
{
    Loader = std::make_unique<LevelLoader>();
}

// Field textures of the previous level are unloaded before those of the new chip set are loaded.
// TheLevelDesc must already describe the new level, as its ChipSet is read here.
void LoadingScene::SetUpLevelTextures()
{
    GameTextures::UnloadFieldTextures();
    GameTextures::BindObstacles();
    GameTextures::LoadFieldTextures(TheLevelDesc.ChipSet);
    GameTextures::LoadBoosterTextures();
}

void LoadingScene::SetLevelLoaderWithTextures()
{
    SetUpLevelTextures();
    SetLevelLoader();
}

void LoadingScene::SetMapLoader()
{
    Loader = std::make_unique<MapLoader>();
}

// False also when there is no loader, as the cast of a null pointer gives null.
bool LoadingScene::IsMapLoader() const
{
    return dynamic_cast<const MapLoader*>(Loader.get()) != nullptr;
}

Engine::Point LoadingScene::SpinnerPoint()
{
    return {Engine::Graphics::ScreenWidth * 0.5f, Engine::Graphics::ScreenHeight * 0.75f};
}

void LoadingScene::Show()
{
    GameFX::StartLoadingIndicator(SpinnerPoint());
    if (Loader != nullptr)
    {
        // Puts the loader back to its start, since the same one may be shown again.
        Loader->Reset();
    }
    BaseScene::Show();
}

void LoadingScene::DestroyControls()
{
    GameFX::StopLoadingIndicator(SpinnerPoint());
    GUIButtonManager::DestroySceneControls(this);
    ControlsCreated = false;
}

void LoadingScene::Update()
{
    BaseScene::Update();
    if (Loader == nullptr)
    {
        // Without a loader the scene stays up and never switches by itself.
        return;
    }
    Loader->Step();
    // Later steps run past the end, so the switch is asked for once.
    if (Loader->IsDone())
    {
        SwitchWhenDone();
    }
}

void LoadingScene::SwitchWhenDone()
{
    if (IsMapLoader())
    {
        // Taken before the switch, while the field of the level just left can still be asked for.
        TheMapScene().CameFromAlchemy = GetAlchemyField() != nullptr;
        SceneManager::SwitchTo(&TheMapScene());
        return;
    }
    if (AutoTestsEnabled())
    {
        SceneManager::SwitchTo(&TheRunAutoTestScene());
    }
    else
    {
        SceneManager::SwitchTo(&TheGameScene());
    }
}

void LoadingScene::Draw(const float*)
{
    AlchemyField* alchemy = GetAlchemyField();
    if (IsMapLoader() && alchemy != nullptr)
    {
        alchemy->DrawBackground();
    }
    else
    {
        DrawScreenPicture(GameTextures::GetBackground(1));
        // The locked tile picture is left out when this scene lies two or more levels deep under
        // parents.
        if (Parent == nullptr || Parent->Parent == nullptr)
        {
            DrawScreenPicture(GameTextures::TileLockedTexture);
        }
    }
    Engine::Graphics::BindTexture(nullptr);
    GUIButtonManager::DrawSceneControls(this, 0);
}

bool LoadingScene::OnBack()
{
    return true;
}

LoadingScene& TheLoadingScene()
{
    static LoadingScene scene;
    return scene;
}
