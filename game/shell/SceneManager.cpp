/*
 * Keeps one current scene and at most one waiting switch. SwitchTo and OpenDialog only record a
 * request while a scene is shown; ApplyPending, called repeatedly, carries it out once that scene
 * has become inactive. Parent links decide whether the old scene leaves or stays beneath a dialog,
 * and whether the new one is entered or shown again. Touches go to the current scene alone and are
 * dropped when there is none.
 */
#include "game/shell/SceneManager.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Render/TextureManager.h"
#include "game/app/GameLoader.h"

#include "Engine/Platform/Log.h"
#include "Engine/Render/Graphics.h"
#include "game/app/LoadingScene.h"
#include "game/board/LevelDesc.h"
#include "game/dialogs/AddMoneyScene.h"
#include "game/dialogs/BoosterInfoScene.h"
#include "game/dialogs/ContinueGameScene.h"
#include "game/dialogs/CreditsScene.h"
#include "game/dialogs/DailyBonusScene.h"
#include "game/dialogs/FacebookConnectScene.h"
#include "game/dialogs/MessagesScene.h"
#include "game/dialogs/PauseGameScene.h"
#include "game/dialogs/QuitGameScene.h"
#include "game/dialogs/RateGameScene.h"
#include "game/dialogs/RefillLivesScene.h"
#include "game/dialogs/SelectBoosterScene.h"
#include "game/dialogs/SettingsScene.h"
#include "game/dialogs/SpecialOfferScene.h"
#include "game/dialogs/WheelOfFortuneScene.h"
#include "game/map/LevelEndScene.h"
#include "game/map/LevelPack.h"
#include "game/map/LevelPacks.h"
#include "game/map/MapScene.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyLogScene.h"
#include "game/play/GameScene.h"
#include "game/play/StartAlchemyLevelScene.h"
#include "game/shell/BaseScene.h"
#include "game/values/CellSize.h"
#include "game/values/LevelId.h"

BaseScene* SceneManager::CurrentScene = nullptr;
BaseScene* SceneManager::PendingScene = nullptr;

void SceneManager::SwitchTo(BaseScene* scene)
{
    if (scene == nullptr)
    {
        return;
    }
    if (CurrentScene == nullptr)
    {
        // Set before Enter, so that a SwitchTo made from inside Enter finds a current scene and
        // waits its turn instead of entering a second scene within the first.
        CurrentScene = scene;
        scene->Enter();
        return;
    }
    // Asking for the scene already shown changes nothing: with A current and B pending, a request
    // for A still leads to B.
    if (scene != CurrentScene)
    {
        PendingScene = scene;
    }
}

bool SceneManager::OpenDialog(BaseScene* dialog, BaseScene* parent)
{
    if (dialog == nullptr)
    {
        return false;
    }
    // If A's Parent is B, opening B over A would make each the other's parent, and ApplyPending
    // would take B for both a new dialog and a return.
    if (parent == dialog || (parent != nullptr && parent->Parent == dialog))
    {
        Engine::Log("SceneManager: scene %d refused as a parent of itself\n", dialog->Id());
        return false;
    }
    // Must precede SwitchTo, which may enter the dialog at once; ApplyPending also reads it to
    // know that the dialog lies over the current scene.
    dialog->Parent = parent;
    SwitchTo(dialog);
    return true;
}

void SceneManager::ApplyPending()
{
    if (PendingScene == nullptr)
    {
        return;
    }
    // With no current scene a parentless pending one compares equal too, but the value is then
    // unused.
    const bool child = PendingScene->Parent == CurrentScene;
    BaseScene* current = CurrentScene;
    // The current scene plays its leaving animation to the end first.
    if (current != nullptr)
    {
        if (current->State == BaseScene::StateActive)
        {
            current->RequestedState = BaseScene::StateDeactivate;
        }
        // PendingScene stays set, so each later call tries again until the leaving is over.
        if (current->State != BaseScene::StateInactive)
        {
            return;
        }
    }
    // Example: dialog D opens over map M, so child is true and M only loses its controls. When M
    // is requested again, D's Parent is M: D gets Leave(true), and M, which never left, gets Show
    // instead of Enter.
    const bool returning = current != nullptr && current->Parent == PendingScene;
    if (current != nullptr)
    {
        if (child)
        {
            // It stays in place under the dialog and is still drawn through it.
            current->DestroyControls();
        }
        else
        {
            current->Leave(returning);
        }
    }
    // Read again: the leave may have asked for another scene.
    BaseScene* next = PendingScene;
    // Cleared before Enter or Show, so that a switch requested there is kept for a later call.
    PendingScene = nullptr;
    if (next == nullptr)
    {
        return;
    }
    CurrentScene = next;
    if (returning)
    {
        next->Show();
    }
    else
    {
        next->Enter();
    }
}

void SceneManager::LayoutAll()
{
    BaseScene* const scenes[] = {
        &TheGameScene(),           &TheSettingsScene(),          &ThePauseGameScene(),
        &TheRefillLivesScene(),    &TheContinueGameScene(),      &TheMapScene(),
        &TheAddMoneyScene(),       &TheSelectBoosterScene(),     &TheLevelEndScene(),
        &TheMessagesScene(),       &TheCreditsScene(),           &TheRateGameScene(),
        &TheBoosterInfoScene(),    &TheAlchemyLogScene(),        &TheLoadingScene(),
        &TheWheelOfFortuneScene(), &TheFacebookConnectScene(),   &TheDailyBonusScene(),
        &TheSpecialOfferScene(),   &TheStartAlchemyLevelScene(), &TheQuitGameScene(),
    };
    for (BaseScene* scene : scenes)
    {
        // The base operation: only the controls are preloaded, no texture is bound.
        scene->BaseScene::Layout(true);
    }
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

// The sizes and atlases are renewed before the scenes reload, so that Reload works with the new
// ones.
void SceneManager::OnResize()
{
    Engine::Graphics::UpdateScreenSize();
    ComputeCellSize();
    if (Engine::FileSystem::Initialised)
    {
        Engine::TextureManager::LoadAtlases("", "");
    }
    // Once the start-up is done every scene lays itself out for the new size.
    if (TheGameLoader().IsDone())
    {
        for (BaseScene* scene : BaseScene::Scenes())
        {
            scene->Reload();
        }
    }
}

void SceneManager::PrepareLevel(const LevelId& id)
{
    const std::string fileName = LevelId::ToFileName(id);
    if (id.kind == LevelKind::Alchemy)
    {
        TheLevelDesc.LoadAlchemy(fileName);
    }
    else
    {
        const LevelPack* pack = LevelPacks::FindByLevelId(id.number);
        // A level that belongs to no pack counts as not passed and loads without the expert
        // variant.
        const bool expert = pack != nullptr && LevelPack::IsPassed(pack, id);
        TheLevelDesc.Load(fileName, expert);
    }
    // Looked up for every kind of level, so that the previous level's entry does not linger.
    AlchemyData::CurrentLevel = AlchemyData::FindLevel(fileName);
}
