#pragma once

#include "Engine/Core/Geometry.h"

#include <memory>

class BaseLoader;
class BaseScene;
struct LevelId;

// What a scene asks of the program's assembly without naming what carries it out: a scene of
// another folder, the loading scene and its loaders, the level's preparation, a new window size
// and the main loop's services. The assembly plugs its own in at start (game/shell/); until then
// nothing is carried out and every answer is empty. A scene is switched to by its id
// (SceneManager::Scene).
class SceneRequests
{
public:
    virtual ~SceneRequests() = default;

    // The loading scene's next loader, replacing the current one; the caller then switches to the
    // loading scene (SceneId::Loading).
    virtual void SetLevelLoader() = 0;
    virtual void SetMapLoader() = 0;
    // The prepared level's field and booster textures, then a new level loader.
    virtual void SetLevelLoaderWithTextures() = 0;
    // The prepared level's field and booster textures alone.
    virtual void SetUpLevelTextures() = 0;
    // A level loader of the caller's own, run by the start of an alchemy level while it zooms in.
    virtual std::unique_ptr<BaseLoader> MakeLevelLoader() = 0;
    // The loading spinner's place: centred, three quarters down.
    virtual Engine::Point SpinnerPoint() = 0;

    // The start of an alchemy level, zooming into the target point over the parent, switched to.
    virtual void StartAlchemyLevel(Engine::Point target, BaseScene* parent) = 0;
    // The rate prompt, or its survey, over the parent, switched to.
    virtual void AskRate(bool survey, BaseScene* parent) = 0;
    // The wheel of fortune's spins back at 0: its prices restart with every level.
    virtual void ResetWheelSpins() = 0;
    // Where the continue offer shows its tutorial, which the tutorial's diamonds fly from.
    virtual Engine::Point ContinueTutorialPoint() = 0;
    // The player's figure on the map walks from one level to the other.
    virtual void SetPlayerAvatarPath(const LevelId& from, const LevelId& to) = 0;

    // Loads the level's description before its level loader runs: the expert variant once the
    // level is passed, the alchemy reader for alchemy levels.
    virtual void PrepareLevel(const LevelId& id) = 0;
    // The screen size, the cell size and the atlases again; once the start-up is done every scene
    // lays itself out for the new size.
    virtual void OnResize() = 0;
    // The same for a window resized from outside while the scenes shown stay: between the two,
    // every skeleton of the cache goes on at the new size's scales, every layout animation is
    // made again for the new screen and the resource bar's mounts take its scale, as the scenes
    // would have them made at this size.
    virtual void OnResizeKeepingScenes() = 0;

    // The main loop's services. Pauses the sound and posts the quit message; the loop ends with
    // the next pass.
    virtual void Quit() = 0;
    virtual void ApplyFullScreen(bool on) = 0;
    // Whatever holds instances of the skeleton cache lets them go, before the cache is emptied:
    // the play field (each board gives its cell skeletons back first), every effect, running or
    // waiting, and the tutorial character.
    virtual void ReleaseCachedInstanceUsers() = 0;
    // A new screen shows the map as the full-screen switch makes it, in three steps around the
    // change of the screen. First the current scene and the scenes under it leave, no scene is
    // current, the loading scene gets a map loader and the resource bar's mounts are forgotten.
    virtual void LeaveScenesForNewScreen() = 0;
    // Then the users of the skeleton cache let their instances go, and the cache, its atlases and
    // the registry of playing skeletons are emptied.
    virtual void EmptySkeletonCache() = 0;
    // Last, with the screen at its new size, the common skeletons are made at its scales and the
    // fixed textures loaded again; the loading scene becomes current and is entered.
    virtual void EnterLoadingForNewScreen() = 0;

    // The requests every scene makes; the assembly sets them once at start.
    static SceneRequests& Current();
    static void Use(SceneRequests& requests);
};
