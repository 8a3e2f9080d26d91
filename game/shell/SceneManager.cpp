#include "game/shell/SceneManager.h"

#include "Engine/Render/Graphics.h"
#include "game/board/LevelDesc.h"
#include "game/map/LevelPack.h"
#include "game/map/LevelPacks.h"
#include "game/play/AlchemyData.h"
#include "game/shell/BaseScene.h"
#include "game/shell/CellSize.h"
#include "game/shell/LevelId.h"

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

void SceneManager::ApplyPending()
{
}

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

void SceneManager::PrepareLevel(const LevelId& id)
{
    const std::string fileName = LevelId::ToFileName(id);
    if (id.kind == 1)
    {
        TheLevelDesc.LoadAlchemy(fileName);
    }
    else
    {
        const LevelPack* pack = LevelPacks::FindByLevelId(id.number);
        const bool expert = pack != nullptr && LevelPack::IsPassed(pack, id);
        TheLevelDesc.Load(fileName, expert);
    }
    AlchemyData::CurrentLevel = AlchemyData::FindLevel(fileName);
}
