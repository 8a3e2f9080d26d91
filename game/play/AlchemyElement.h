#pragma once
// One element standing on the alchemy field: its element, its rect on the screen, selection and
// drag, an optional curved flight, its scale and count, the animator that plays its skeleton,
// and the label with its name that the log's rows draw as well.

#include "Engine/Core/Geometry.h"
#include "Engine/Effects/BezierSpline.h"
#include "game/play/ElementAnimator.h"

#include <cstdint>
#include <memory>
#include <string>

struct AlchemyElementInfo;

// What every piece shares, laid out from the alchemy panel of the game scene: the centre area of
// the panel, the offset at which piece animations are drawn, and the label rect relative to the
// centre of the centre area.
struct AlchemyPieceGeometry
{
    Engine::Rect CentreArea;
    Engine::Point DrawingOffset;
    Engine::Rect LabelRect;
};

class AlchemyElement
{
public:
    // Rect 0, count 0, no flight, scales 1; the animator loads at once.
    explicit AlchemyElement(const AlchemyElementInfo* element);

    // While dragged and not flying: the piece's size centred on drag point + drag offset.
    Engine::Rect GetRect() const;
    bool Flies() const;
    // Once a frame with the owning state's progress t (1 at its start, falling to 0): a pending
    // state first, then the flight at u = 1 - t, which ends at its end time where the last frame
    // put it.
    void UpdateFlight(float t);
    // The flight's place and scale at u = 1 - t without ending it; t = 0 is the path's end.
    void SetFlightPosition(float t);
    // Path cleared, scale 1, "idle" looped.
    void EndFlight();
    // Into the shared skeleton batch, which the field draws; nothing at count 0.
    void DrawAnimation();
    // The label in the animation's slot "rect_element_static", faded with its picture; not in
    // the closing of the popup.
    void Draw(bool defer);
    // The shared label rect scaled to the slot and placed on its centre; nothing while the
    // centre area has no width.
    void DrawLabelIn(const Engine::Rect& slot, const Engine::Color& colour, bool highlighted,
                     bool defer);
    void DrawLabel(const Engine::Rect& rect, const Engine::Color& colour, bool highlighted,
                   bool defer);
    // "ae_" + name from the string table, with " x" and the count above 1.
    std::u16string LabelText() const;
    // Snapped to its path's end, "complete" looped at the scale, and its instance handed to the
    // effect that carries it to the map.
    void StartInterscene(float scale);
    std::string Name() const;

    static AlchemyPieceGeometry Geometry;

    // Not owned; none draws and names nothing.
    const AlchemyElementInfo* Element = nullptr;
    Engine::Rect Rect;
    bool Selected = false;
    bool Dragging = false;
    Engine::Point DragPoint;
    Engine::Point DragOffset;
    // 0 hides the piece.
    int32_t Count = 0;
    // Empty while the piece does not fly.
    Engine::BezierSpline Flight;
    float Scale = 1.0f;
    float StartScale = 1.0f;
    float EndScale = 1.0f;
    std::unique_ptr<ElementAnimator> Animator;
};
