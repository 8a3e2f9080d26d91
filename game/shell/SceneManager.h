#pragma once

class BaseScene;
struct LevelId;

// The current scene and the pending switch.
class SceneManager
{
public:
    static BaseScene* CurrentScene;
    static BaseScene* PendingScene;

    // With no current scene the new scene becomes current at once and is entered; otherwise
    // it becomes the pending scene, replacing an earlier request.
    static void SwitchTo(BaseScene* scene);
    // The once-per-frame switch; it lands with the scene framework.
    static void ApplyPending();
    static void ForwardTouchDown(float x, float y);
    static void ForwardTouchMove(float x, float y);
    static void OnResize();
    // Loads the level's description before its level loader runs: the expert variant once
    // the level is passed, the alchemy reader for alchemy levels.
    static void PrepareLevel(const LevelId& id);
};
