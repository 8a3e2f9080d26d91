#pragma once

#include "Engine/Core/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class BaseScene;
class GUIElement;
class ScoreControl;
class StateButton;
namespace Engine
{
class Texture;
}

// The registry that owns every GUI element. Input goes to the newest element first; elements
// are deleted only after the frame's GUI update, so none disappears while code holds it.
class GUIButtonManager
{
public:
    // Takes ownership and appends the element; callers keep a plain pointer as a view.
    static void Register(std::unique_ptr<GUIElement> element);

    // The first visible element, from the newest back, that accepts; none otherwise.
    static GUIElement* Press(float x, float y);
    static GUIElement* Move(float x, float y);
    // Also reports the click to the analytics listeners.
    static GUIElement* Release(float x, float y);

    // Updates every visible element present when the update began, then deletes the queued ones.
    static void Update();
    static void DrawSceneControls(const BaseScene* scene, int layer);
    // Queues every element of the scene, visible or not.
    static void DestroySceneControls(const BaseScene* scene);
    static void QueueForDeletion(GUIElement* element);

    static StateButton*
    CreateStateButton(int controlId, BaseScene* ownerScene, const Engine::Point& normalCentre,
                      const Engine::Point& normalSize, Engine::Texture* normalTexture,
                      const Engine::Point& pressedCentre, const Engine::Point& pressedSize,
                      Engine::Texture* pressedTexture);
    // The control reads the score it shows from `score`.
    static ScoreControl* CreateScoreControl(BaseScene* ownerScene,
                                            const std::vector<Engine::Rect>& digitRects,
                                            std::function<int32_t()> score);

    // Deletes every element at once. The deletion queue is emptied first, without deleting, so
    // that no freed address stays queued.
    static void DestroyAll();
    static void Shutdown();

    static const std::vector<std::unique_ptr<GUIElement>>& Elements();
    static const std::vector<GUIElement*>& DeletionQueue();
};
