#pragma once
// The credits list: the lines of "credits.txt" in a clipped area, moved by a scroll offset that
// the player drags and the scene runs down by itself. The scene draws the lines; the list takes
// no touch, so the rest of the scene still sees every press and release.

#include "game/dialogs/CreditsLine.h"
#include "game/scenes/GUIElement.h"

#include "Engine/Core/Geometry.h"

#include <string>
#include <vector>

class CreditsControl : public GUIElement
{
public:
    static constexpr const char* FileName = "credits.txt";

    // Lines start at `startY`, which may lie below the top of the clip area.
    CreditsControl(BaseScene* scene, const Engine::Rect& rect, float startY);

    // Reads the file again (a missing or unreadable one gives no lines) and goes back to the
    // start.
    void Load();
    // The lines of a credits text: carriage returns dropped, split at line feeds, the text
    // after the last line feed left out. Heights follow the cell size, widths the rect.
    static std::vector<CreditsLine> BuildLines(std::u16string text, float width);
    // Follows the layout; keeps the scroll offset.
    void SetRect(float startY, const Engine::Rect& rect);
    // Keeps the list between its start and the point where its last line meets the bottom.
    void Clamp();

    void Update() override;
    bool OnTouchDown(float x, float y) override;
    bool OnTouchMove(float x, float y) override;
    bool OnTouchUp(float x, float y) override;

    const std::vector<CreditsLine>& Lines() const { return lines_; }
    const Engine::Rect& ClipRect() const { return rect_; }
    float ScrollOffset() const { return scrollOffset_; }
    float StartOffset() const { return startOffset_; }
    void ScrollBy(float distance);

private:
    static float LineHeight(const CreditsLine& line);

    Engine::Rect rect_;
    bool dragging_ = false;
    Engine::Point lastTouch_;
    bool moved_ = false;
    float scrollOffset_ = 0.0f;
    float startOffset_ = 0.0f;
    std::vector<CreditsLine> lines_;
};
