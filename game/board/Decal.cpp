/*
 * Keeps a decoration's place in cells relative to a reference point and derives its screen
 * rectangle from that. Read and Place fill the saved fields and look up the texture by name. Read
 * leaves the rectangle alone, so PlaceAround must follow it before Draw or Batch, and again
 * whenever the reference moves.
 */
#include "game/board/Decal.h"

#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "game/scenes/GameTextures.h"
#include "game/values/CellSize.h"

#include <utility>

void Decal::Read(const Engine::DescNode& block)
{
    block.GetString(DecorationKeys::Name, Name);
    block.GetFloatPair(DecorationKeys::Pos, Pos.x, Pos.y);
    block.GetFloatPair(DecorationKeys::Scale, Scale.x, Scale.y);
    block.GetBool(DecorationKeys::FlipX, FlipX);
    LookUpTexture();
}

void Decal::Write(Engine::DescWriter& writer) const
{
    writer.WriteString(DecorationKeys::Name, Name);
    writer.WriteFloatPair(DecorationKeys::Pos, Pos.x, Pos.y);
    writer.WriteFloatPair(DecorationKeys::Scale, Scale.x, Scale.y);
    writer.WriteBool(DecorationKeys::FlipX, FlipX);
}

void Decal::Place(const std::string& name, Engine::Point point, Engine::Point reference,
                  Engine::Point scale)
{
    Name = name;
    // The inverse of PlaceAround: a point one and a half cells right of the reference and one
    // above it gives Pos (1.5, -1).
    Pos = Engine::Point{(point.x - reference.x) / CellSize, (point.y - reference.y) / CellSize};
    Scale = scale;
    LookUpTexture();
    if (Texture != nullptr)
    {
        Engine::Graphics::BindTexture(Texture);
    }
    PlaceAround(reference);
}

void Decal::PlaceAround(Engine::Point reference)
{
    // Pos is the centre of the picture, not its corner, so a change of Scale grows it evenly to
    // all sides.
    const Engine::Point centre{reference.x + Pos.x * CellSize, reference.y + Pos.y * CellSize};
    const Engine::Point half{Scale.x * CellSize / 2.0f, Scale.y * CellSize / 2.0f};
    ScreenRect =
        Engine::Rect{centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
}

void Decal::Draw() const
{
    Engine::Graphics::BindTexture(Texture);
    const Engine::Rect& r = ScreenRect;
    const float z = Engine::Graphics::kDepth;
    // Exchanging the left and right texture edges mirrors the picture while the quad keeps its
    // place.
    const Engine::Rect uv =
        FlipX ? Engine::Rect{1.0f, 0.0f, 0.0f, 1.0f} : Engine::Rect{0.0f, 0.0f, 1.0f, 1.0f};
    const Engine::Color white = Engine::ColorWhite;
    Engine::Graphics::DrawQuad({r.x0, r.y0, z}, {r.x1, r.y0, z}, {r.x0, r.y1, z}, {r.x1, r.y1, z},
                               uv, white, white, white, white);
}

void Decal::Batch(std::vector<Engine::GlyphQuad>& quads) const
{
    Engine::GlyphQuad quad;
    // Binds nothing: the caller has to draw the batch with the page that holds this texture.
    quad.rect = ScreenRect;
    quad.uv = PageUV();
    quad.angle = 0.0f;
    quad.color = Engine::ColorWhite;
    quads.push_back(quad);
}

Engine::Rect Decal::PageUV() const
{
    Engine::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (Texture != nullptr)
    {
        const Engine::Texture& t = *Texture;
        // Offset plus scale gives the far edge: an offset of 0.25 and a scale of 0.5 cover 0.25 to
        // 0.75, and FlipX turns that into 0.75 to 0.25. Without a texture the whole page is used.
        uv = {t.uvOffsetX, t.uvOffsetY, t.uvOffsetX + t.uvScaleX, t.uvOffsetY + t.uvScaleY};
    }
    if (FlipX)
    {
        std::swap(uv.x0, uv.x1);
    }
    return uv;
}

// The pointer follows Name only through this call, so it has to run after each change of the name.
void Decal::LookUpTexture()
{
    Texture = GameTextures::FindDecalPrefix(Name);
}
