/*
 * Draws a cell's chip directly through its skeletons, but only appends the background and bonus
 * squares to the caller's quad lists. The chip is placed by rect and the squares by centre, so a
 * chip can leave its background behind. The cell itself stays unchanged, though its skeletons take
 * the new position.
 */
#include "game/board/BoardCell.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Render/Graphics.h"
#include "game/board/CellVisual.h"
#include "game/board/QSField.h"
#include "game/scenes/GameTextures.h"
#include "game/values/CellSize.h"

namespace
{

constexpr float kDimmedAlpha = 0.65f;

Engine::Rect Square(Engine::Point centre, float half)
{
    return Engine::Rect{centre.x - half, centre.y - half, centre.x + half, centre.y + half};
}

void DrawAt(Engine::SpineAnimation* skeleton, Engine::Point at, float alpha)
{
    if (skeleton == nullptr)
    {
        return;
    }
    skeleton->position = at;
    skeleton->Draw(false, Engine::Color{1.0f, 1.0f, 1.0f, alpha});
}

} // namespace

void BoardCell::DrawChip(float level, bool moving, bool full) const
{
    // The caller makes one pass for resting cells and one for moving ones; a cell answers only its
    // own.
    if (moving != IsMoving())
    {
        return;
    }
    // At level 0.5 the alpha is 0.65 + 0.35 * 0.5 = 0.825; full ignores level.
    const float alpha = full ? 1.0f : kDimmedAlpha + (1.0f - kDimmedAlpha) * level;
    const Engine::Point at{(rect.x0 + rect.x1) / 2.0f, (rect.y0 + rect.y1) / 2.0f};
    DrawAt(visual->chipSkeleton, at, alpha);
    DrawAt(visual->overlaySkeleton, at, alpha);
}

void BoardCell::AddSelectionQuad(bool selected, std::vector<Engine::GlyphQuad>& quads) const
{
    if (IsHole() || tileLayers > 0 || GameTextures::FieldTileTextures.empty() ||
        GameTextures::FieldTileTextures[0] == nullptr)
    {
        return;
    }
    Engine::GlyphQuad quad;
    quad.rect = Square(centre, scale * CellSize / 2.0f);
    quad.uv =
        selected ? Engine::Rect{0.5f, 0.0f, 1.0f, 1.0f} : Engine::Rect{0.0f, 0.0f, 0.5f, 1.0f};
    quad.color = Engine::ColorWhite;
    quads.push_back(quad);
}

void BoardCell::AddBonusQuad(float size, std::vector<Engine::GlyphQuad>& quads) const
{
    if (IsHole() || !predictedHit)
    {
        return;
    }
    Engine::GlyphQuad quad;
    float frameScale = 1.0f;
    // The frame depends on the shared board clock, so the cells drawn at the same clock value
    // pulse together.
    GameTextures::GetSelectPredictionFrame(static_cast<int>(QSField::BoardClock), quad.uv,
                                           frameScale);
    // With size 100, frameScale 1.2 and scale 0.5 the side is 60, so Square gets 30.
    quad.rect = Square(centre, frameScale * size * scale / 2.0f);
    quad.color = Engine::ColorWhite;
    quads.push_back(quad);
}
