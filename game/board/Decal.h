#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"

#include <string>
#include <vector>

namespace Engine
{
class Texture;
struct GlyphQuad;
} // namespace Engine

// The keys of a level's decorations file (level name + ".lvl_d"), which the decoration editor
// writes and the level reads, named once for both.
namespace DecorationKeys
{
inline constexpr const char* Gradient = "Gradient";
inline constexpr const char* Block = "<Decal>";
inline constexpr const char* Name = "Name";
inline constexpr const char* Pos = "Pos";
inline constexpr const char* Scale = "Scale";
inline constexpr const char* FlipX = "FlipX";
} // namespace DecorationKeys

// One decoration picture over a match-3 level: a field decal texture placed in board cells
// from a reference point (x right, y down).
class Decal
{
public:
    // The "<Decal>" block; absent keys, and pairs without exactly two numbers, keep the field.
    void Read(const Engine::DescNode& block);
    void Write(Engine::DescWriter& writer) const;
    // Pos from the point's offset to the reference in cells; the texture is looked up and bound,
    // and the screen rectangle follows.
    void Place(const std::string& name, Engine::Point point, Engine::Point reference,
               Engine::Point scale);
    // The screen rectangle around reference + Pos, Scale cells wide and high.
    void PlaceAround(Engine::Point reference);
    // The screen rectangle as one white quad with the texture (none: untextured), mirrored
    // horizontally with FlipX.
    void Draw() const;
    // The same quad appended to a batch drawn with the texture's atlas page: the texture's own
    // part of the page, mirrored the same way.
    void Batch(std::vector<Engine::GlyphQuad>& quads) const;
    // The part of its page the texture covers, left to right, or right to left with FlipX.
    Engine::Rect PageUV() const;

    std::string Name;
    Engine::Point Pos{0.0f, 0.0f};
    Engine::Point Scale{1.0f, 1.0f};
    bool FlipX = false;
    // Not saved.
    Engine::Texture* Texture = nullptr;
    Engine::Rect ScreenRect;

private:
    void LookUpTexture();
};
