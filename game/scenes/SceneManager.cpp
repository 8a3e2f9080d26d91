/*
 * Decides which scene is current and moves from one to the next. Scenes register a function under
 * an id, and Scene calls it to get the object. SwitchTo enters a scene directly when none is
 * current and otherwise leaves it in PendingScene; ApplyPending, run once a frame, asks the
 * current scene to deactivate, waits until it is inactive and then makes the change. Parent links
 * decide whether the old scene leaves or stays under a dialog, and whether the next one is entered
 * or shown again. Touches go to the current scene.
 */
#include "game/scenes/SceneManager.h"

#include "Engine/Platform/Log.h"
#include "Engine/Platform/Termination.h"
#include "game/scenes/BaseScene.h"

#include <algorithm>
#include <utility>

BaseScene* SceneManager::CurrentScene = nullptr;
BaseScene* SceneManager::PendingScene = nullptr;

namespace
{

struct RegisteredScene
{
    int id;
    BaseScene& (*scene)();
};

// A local static is built on first use, so scenes can be added whatever the order in which other
// globals are initialised.
std::vector<RegisteredScene>& Registry()
{
    static std::vector<RegisteredScene> scenes;
    return scenes;
}

std::vector<int>& PreloadedLayouts()
{
    static std::vector<int> ids;
    return ids;
}

} // namespace

void SceneManager::AddScene(int sceneId, BaseScene& (*scene)())
{
    std::vector<RegisteredScene>& scenes = Registry();
    const auto same =
        std::find_if(scenes.begin(), scenes.end(),
                     [&](const RegisteredScene& added) { return added.id == sceneId; });
    if (same != scenes.end())
    {
        // The entry keeps its place in the list; only the function changes.
        same->scene = scene;
        return;
    }
    scenes.push_back({sceneId, scene});
}

void SceneManager::SetPreloadedLayouts(std::vector<int> sceneIds)
{
    PreloadedLayouts() = std::move(sceneIds);
}

BaseScene* SceneManager::Scene(int sceneId)
{
    for (const RegisteredScene& added : Registry())
    {
        if (added.id == sceneId)
        {
            return &added.scene();
        }
    }
    return nullptr;
}

void SceneManager::LayoutAll()
{
    for (int id : PreloadedLayouts())
    {
        // The program is ending: no scene is shown any more.
        if (Engine::Termination::Requested())
        {
            return;
        }
        // An id that is not registered gives null and is skipped.
        if (BaseScene* scene = Scene(id))
        {
            // The base operation: only the controls are preloaded, no texture is bound.
            scene->BaseScene::Layout(true);
        }
    }
}

void SceneManager::SwitchTo(BaseScene* scene)
{
    if (scene == nullptr)
    {
        return;
    }
    if (CurrentScene == nullptr)
    {
        // Set before Enter, so a switch asked for inside Enter becomes pending instead of entering
        // a second scene from within the first.
        CurrentScene = scene;
        scene->Enter();
        return;
    }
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
    if (parent == dialog || (parent != nullptr && parent->Parent == dialog))
    {
        Engine::Log("SceneManager: scene %d refused as a parent of itself\n", dialog->Id());
        return false;
    }
    // The parent must be set before the switch: SwitchTo may enter the dialog at once, and
    // ApplyPending compares Parent with the current scene.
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
    const bool child = PendingScene->Parent == CurrentScene;
    BaseScene* current = CurrentScene;
    // The current scene plays its leaving animation to the end first.
    if (current != nullptr)
    {
        // Only an active scene gets the request. While it is still leaving, the return below keeps
        // PendingScene, and the next frame tries again.
        if (current->State == BaseScene::StateActive)
        {
            current->RequestedState = BaseScene::StateDeactivate;
        }
        if (current->State != BaseScene::StateInactive)
        {
            return;
        }
    }
    // Closing a dialog back to its parent: the parent kept its place underneath, so it is shown,
    // not entered.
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
    // Cleared before Enter or Show, so a switch asked for there is kept for a later frame.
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
