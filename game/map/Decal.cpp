/*
 * Keeps a decoration's place in cells relative to a reference point and turns it into a screen
 * rectangle. Read and Place both fill the fields and then fetch the texture by name; Write stores
 * the same four keys that Read takes. Read leaves ScreenRect untouched, so PlaceAround has to
 * follow it once the reference is known, while Place calls it itself.
 */
#include "game/map/Decal.h"

#include "game/shell/CellSize.h"
#include "game/shell/GameTextures.h"

void Decal::Read(const Engine::DescNode& block)
{
    block.GetString("Name", Name);
    block.GetFloatPair("Pos", Pos.x, Pos.y);
    block.GetFloatPair("Scale", Scale.x, Scale.y);
    block.GetBool("FlipX", FlipX);
    LookUpTexture();
}

void Decal::Write(Engine::DescWriter& writer) const
{
    writer.WriteString("Name", Name);
    writer.WriteFloatPair("Pos", Pos.x, Pos.y);
    writer.WriteFloatPair("Scale", Scale.x, Scale.y);
    writer.WriteBool("FlipX", FlipX);
}

void Decal::Place(const std::string& name, Engine::Point point, Engine::Point reference,
                  Engine::Point scale)
{
    Name = name;
    // Inverse of the sum in PlaceAround: a point three cells right of the reference gives Pos.x =
    // 3.
    Pos = Engine::Point{(point.x - reference.x) / CellSize, (point.y - reference.y) / CellSize};
    Scale = scale;
    LookUpTexture();
    PlaceAround(reference);
}

void Decal::PlaceAround(Engine::Point reference)
{
    const Engine::Point centre{reference.x + Pos.x * CellSize, reference.y + Pos.y * CellSize};
    // Scale counts cells, so a scale of 2 reaches one cell to each side of the centre.
    const Engine::Point half{Scale.x * CellSize / 2.0f, Scale.y * CellSize / 2.0f};
    ScreenRect =
        Engine::Rect{centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
}

void Decal::Draw() const
{
}

void Decal::Batch(std::vector<Engine::GlyphQuad>&) const
{
}

void Decal::LookUpTexture()
{
    Texture = GameTextures::FindDecalPrefix(Name);
}
