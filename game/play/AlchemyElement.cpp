/*
 * Moves and draws one piece of the alchemy mode, a spine animation with a text label and a count.
 * Rect holds its resting or flying place, and GetRect gives one at the pointer instead while the
 * piece is dragged. UpdateFlight takes a time that counts down, with 1 - t as the progress along
 * the curve, until EndFlight clears the points. DrawAnimation and Draw paint picture and label
 * separately, both placed with the shared Geometry.
 */
#include "game/play/AlchemyElement.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Strings/StringTable.h"
#include "game/play/AlchemyData.h"
#include "game/play/GameFX.h"
#include "game/scenes/GUIControl.h"

#include <cmath>
#include <string>

AlchemyPieceGeometry AlchemyElement::Geometry;

namespace
{

constexpr int kLabelFont = 0;
constexpr float kDraggedLabel = 1.12f;
constexpr const char* kLabelSlot = "rect_element_static";
constexpr const char* kPictureSlot = "ae_elements";
const Engine::Color kHighlightedOutline{148.0f / 255.0f, 62.0f / 255.0f, 0.0f, 1.0f};
const Engine::Color kPlainOutline{183.0f / 255.0f, 44.0f / 255.0f, 0.0f, 1.0f};
constexpr float kHighlightedOffset = -15.0f;
constexpr float kPlainOffset = 5.0f;

Engine::Point Centre(const Engine::Rect& r)
{
    return {(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
}

Engine::Rect Around(const Engine::Point& c, float width, float height)
{
    return {c.x - width * 0.5f, c.y - height * 0.5f, c.x + width * 0.5f, c.y + height * 0.5f};
}

} // namespace

// Without an element the animator gets id 0 and Name() is empty. Only the pointer is kept, so the
// element info has to outlive the piece.
AlchemyElement::AlchemyElement(const AlchemyElementInfo* element)
    : Element(element),
      Animator(std::make_unique<ElementAnimator>(element != nullptr ? element->Id : 0))
{
    Animator->Load();
}

std::string AlchemyElement::Name() const
{
    return Element != nullptr ? Element->Name : std::string();
}

// A flight takes precedence over dragging. The dragged rectangle has the size of Rect, which
// itself stays unchanged.
Engine::Rect AlchemyElement::GetRect() const
{
    if (!Dragging || Flies())
    {
        return Rect;
    }
    return Around({DragPoint.x + DragOffset.x, DragPoint.y + DragOffset.y}, Rect.x1 - Rect.x0,
                  Rect.y1 - Rect.y0);
}

bool AlchemyElement::Flies() const
{
    return !Flight.InputPoints.empty();
}

void AlchemyElement::UpdateFlight(float t)
{
    // A pending state is applied once at most: the request is reset to -1 below whether or not it
    // was in range.
    if (Animator->PendingState >= 0 && Animator->PendingState <= ElementAnimator::Interscene)
    {
        Animator->SetState(Animator->PendingState, Animator->PendingLoop);
    }
    Animator->PendingState = -1;
    Animator->PendingLoop = false;
    if (Flies() && 1.0f - t >= Flight.EndTime)
    {
        // Sets Idle, which replaces a pending state applied just above.
        EndFlight();
        return;
    }
    SetFlightPosition(t);
}

void AlchemyElement::SetFlightPosition(float t)
{
    if (!Flies())
    {
        return;
    }
    const float u = 1.0f - t;
    Engine::Point at;
    Flight.GetPoint(u, at);
    Rect = Around(at, Rect.x1 - Rect.x0, Rect.y1 - Rect.y0);
    // Equal scales leave Scale untouched. Otherwise it is linear in u: from 1.0 to 0.5 at t =
    // 0.25, u is 0.75 and Scale becomes -0.5 * 0.75 + 1.0 = 0.625.
    if (StartScale != EndScale)
    {
        Scale = (EndScale - StartScale) * u + StartScale;
    }
}

void AlchemyElement::EndFlight()
{
    // Flies() tests this list, so emptying it is what ends the flight.
    Flight.InputPoints.clear();
    Flight.ControlPoints.clear();
    Scale = 1.0f;
    Animator->SetState(ElementAnimator::Idle, true);
}

void AlchemyElement::DrawAnimation()
{
    Engine::SpineAnimation* animation = Animator->Animation;
    if (Count <= 0 || animation == nullptr)
    {
        return;
    }
    // Where the piece is now: a dragged piece follows the pointer.
    const Engine::Point c = Centre(GetRect());
    animation->position = {c.x + Geometry.DrawingOffset.x, c.y + Geometry.DrawingOffset.y};
    animation->SetScale(Scale, Scale);
    animation->alpha = 1.0f;
    animation->Draw(true, Engine::ColorWhite);
}

void AlchemyElement::Draw(bool defer)
{
    if (Count <= 0 || Animator->AnimationState == ElementAnimator::CongratulationDeactivate)
    {
        return;
    }
    Engine::Color colour = Engine::ColorWhite;
    // The label takes the colour of the picture's slot, so the two change together; without an
    // animation it stays white.
    if (Animator->Animation != nullptr)
    {
        Animator->Animation->GetSlotColor(colour, kPictureSlot);
    }
    DrawLabelIn(Animator->GetSlotRect(kLabelSlot), colour, true, defer);
}

void AlchemyElement::DrawLabelIn(const Engine::Rect& slot, const Engine::Color& colour,
                                 bool highlighted, bool defer)
{
    const float area = Geometry.CentreArea.x1 - Geometry.CentreArea.x0;
    // The width is the divisor below, so nothing can be drawn while the centre area is empty.
    if (area == 0.0f)
    {
        return;
    }
    // LabelRect is relative to the centre and scales with the slot. A slot 60 wide over an area
    // 120 wide gives k = 0.5, so label edges at -40 and 40 land 20 either side of the slot's
    // centre.
    const float k = (slot.x1 - slot.x0) / area;
    const Engine::Point c = Centre(slot);
    const Engine::Rect& label = Geometry.LabelRect;
    DrawLabel({label.x0 * k + c.x, label.y0 * k + c.y, label.x1 * k + c.x, label.y1 * k + c.y},
              colour, highlighted, defer);
}

void AlchemyElement::DrawLabel(const Engine::Rect& rect, const Engine::Color& colour,
                               bool highlighted, bool defer)
{
    ApplyTextStyle(kLabelFont, colour, true, highlighted ? kHighlightedOutline : kPlainOutline,
                   highlighted ? kHighlightedOffset : kPlainOffset);
    Engine::Font* font = Engine::FontManager::Current();
    if (font == nullptr || font->LineHeight <= 0.0f)
    {
        return;
    }
    // Fits one line to the height of the rectangle: 24 over a line height of 48 gives 0.5, or 0.56
    // while dragged.
    float size = (rect.y1 - rect.y0) / font->LineHeight;
    if (Dragging)
    {
        size *= kDraggedLabel;
    }
    if (size > 0.0f)
    {
        font->DrawText(LabelText(), Centre(rect), size, size, true, true, defer);
    }
}

std::u16string AlchemyElement::LabelText() const
{
    std::u16string text = Engine::StringTable::Get("ae_" + Name());
    // The count is shown from two upwards: 3 adds " x3", while 1 adds nothing.
    if (Count > 1)
    {
        text += u" x" + Engine::StringToWide(std::to_string(Count));
    }
    return text;
}

void AlchemyElement::StartInterscene(float scale)
{
    if (Flies())
    {
        // Time 0 is full progress, so Rect moves to the end of the curve before the points are
        // cleared.
        SetFlightPosition(0.0f);
        EndFlight();
    }
    Engine::SpineAnimation* animation = Animator->Animation;
    if (animation != nullptr)
    {
        animation->Stop();
    }
    // Has to follow EndFlight, which would set the state back to Idle.
    Animator->SetState(ElementAnimator::Complete, true);
    Scale = scale;
    if (animation != nullptr)
    {
        animation->SetScale(scale, scale);
    }
    const Engine::Point c = Centre(Rect);
    // The animation is handed over last, so stopping it, its state and its scale are settled while
    // the animator still holds it.
    GameFX::StartElementInterscene({c.x + Geometry.DrawingOffset.x, c.y + Geometry.DrawingOffset.y},
                                   Name(), Animator->TakeAnimation());
}
