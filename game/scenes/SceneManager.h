#pragma once

class BaseScene;
struct LevelId;

// The current scene and the pending switch (SceneManager.cpp), and the scenes by their ids. The
// operations that name the concrete scenes, their loaders or the level's folders are the
// program's assembly's (game/shell/SceneList.cpp): the scene of an id, the layouts preloaded at
// start-up, the new window size and the level's preparation.
class SceneManager
{
public:
    static BaseScene* CurrentScene;
    static BaseScene* PendingScene;

    // With no current scene the new scene becomes current at once and is entered; otherwise
    // it becomes the pending scene, replacing an earlier request. Asking for the current scene
    // changes nothing. Callers opening a dialog set its parent first.
    static void SwitchTo(BaseScene* scene);
    // Opens the dialog over the parent: the parent is set, then the switch asked for. A dialog
    // that would become its own parent or its parent's parent (it would draw itself underneath
    // without end) is refused: nothing changes, the refusal is logged and false comes back.
    static bool OpenDialog(BaseScene* dialog, BaseScene* parent);
    // Once a frame, before the current scene's update: the switch happens only once the current
    // scene is inactive. A dialog's parent keeps its place underneath and only loses its
    // controls; a scene returned to is shown again rather than entered.
    static void ApplyPending();
    // The scene of the id, built on first use; the game scene for SceneId::Game; null for an id
    // no scene has. The way every folder names another folder's scene.
    static BaseScene* Scene(int sceneId);
    // Preloads the layout controls of the main scenes at start-up, without binding textures.
    static void LayoutAll();
    static void ForwardTouchDown(float x, float y);
    static void ForwardTouchMove(float x, float y);
    // The screen size, the cell size and the atlases again; once the start-up is done every
    // scene lays itself out for the new size.
    static void OnResize();
    // The same for a window resized from outside while the scenes shown stay: between the two,
    // every skeleton of the cache goes on at the new size's scales, every layout animation is
    // made again for the new screen and the resource bar's mounts take its scale, as the scenes
    // would have them made at this size.
    static void OnResizeKeepingScenes();
    // Loads the level's description before its level loader runs: the expert variant once
    // the level is passed, the alchemy reader for alchemy levels.
    static void PrepareLevel(const LevelId& id);
};
