#pragma once
// A bitmap font in the AngelCode BMFont text format: page textures, glyphs and kerning pairs. Text
// becomes glyph quads collected per page and drawn as one batch per page texture, either at once
// or later from the deferred lists.

#include "Engine/Core/Geometry.h"
#include "Engine/Render/Graphics.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine
{
class Texture;

struct Glyph
{
    int32_t id = 0;
    float width = 0.0f;
    float height = 0.0f;
    float xoffset = 0.0f;
    float yoffset = 0.0f;
    float xadvance = 0.0f;
    int page = 0;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
};

struct TextSize
{
    float width = 0.0f;
    float height = 0.0f;
};

enum class FontBatch
{
    Current,
    Deferred,
};

// Cut at every line feed and at every backslash + "n"; empty pieces are dropped, the rest lose
// their trailing white space.
void SplitTextLines(std::u16string_view text, std::vector<std::u16string>& lines);

class Font
{
public:
    using GlyphList = std::vector<GlyphQuad>;

    // A font without pages or glyphs.
    Font() = default;
    // Reads the file through the file system, without descrambling; a missing file gives an
    // empty font.
    explicit Font(const std::string& fileName);

    // Empties the page lists, then reads the BMFont lines of the text.
    void Load(const std::string& text);

    const Glyph* FindGlyph(char16_t unit) const;
    // 0 for a unit without glyph.
    float GetAdvance(char16_t unit, char16_t next, float scale) const;
    float MeasureLineWidth(std::u16string_view line, float scale) const;
    float MeasureHeight(std::u16string_view text, float scale) const;
    // Over the units that are drawn: the backslash and "n" of a line break are no glyphs here.
    float MeasureLinesHeight(const std::vector<std::u16string>& lines, float scale) const;
    TextSize MeasureText(std::u16string_view text, float scale) const;

    // The position is the top-left of the first line unless centred. With defer the quads are
    // only appended to the deferred lists. The outline applies to this one draw.
    void DrawText(std::u16string_view text, const Point& position, float scaleX, float scaleY,
                  bool centreX, bool centreY, bool defer);
    void DrawLine(std::u16string_view line, const Point& position, float scaleX, float scaleY,
                  bool centre);
    // Appends the quads of one line to the current lists; returns the last glyph's advance taken
    // against a blank.
    float EmitGlyphs(std::u16string_view line, const Engine::Color& color, float x, float y,
                     float scaleX, float scaleY);
    // Draws every non-empty list of that kind with its page texture; the lists are kept.
    void FlushBatches(FontBatch which);
    // Appends each page's current quads to its deferred list.
    void DeferBatches();
    void ClearBatches();
    void ClearDeferredBatches();

    std::vector<Texture*> Pages;
    std::vector<GlyphList> Batches;
    std::vector<GlyphList> DeferredBatches;
    std::unordered_map<int32_t, Glyph> Glyphs;
    // Keyed by (first, second) as the file stores them, see KerningKey.
    std::unordered_map<uint64_t, float> Kerning;
    Engine::Color Color = ColorWhite;
    float LineHeight = 0.0f;
    float Spacing = 0.0f;
    bool OutlineEnabled = false;
    // Not owned: the game uses the next font of the list.
    Font* OutlineFont = nullptr;
    Engine::Color OutlineColor = ColorWhite;
    float ShadowPercent = 0.0f;

    static constexpr float kLineSpacing = 0.8f;

    static uint64_t KerningKey(int32_t first, int32_t second);

private:
    void ParseLine(const std::string& line, float& pageWidth, float& pageHeight);
    void AddPage(const std::string& fileName);
    bool HasOutline() const { return OutlineEnabled && OutlineFont != nullptr; }
};

} // namespace Engine
