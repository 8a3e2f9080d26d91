/*
 * Loads a bitmap font from a text description and measures and draws UTF-16 text with it. Parsing
 * fills the glyph and kerning tables and adds one texture and two quad lists per page. DrawText
 * splits the text into lines, turns each glyph into a quad in the list of its page, then draws the
 * lists or puts them off. Measuring and drawing share the same line splitting and advance, so
 * centred text fits its measured size. An outline comes from a second font, which gets the same
 * lines and is drawn first.
 */
#include "Engine/Fonts/Font.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Render/TextureManager.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Engine
{

namespace
{

// The text after key up to the next blank, every double quote removed. Keys are plain substrings.
std::string GetKeyValue(const std::string& line, std::string_view key)
{
    // The first occurrence counts. In "lineHeight=32 base=26" the key "lineHeight=" gives "32"; a
    // value with a blank inside is cut there.
    const size_t at = line.find(key);
    if (at == std::string::npos)
    {
        return {};
    }
    const size_t start = at + key.size();
    const size_t end = line.find(' ', start);
    std::string value = line.substr(start, end == std::string::npos ? end : end - start);
    value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
    return value;
}

float GetKeyFloat(const std::string& line, std::string_view key)
{
    // An absent key gives an empty string, which atof turns into 0.
    return static_cast<float>(std::atof(GetKeyValue(line, key).c_str()));
}

int32_t GetKeyId(const std::string& line, std::string_view key)
{
    // Parsed in 64 bits and then narrowed, so an id written as 4294967295 becomes -1.
    return static_cast<int32_t>(std::atoll(GetKeyValue(line, key).c_str()));
}

// "a,b": the first value.
float GetKeyFloatPairFirst(const std::string& line, std::string_view key)
{
    const std::string value = GetKeyValue(line, key);
    return static_cast<float>(std::atof(value.substr(0, value.find(',')).c_str()));
}

bool Contains(const std::string& line, std::string_view part)
{
    return line.find(part) != std::string::npos;
}

} // namespace

// Breaks at a line feed and at a backslash followed by "n". Empty pieces are dropped, so two
// breaks in a row add no blank line; a piece of blanks still counts, as it is tested before it is
// trimmed.
void SplitTextLines(std::u16string_view text, std::vector<std::u16string>& lines)
{
    lines.clear();
    std::u16string piece;
    auto endPiece = [&]()
    {
        if (!piece.empty())
        {
            lines.push_back(TrimRightW(piece));
        }
        piece.clear();
    };
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == u'\n')
        {
            endPiece();
            // Takes a carriage return after the line feed as part of the same break, so it does
            // not start the next line.
            if (i + 1 < text.size() && text[i + 1] == u'\r')
            {
                ++i;
            }
        }
        else if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'n')
        {
            endPiece();
            ++i;
        }
        else
        {
            piece.push_back(text[i]);
        }
    }
    endPiece();
}

Font::Font(const std::string& fileName)
{
    std::string text;
    // A missing file loads as an empty font.
    static_cast<void>(FileSystem::ReadText(fileName, text, false));
    Load(text);
}

// Packs the ordered pair into one key, the first id in the upper half. The casts to 32 unsigned
// bits keep a negative second id from spreading its sign over the first.
uint64_t Font::KerningKey(int32_t first, int32_t second)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(first)) << 32) |
           static_cast<uint32_t>(second);
}

void Font::Load(const std::string& text)
{
    Pages.clear();
    Batches.clear();
    DeferredBatches.clear();
    std::vector<std::string> lines;
    SplitLines(text, lines);
    // The page size outlives the single line: the "common" line sets it and the "char" lines
    // divide by it, so "common" has to come first in the file.
    float pageWidth = 0.0f;
    float pageHeight = 0.0f;
    for (const std::string& line : lines)
    {
        ParseLine(line, pageWidth, pageHeight);
    }
}

