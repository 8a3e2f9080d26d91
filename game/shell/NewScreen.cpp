// A new screen size: the full-screen switch's steps that show the map anew, and what a window
// resized from outside does with the scenes shown.
#include "game/shell/MainLoop.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Platform/Window.h"
#include "game/play/GameScene.h"
#include "game/play/StartAutoTestScene.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/ResourceBar.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRequests.h"
#include "game/shell/GameLoader.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/TitleScreen.h"
#include "game/values/CellSize.h"

#include <vector>

namespace MainLoop
{
namespace
{

// Dialogs open over one another only a few deep; a longer chain is a loop.
constexpr int kMostScenesUnder = 8;

// Whether a resize keeps the scenes shown: during the start, in the start and loading scenes,
// whose loaders run on, and in a level, with whatever dialog lies over it, whose play must go on.
bool KeepsScenesOnResize()
{
    BaseScene* scene = SceneManager::CurrentScene;
    if (!TheGameLoader().IsDone() || scene == nullptr || scene == &TheTitleScreen() ||
        scene == &TheLoadingScene() || scene == &TheStartAutoTestScene())
    {
        return true;
    }
    for (int depth = 0; scene != nullptr && depth < kMostScenesUnder; ++depth)
    {
        if (dynamic_cast<GameScene*>(scene) != nullptr)
        {
            return true;
        }
        scene = scene->Parent;
    }
    return false;
}

} // namespace

void LeaveScenesForNewScreen()
{
    BaseScene* current = SceneManager::CurrentScene;
    std::vector<BaseScene*> under;
    for (BaseScene* scene = current != nullptr ? current->Parent : nullptr;
         scene != nullptr && static_cast<int>(under.size()) < kMostScenesUnder;
         scene = scene->Parent)
    {
        under.push_back(scene);
    }
    // The scenes under it first: the map's Leave frees every GUI element, the clicked one of the
    // scene over it among them.
    for (BaseScene* scene : under)
    {
        scene->Leave(false);
    }
    if (current != nullptr)
    {
        // The scenes under it have left: none leaves a second time with it.
        current->Parent = nullptr;
        current->Leave(false);
        current->State = BaseScene::StateInactive;
    }
    SceneManager::PendingScene = nullptr;
    SceneManager::CurrentScene = nullptr;
    SceneRequests::Current().SetMapLoader();
    ResourceBar::DiamondsMount = nullptr;
    ResourceBar::LivesMount = nullptr;
}

void EmptySkeletonCache()
{
    // Nothing may keep an instance of the cache that is emptied next: the next level load would
    // give the old field's cell skeletons back into freed memory.
    ReleaseCachedInstanceUsers();
    Engine::AnimationCache::DeleteAll();
    Engine::AnimationCache::DeleteAtlases();
    GameAnimations::Clear();
}

void EnterLoadingForNewScreen()
{
    GameAnimations::LoadAni("common.ani");
    GameTextures::LoadFixedTextures();
    SceneManager::CurrentScene = &TheLoadingScene();
    TheLoadingScene().Enter();
}

void OnWindowResized()
{
    if (KeepsScenesOnResize())
    {
        SceneRequests::Current().OnResizeKeepingScenes();
    }
    else
    {
        LeaveScenesForNewScreen();
        EmptySkeletonCache();
        SceneRequests::Current().OnResize();
        EnterLoadingForNewScreen();
    }
    if (Engine::TheWindow != nullptr)
    {
        Engine::TheWindow->SetCursorSize(CursorSizeForCell(static_cast<int>(WindowCellSize())));
    }
}

} // namespace MainLoop
