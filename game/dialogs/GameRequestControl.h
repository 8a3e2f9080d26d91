#pragma once
// The scrolling list of social requests in the messages dialog: one row per request of the chosen
// list, a check mark on each, dragged with a kinetic fling, and the list's actions (toggle one
// row, set every row, accept the checked ones). It draws nothing: the dialog draws the rows where
// the list has placed them.

#include "Engine/Core/Geometry.h"
#include "game/dialogs/GameRequestRow.h"
#include "game/scenes/GUIElement.h"
#include "game/scenes/KineticScroller.h"

#include <vector>

class Player;

class GameRequestControl : public GUIElement
{
public:
    // The list kinds; any other value shows no list (the invite tab).
    static constexpr int SendKind = 0;
    static constexpr int AskKind = 1;
    static constexpr int InboxKind = 2;
    static constexpr int NoListKind = 3;
    static constexpr float kFlingFactor = 25.0f;
    static constexpr float kFlingCap = 10.0f;

    GameRequestControl(BaseScene* scene, const Engine::Rect& listRect,
                       const Engine::Rect& rowTemplate);

    // Rows from the list of the list kind, unchecked, scrolled to the top.
    void Rebuild();
    // Places the rows and carries the fling on by one frame.
    void Update() override;
    // The drag; each answers false, so the elements below get the event as well.
    bool OnTouchDown(float x, float y) override;
    bool OnTouchMove(float x, float y) override;
    bool OnTouchUp(float x, float y) override;

    // Keeps the offset between the limits and computes the scroll fraction.
    void ClampOffset();
    // Flips the row's check mark and answers the new state; false and no change for an index
    // past the end or a row that is not enabled.
    bool ToggleRow(unsigned index);
    // Every enabled row gets the value; the others keep theirs.
    void CheckAll(bool value);
    // Accepts every checked, enabled row, from the last to the first. Accepted inbox rows leave
    // the inbox and the list; send and ask rows stay, under their cool-down.
    void AcceptChecked();

    bool IsInbox() const { return ListKind == InboxKind; }
    // The friend the row is about: the sender on the inbox, the addressee otherwise; none when
    // that player is not installed.
    Player* RowPlayer(const GameRequestRow& row) const;
    // An installed friend's inbox row, or a send or ask row whose cool-down has run out.
    bool IsRowEnabled(const GameRequestRow& row) const;
    bool IsInside(float x, float y) const;
    float RowHeight() const;

    int ListKind = InboxKind;
    Engine::Rect ListRect;
    Engine::Rect RowTemplate;
    bool Dragging = false;
    Engine::Point LastPoint;
    bool Moved = false;
    float ScrollOffset = 0.0f;
    // The offset at which row 0 lies at the template's place.
    float TopLimit = 0.0f;
    // 0 at the top, 1 at the bottom of the scroll range.
    float ScrollFraction = 0.0f;
    std::vector<GameRequestRow> Rows;
    KineticScroller Scroller;
};