void Font::ParseLine(const std::string& line, float& pageWidth, float& pageHeight)
{
    // The blank at the end of each tag matters: "chars count=95" does not pass for "char ", nor
    // does the "page=" of a glyph line for "page ". The first match decides.
    if (Contains(line, "info "))
    {
        Spacing = GetKeyFloatPairFirst(line, "spacing=");
    }
    else if (Contains(line, "common "))
    {
        LineHeight = GetKeyFloat(line, "lineHeight=");
        pageWidth = GetKeyFloat(line, "scaleW=");
        pageHeight = GetKeyFloat(line, "scaleH=");
    }
    else if (Contains(line, "page "))
    {
        // The page's id is not read. Its place among the page lines is the index that glyphs refer
        // to, so pages have to be listed in order from 0.
        AddPage(GetKeyValue(line, "file="));
    }
    else if (Contains(line, "char "))
    {
        Glyph glyph;
        glyph.id = GetKeyId(line, "id=");
        glyph.xoffset = GetKeyFloat(line, "xoffset=");
        glyph.yoffset = GetKeyFloat(line, "yoffset=");
        glyph.xadvance = GetKeyFloat(line, "xadvance=");
        glyph.page = std::atoi(GetKeyValue(line, "page=").c_str());
        const float x = GetKeyFloat(line, "x=");
        const float y = GetKeyFloat(line, "y=");
        glyph.width = GetKeyFloat(line, "width=");
        glyph.height = GetKeyFloat(line, "height=");
        // Pixels become fractions of the page: x 128 and width 32 on a page 512 wide give u from
        // 0.25 to 0.3125.
        glyph.u0 = x / pageWidth;
        glyph.v0 = y / pageHeight;
        glyph.u1 = (x + glyph.width) / pageWidth;
        glyph.v1 = (y + glyph.height) / pageHeight;
        Glyphs[glyph.id] = glyph;
    }
    else if (Contains(line, "kerning "))
    {
        Kerning[KerningKey(GetKeyId(line, "first="), GetKeyId(line, "second="))] =
            GetKeyFloat(line, "amount=");
    }
}

void Font::AddPage(const std::string& fileName)
{
    Texture* texture = TextureManager::GetTexture(fileName);
    // Added even when the texture is null. Pages and both batch lists must grow together, as one
    // page number indexes all three.
    Pages.push_back(texture);
    Batches.emplace_back();
    DeferredBatches.emplace_back();
    if (texture != nullptr)
    {
        // Bound now so that the page is loaded before the first text needs it.
        Graphics::BindTexture(texture);
    }
}

// Null when the font lacks the unit. The lookup is by single UTF-16 unit, so the halves of a
// surrogate pair are looked up separately.
const Glyph* Font::FindGlyph(char16_t unit) const
{
    auto found = Glyphs.find(static_cast<int32_t>(unit));
    return found != Glyphs.end() ? &found->second : nullptr;
}

// The distance from one glyph's origin to the next: spacing 1, xadvance 20 and kerning -2 at scale
// 0.5 give 9.5. A missing glyph takes no room.
float Font::GetAdvance(char16_t unit, char16_t next, float scale) const
{
    const Glyph* glyph = FindGlyph(unit);
    if (glyph == nullptr)
    {
        return 0.0f;
    }
    // Kerning is directional: a pair applies only when its first glyph is followed by its
    // second, in the order the file stores them.
    float kerning = 0.0f;
    auto pair = Kerning.find(KerningKey(unit, next));
    if (pair != Kerning.end())
    {
        kerning = pair->second;
    }
    return (Spacing + glyph->xadvance + kerning) * scale;
}

float Font::MeasureLineWidth(std::u16string_view line, float scale) const
{
    if (line.empty())
    {
        return 0.0f;
    }
    float width = 0.0f;
    // All units but the last count with their advance, the last with its bare width, so no gap
    // trails the line: an advance of 20 and a last width of 15 make 35.
    for (size_t i = 0; i + 1 < line.size(); ++i)
    {
        width += GetAdvance(line[i], line[i + 1], scale);
    }
    if (const Glyph* last = FindGlyph(line.back()))
    {
        width += last->width * scale;
    }
    return width;
}

