#pragma once

#include <vector>

class BaseScene;

// The current scene and the pending switch, and the scenes by their ids: a registry the
// program's assembly fills at start (game/shell/SceneList.cpp), since only it names the concrete
// scenes. A new window size and the level's preparation are requests to it (SceneRequests).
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
    // The registry: an id with the way to build its scene, added in registration order (an id
    // added again takes the new way), and the scenes whose layouts LayoutAll preloads, in order.
    static void AddScene(int sceneId, BaseScene& (*scene)());
    static void SetPreloadedLayouts(std::vector<int> sceneIds);
    // Preloads the layout controls of those scenes at start-up, without binding textures.
    static void LayoutAll();
    static void ForwardTouchDown(float x, float y);
    static void ForwardTouchMove(float x, float y);
};
