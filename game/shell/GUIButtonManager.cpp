/*
 * Keeps the GUI elements in a live list, in order of registration, and a second list of those
 * waiting to be deleted. Touches are offered from the newest element back while drawing runs from
 * the oldest forward, so the element drawn last is asked first. Removal is normally deferred:
 * callers queue an element, and the end of Update takes it out of the live list and deletes it.
 * DestroyAll is the exception and deletes at once.
 */
#include "game/shell/GUIButtonManager.h"

#include "game/profile/Analytics.h"
#include "game/profile/AnalyticsListener.h"
#include "game/shell/BaseScene.h"

#include "game/shell/GUIElement.h"
#include "game/shell/ScoreControl.h"
#include "game/shell/StateButton.h"

#include <algorithm>

namespace
{

// A function-local static is built on first use, so elements can register whatever the order in
// which global objects are constructed.
std::vector<GUIElement*>& Live()
{
    static std::vector<GUIElement*> elements;
    return elements;
}

std::vector<GUIElement*>& Queue()
{
    static std::vector<GUIElement*> queue;
    return queue;
}

// From the newest element back, the first visible one whose handler accepts.
template <typename Handler> GUIElement* FirstAccepting(Handler handler)
{
    std::vector<GUIElement*>& live = Live();
    // Counting down by index stays valid if a handler registers an element and the vector
    // reallocates; the newcomer is not offered this touch.
    for (size_t i = live.size(); i-- > 0;)
    {
        GUIElement* element = live[i];
        if (element->Visible && handler(*element))
        {
            return element;
        }
    }
    return nullptr;
}

void DeleteQueued()
{
    std::vector<GUIElement*>& live = Live();
    std::vector<GUIElement*> queue;
    // Taking the queue's contents first means that anything queued by a destructor waits for the
    // next pass instead of disturbing this loop.
    queue.swap(Queue());
    for (GUIElement* queued : queue)
    {
        const auto found = std::find(live.rbegin(), live.rend(), queued);
        if (found == live.rend())
        {
            // An element queued twice is no longer live at its second entry, so it is deleted
            // once.
            continue;
        }
        // A reverse iterator's base lies one place further on, hence the next: in {A, B, C} with B
        // found, this erases B.
        live.erase(std::next(found).base());
        delete queued;
    }
}

} // namespace

void GUIButtonManager::Register(GUIElement* element)
{
    if (element != nullptr)
    {
        Live().push_back(element);
    }
}

GUIElement* GUIButtonManager::Press(float x, float y)
{
    GUIElement* element =
        FirstAccepting([&](GUIElement& candidate) { return candidate.OnTouchDown(x, y); });
    if (element != nullptr && element->RemoveOnPress)
    {
        // The element is only queued, so the returned pointer holds until the next deletion pass.
        QueueForDeletion(element);
    }
    return element;
}

GUIElement* GUIButtonManager::Move(float x, float y)
{
    return FirstAccepting([&](GUIElement& candidate) { return candidate.OnTouchMove(x, y); });
}

GUIElement* GUIButtonManager::Release(float x, float y)
{
    GUIElement* released =
        FirstAccepting([&](GUIElement& candidate) { return candidate.OnTouchUp(x, y); });
    if (released != nullptr && released->OwnerScene != nullptr)
    {
        const int sceneId = released->OwnerScene->Id();
        const int controlId = released->ControlId;
        Analytics::ForEachListener([&](AnalyticsListener& listener)
                                   { listener.OnGUIControlPressed(sceneId, controlId); });
    }
    return released;
}

void GUIButtonManager::Update()
{
    // Elements created by an update wait for the next frame.
    const std::vector<GUIElement*> present = Live();
    // The copy holds raw pointers, so an element's update must queue others for deletion rather
    // than delete them. Visibility is tested at its turn, so an element hidden earlier in this
    // pass is skipped.
    for (GUIElement* element : present)
    {
        if (element->Visible)
        {
            element->Update();
        }
    }
    DeleteQueued();
}

void GUIButtonManager::DrawSceneControls(const BaseScene* scene, int layer)
{
    // This walks the live list itself, so a Draw must not register elements.
    for (GUIElement* element : Live())
    {
        if (element->Visible && element->OwnerScene == scene && element->DrawLayer == layer)
        {
            element->Draw();
        }
    }
}

void GUIButtonManager::DestroySceneControls(const BaseScene* scene)
{
    for (GUIElement* element : Live())
    {
        if (element->OwnerScene == scene)
        {
            // Hidden elements are queued too. They all stay live until the next deletion pass.
            QueueForDeletion(element);
        }
    }
}

void GUIButtonManager::QueueForDeletion(GUIElement* element)
{
    Queue().push_back(element);
}

StateButton* GUIButtonManager::CreateStateButton(int controlId, BaseScene* ownerScene,
                                                 const Engine::Point& normalCentre,
                                                 const Engine::Point& normalSize,
                                                 Engine::Texture* normalTexture,
                                                 const Engine::Point& pressedCentre,
                                                 const Engine::Point& pressedSize,
                                                 Engine::Texture* pressedTexture)
{
    auto* button = new StateButton(controlId, ownerScene, normalCentre, normalSize, normalTexture,
                                   pressedCentre, pressedSize, pressedTexture);
    Register(button);
    return button;
}

ScoreControl* GUIButtonManager::CreateScoreControl(BaseScene* ownerScene,
                                                   const std::vector<Engine::Rect>& digitRects)
{
    auto* control = new ScoreControl(ownerScene);
    control->SetDigitRects(digitRects);
    Register(control);
    return control;
}

void GUIButtonManager::DestroyAll()
{
    // A stale entry could match a new element allocated at the same address and delete it.
    Queue().clear();
    std::vector<GUIElement*> live;
    // Emptying the live list first keeps destructors from finding half-destroyed neighbours
    // through the registry.
    live.swap(Live());
    for (GUIElement* element : live)
    {
        delete element;
    }
}

void GUIButtonManager::Shutdown()
{
    Queue().clear();
    DestroyAll();
    Queue().shrink_to_fit();
    Live().shrink_to_fit();
}

const std::vector<GUIElement*>& GUIButtonManager::Elements()
{
    return Live();
}

const std::vector<GUIElement*>& GUIButtonManager::DeletionQueue()
{
    return Queue();
}