// The text is passed on unsplit, as a single line, so line breaks add no line gaps here.
float Font::MeasureHeight(std::u16string_view text, float scale) const
{
    return MeasureLinesHeight({std::u16string(text)}, scale);
}

// Spans from the highest glyph top to the lowest glyph bottom as if all lines lay on each other;
// callers add the line gaps. Glyphs at yoffset 4 with height 20 and at 10 with height 18 reach
// from 4 to 28, so 24. Without a known glyph the result is 0.
float Font::MeasureLinesHeight(const std::vector<std::u16string>& lines, float scale) const
{
    float top = std::numeric_limits<float>::max();
    float bottom = std::numeric_limits<float>::lowest();
    bool any = false;
    for (const std::u16string& line : lines)
    {
        for (char16_t unit : line)
        {
            if (const Glyph* glyph = FindGlyph(unit))
            {
                top = std::min(top, glyph->yoffset);
                bottom = std::max(bottom, glyph->yoffset + glyph->height);
                any = true;
            }
        }
    }
    return any ? (bottom - top) * scale : 0.0f;
}

TextSize Font::MeasureText(std::u16string_view text, float scale) const
{
    std::vector<std::u16string> lines;
    SplitTextLines(text, lines);
    TextSize size;
    for (const std::u16string& line : lines)
    {
        size.width = std::max(size.width, MeasureLineWidth(line, scale));
    }
    // A text without lines is 0 high, not minus one line gap.
    const size_t gaps = lines.empty() ? 0 : lines.size() - 1;
    size.height = static_cast<float>(gaps) * LineHeight * scale * kLineSpacing +
                  MeasureLinesHeight(lines, scale);
    return size;
}

// The position is the left edge and line top, or the centre on the axes asked for. Only this
// font's own quads can be deferred.
void Font::DrawText(std::u16string_view text, const Point& position, float scaleX, float scaleY,
                    bool centreX, bool centreY, bool defer)
{
    std::vector<std::u16string> lines;
    SplitTextLines(text, lines);
    Point pen = position;
    if (centreY)
    {
        // A single line is centred by the line height whatever its letters, so it does not jump
        // when they change. Several lines use the same height as MeasureText.
        if (lines.size() <= 1)
        {
            pen.y -= LineHeight * scaleY / 2.0f;
        }
        else
        {
            pen.y -= (static_cast<float>(lines.size() - 1) * LineHeight * scaleY * kLineSpacing +
                      MeasureLinesHeight(lines, scaleY)) /
                     2.0f;
        }
    }
    // Flushing does not empty the lists, so without this the previous text would be drawn again.
    ClearBatches();
    if (HasOutline())
    {
        OutlineFont->ClearBatches();
    }
    for (const std::u16string& line : lines)
    {
        DrawLine(line, pen, scaleX, scaleY, centreX);
        pen.y += LineHeight * scaleY * kLineSpacing;
    }
    if (HasOutline())
    {
        // Drawn first, so it lies underneath.
        OutlineFont->FlushBatches(FontBatch::Current);
    }
    // The outline holds for one call: it has to be enabled again before the next text.
    OutlineEnabled = false;
    if (defer)
    {
        DeferBatches();
    }
    else
    {
        FlushBatches(FontBatch::Current);
    }
}

