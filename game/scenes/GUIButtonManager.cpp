/*
 * Owns the GUI elements of all scenes in one list, kept in registration order. Touches run through
 * it from newest to oldest and drawing from oldest to newest, so the element drawn last within a
 * layer is asked first. Deletion is deferred: elements are queued by pointer and freed at the end
 * of Update, which keeps pointers usable while a touch or an update is still being handled.
 * DestroyAll is the exception and frees at once.
 */
#include "game/scenes/GUIButtonManager.h"

#include "game/profile/Analytics.h"
#include "game/profile/AnalyticsListener.h"
#include "game/scenes/BaseScene.h"

#include "game/scenes/GUIElement.h"
#include "game/scenes/ScoreControl.h"
#include "game/scenes/StateButton.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace
{

std::vector<std::unique_ptr<GUIElement>>& Live()
{
    static std::vector<std::unique_ptr<GUIElement>> elements;
    return elements;
}

// Holds plain pointers that own nothing; the same element may be queued more than once.
std::vector<GUIElement*>& Queue()
{
    static std::vector<GUIElement*> queue;
    return queue;
}

// From the newest element back, the first visible one whose handler accepts.
template <typename Handler> GUIElement* FirstAccepting(Handler handler)
{
    std::vector<std::unique_ptr<GUIElement>>& live = Live();
    // Walks by index and reads the list afresh at each step, so a handler that registers an
    // element does not break the loop. An empty list ends it at once.
    for (size_t i = live.size(); i-- > 0;)
    {
        GUIElement* element = live[i].get();
        if (element->Visible && handler(*element))
        {
            return element;
        }
    }
    return nullptr;
}

void DeleteQueued()
{
    std::vector<std::unique_ptr<GUIElement>>& live = Live();
    std::vector<GUIElement*> queue;
    // Takes the queue away first, so anything queued by a destructor during this pass lands in the
    // fresh queue and waits for the next one.
    queue.swap(Queue());
    for (GUIElement* queued : queue)
    {
        // Compares addresses without touching the queued element. If one was queued twice, the
        // first entry removes it and the second finds nothing and is skipped.
        const auto found =
            std::find_if(live.rbegin(), live.rend(),
                         [&](const std::unique_ptr<GUIElement>& e) { return e.get() == queued; });
        if (found == live.rend())
        {
            continue;
        }
        // Deleted once the list is whole again.
        const std::unique_ptr<GUIElement> gone = std::move(*found);
        // A reverse iterator's base lies one place after its element, so it is advanced before the
        // conversion. In a list of three, a match on the last gives index 2.
        live.erase(std::next(found).base());
    }
}

} // namespace

void GUIButtonManager::Register(std::unique_ptr<GUIElement> element)
{
    // Null is dropped here because the loops over the list use each element without testing it.
    if (element != nullptr)
    {
        Live().push_back(std::move(element));
    }
}

GUIElement* GUIButtonManager::Press(float x, float y)
{
    GUIElement* element =
        FirstAccepting([&](GUIElement& candidate) { return candidate.OnTouchDown(x, y); });
    if (element != nullptr && element->RemoveOnPress)
    {
        // The element is only queued, so the pointer returned below is still valid for the caller.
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
        // Both ids are copied before any listener runs, so the listeners' calls do not depend on
        // the element.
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
    std::vector<GUIElement*> present;
    for (const std::unique_ptr<GUIElement>& element : Live())
    {
        present.push_back(element.get());
    }
    // Walking a copy of the pointers also keeps the loop valid when an update registers an element
    // and the list reallocates. Elements queued meanwhile remain alive until DeleteQueued below.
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
    for (const std::unique_ptr<GUIElement>& element : Live())
    {
        if (element->Visible && element->OwnerScene == scene && element->DrawLayer == layer)
        {
            element->Draw();
        }
    }
}

// Only queues the scene's elements; they remain in the list, and can still be drawn or touched,
// until the next Update.
void GUIButtonManager::DestroySceneControls(const BaseScene* scene)
{
    for (const std::unique_ptr<GUIElement>& element : Live())
    {
        if (element->OwnerScene == scene)
        {
            QueueForDeletion(element.get());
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
    auto owned =
        std::make_unique<StateButton>(controlId, ownerScene, normalCentre, normalSize,
                                      normalTexture, pressedCentre, pressedSize, pressedTexture);
    // The plain pointer is taken before the move, which leaves owned empty.
    StateButton* button = owned.get();
    Register(std::move(owned));
    return button;
}

ScoreControl* GUIButtonManager::CreateScoreControl(BaseScene* ownerScene,
                                                   const std::vector<Engine::Rect>& digitRects,
                                                   std::function<int32_t()> score)
{
    auto owned = std::make_unique<ScoreControl>(ownerScene, std::move(score));
    ScoreControl* control = owned.get();
    control->SetDigitRects(digitRects);
    Register(std::move(owned));
    return control;
}

void GUIButtonManager::DestroyAll()
{
    // A leftover queue entry could match a later element allocated at the same address, so the
    // queue is emptied along with the list.
    Queue().clear();
    std::vector<std::unique_ptr<GUIElement>> live;
    // The list is emptied before the elements are freed, so a destructor that looks at it finds no
    // half-destroyed entries.
    live.swap(Live());
    // In registration order.
    for (std::unique_ptr<GUIElement>& element : live)
    {
        element.reset();
    }
}

void GUIButtonManager::Shutdown()
{
    Queue().clear();
    DestroyAll();
    // Clearing keeps a vector's capacity; this asks for the memory back, which the library may
    // decline.
    Queue().shrink_to_fit();
    Live().shrink_to_fit();
}

// Returns the list itself, not a copy, so registering or deleting an element can invalidate a
// caller's iterators.
const std::vector<std::unique_ptr<GUIElement>>& GUIButtonManager::Elements()
{
    return Live();
}

const std::vector<GUIElement*>& GUIButtonManager::DeletionQueue()
{
    return Queue();
}
