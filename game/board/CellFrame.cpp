/*
 * Draws the marked cell's frame as two enlarged quads on the same centre, appended to the caller's
 * batch; an unmarked cell adds nothing.
 */
#include "game/board/CellFrame.h"

#include "Engine/Render/Graphics.h"
#include "game/board/BoardCell.h"
#include "game/board/QSField.h"

#include <cmath>

namespace
{

constexpr float kFrameSize = 1.2f;

} // namespace

void CellFrame::AddQuads(const BoardCell& cell, std::vector<Engine::GlyphQuad>& quads)
{
    if (!HasFrame(cell.mark))
    {
        return;
    }
    const Engine::Rect& r = cell.rect;
    const float cx = (r.x0 + r.x1) / 2.0f;
    const float cy = (r.y0 + r.y1) / 2.0f;
    const float hw = (r.x1 - r.x0) * kFrameSize / 2.0f;
    const float hh = (r.y1 - r.y0) * kFrameSize / 2.0f;
    // The clock divided by 100 is the angle, wrapped at 360: 9000 gives 90, and 36000 starts again
    // at 0. Both quads share it with opposite signs.
    const float angle = std::fmod(QSField::BoardClock / 100.0f, 360.0f);
    for (const float turn : {angle, -angle})
    {
        Engine::GlyphQuad quad;
        quad.rect = Engine::Rect{cx - hw, cy - hh, cx + hw, cy + hh};
        quad.uv = Engine::Rect{0.0f, 0.0f, 1.0f, 1.0f};
        quad.angle = turn;
        quad.color = Engine::ColorWhite;
        quads.push_back(quad);
    }
}