void Font::DrawLine(std::u16string_view line, const Point& position, float scaleX, float scaleY,
                    bool centre)
{
    float x = position.x;
    const float y = position.y;
    // Also takes back the first glyph's offset, so the visible part is centred. At position 200
    // with width 100 and offset 4 the pen starts at 146 and the first quad at 150.
    if (centre)
    {
        x -= MeasureLineWidth(line, scaleX) / 2.0f;
        if (const Glyph* first = line.empty() ? nullptr : FindGlyph(line.front()))
        {
            x -= first->xoffset * scaleX;
        }
    }
    if (HasOutline())
    {
        OutlineFont->EmitGlyphs(line, OutlineColor, x, y, scaleX, scaleY);
        // The shadow is a second outline copy further down: 10 percent of a line height of 40 at
        // scale 1 is 4.
        if (ShadowPercent != 0.0f)
        {
            OutlineFont->EmitGlyphs(line, OutlineColor, x,
                                    y + scaleY * LineHeight * ShadowPercent / 100.0f, scaleX,
                                    scaleY);
        }
    }
    // Starts at the same point as the outline, but each font advances by its own metrics; they
    // have to match for the two to stay aligned.
    EmitGlyphs(line, Color, x, y, scaleX, scaleY);
}

// Queues one quad per drawable glyph and draws nothing yet. Returns the advance of the last queued
// glyph as if a blank followed, or 0 when none was queued.
float Font::EmitGlyphs(std::u16string_view line, const Engine::Color& color, float x, float y,
                       float scaleX, float scaleY)
{
    bool emitted = false;
    char16_t lastUnit = u'\0';
    for (size_t i = 0; i < line.size(); ++i)
    {
        const Glyph* glyph = FindGlyph(line[i]);
        // A glyph on a page the file never declared is skipped like a missing one.
        if (glyph == nullptr || glyph->page < 0 ||
            static_cast<size_t>(glyph->page) >= Batches.size())
        {
            continue;
        }
        GlyphQuad quad;
        quad.rect.x0 = x + glyph->xoffset * scaleX;
        quad.rect.y0 = y + glyph->yoffset * scaleY;
        quad.rect.x1 = quad.rect.x0 + glyph->width * scaleX;
        quad.rect.y1 = quad.rect.y0 + glyph->height * scaleY;
        quad.uv = {glyph->u0, glyph->v0, glyph->u1, glyph->v1};
        quad.angle = 0.0f;
        quad.color = color;
        // Grouped by page, so that a flush binds each texture once for all its quads.
        Batches[static_cast<size_t>(glyph->page)].push_back(quad);
        // Kerning looks at the very next unit, even if that one is skipped in its turn; a skipped
        // unit does not move the pen.
        x += GetAdvance(line[i], i + 1 < line.size() ? line[i + 1] : u'\0', scaleX);
        emitted = true;
        lastUnit = line[i];
    }
    return emitted ? GetAdvance(lastUnit, u' ', scaleX) : 0.0f;
}

// Draws page by page and leaves the quads in place; emptying them is up to the caller.
void Font::FlushBatches(FontBatch which)
{
    const std::vector<GlyphList>& lists = which == FontBatch::Current ? Batches : DeferredBatches;
    for (size_t page = 0; page < lists.size() && page < Pages.size(); ++page)
    {
        if (lists[page].empty())
        {
            continue;
        }
        // Unbinds for a page without texture; loads a page that has no GL texture yet.
        Graphics::BindTexture(Pages[page]);
        Graphics::DrawQuadBatch(lists[page], Point{1.0f, 1.0f});
    }
}

// Appends, so the quads of several texts gather until ClearDeferredBatches.
void Font::DeferBatches()
{
    for (size_t page = 0; page < Batches.size() && page < DeferredBatches.size(); ++page)
    {
        DeferredBatches[page].insert(DeferredBatches[page].end(), Batches[page].begin(),
                                     Batches[page].end());
    }
}

void Font::ClearBatches()
{
    // Empties the lists but keeps one per page, because EmitGlyphs skips glyphs whose page has no
    // list.
    for (GlyphList& list : Batches)
    {
        list.clear();
    }
}

// Kept apart from ClearBatches, so a new DrawText does not lose the texts still waiting.
void Font::ClearDeferredBatches()
{
    for (GlyphList& list : DeferredBatches)
    {
        list.clear();
    }
}

} // namespace Engine
