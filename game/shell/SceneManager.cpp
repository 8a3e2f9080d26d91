#include "game/shell/SceneManager.h"

#include "Engine/Render/Graphics.h"
#include "game/shell/BaseScene.h"
#include "game/shell/CellSize.h"

BaseScene* SceneManager::CurrentScene = nullptr;
BaseScene* SceneManager::PendingScene = nullptr;

void SceneManager::SwitchTo(BaseScene* scene)
{
    if (CurrentScene == nullptr)
    {
        CurrentScene = scene;
        scene->Enter();
        return;
    }
    PendingScene = scene;
}

void SceneManager::ApplyPending() {}

void SceneManager::ForwardTouchDown(float x, float y)
{
    if (CurrentScene != nullptr)
    {
        CurrentScene->OnTouchDown(x, y);
    }
}

void SceneManager::ForwardTouchMove(float x, float y)
{
    if (CurrentScene != nullptr)
    {
        CurrentScene->OnTouchMove(x, y);
    }
}

void SceneManager::OnResize()
{
    Engine::Graphics::UpdateScreenSize();
    ComputeCellSize();
}
