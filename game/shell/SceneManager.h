#pragma once

class BaseScene;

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
};
