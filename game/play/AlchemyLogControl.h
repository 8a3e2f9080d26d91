#pragma once
// The list of the alchemy log's dialog: a row of element + element = result per logged reaction,
// in the order of discovery, scrolled by dragging and flinging. The scene draws the rows.

#include "Engine/Core/Geometry.h"
#include "game/scenes/GUIElement.h"
#include "game/scenes/KineticScroller.h"

#include <memory>
#include <vector>

class AlchemyElement;

struct AlchemyLogRow
{
    AlchemyLogRow();
    ~AlchemyLogRow();
    AlchemyLogRow(AlchemyLogRow&&) noexcept;
    AlchemyLogRow& operator=(AlchemyLogRow&&) noexcept;

    // The two ingredients and the result, count 1 each.
    std::unique_ptr<AlchemyElement> A;
    std::unique_ptr<AlchemyElement> B;
    std::unique_ptr<AlchemyElement> R;
    Engine::Point Position;
    Engine::Point Size;
};

class AlchemyLogControl : public GUIElement
{
public:
    static constexpr float kScrollerFactor = 25.0f;
    static constexpr float kScrollerCap = 10.0f;
    // The content counts this much of a row more than its rows.
    static constexpr float kSpareRow = 0.2f;

    // No rows; the list at its top.
    AlchemyLogControl(BaseScene* scene, const Engine::Rect& list, const Engine::Rect& row);
    ~AlchemyLogControl() override;

    // Places the rows at the scroll offset and lets a fling run on.
    void Update() override;
    // Empty: the scene draws the rows.
    void Draw() override;
    // None of the three takes the event, so the scene's buttons still get it.
    bool OnTouchDown(float x, float y) override;
    bool OnTouchMove(float x, float y) override;
    bool OnTouchUp(float x, float y) override;

    // A row per logged key that names two known elements and a reaction whose result shows,
    // in log order; the list back at its top.
    void Rebuild();
    // The new rects; every row takes the row rect's size.
    void SetRect(const Engine::Rect& list, const Engine::Rect& row);
    void ClearRows();
    void Destroy();
    // Keeps the content between its top and its last row, and sets the scroll-bar position.
    void ClampScroll();
    // Whether the rows are taller than the list (the scroll line and thumb show).
    bool Overflows() const;

    Engine::Rect ListRect;
    Engine::Rect RowRect;
    bool DragActive = false;
    Engine::Point LastTouch;
    bool Moved = false;
    float ScrollOffset = 0.0f;
    // The offset with the list at its top: row y0 - list y0.
    float ScrollStart = 0.0f;
    // 0 at the top, 1 at the bottom.
    float ScrollBarPosition = 0.0f;
    std::vector<AlchemyLogRow> Rows;
    KineticScroller Scroller;
};
