/*
 * Rasterises font faces with FreeType into bitmap fonts, each a PNG page plus a text description
 * of its glyphs, and also draws single strings into a coverage mask. For each style, Generate
 * calls Render, which loads and paints the glyphs, packs them, draws the page and describes it, in
 * that order because drawing and describing read the positions that packing stores in each glyph.
 * Generate then writes the results and finishes with a scrambled list of the fonts. RenderText
 * goes its own way from face to mask but shares the rasteriser. Failures return false, with the
 * reason in the error string.
 */
#include "FontGenerator.h"

#include "ContentBuilder.h"
#include "Engine/Render/TextureManager.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <memory>

namespace Content
{

const char* const FontGenerator::kFaceFolder = "/usr/share/fonts/truetype/dejavu";

namespace
{

constexpr int kPageWidth = 1024;
// Render checks the packed height against this limit before the page is allocated.
constexpr int kMaxPageHeight = 2048;
// Empty pixels around every glyph, so that filtering never picks up a neighbour.
constexpr int kPadding = 2;
// The dark edge of an outline glyph, inside its outer border.
constexpr int kRimWidth = 2;
// Red, green and blue, in the channel order of the page.
constexpr uint8_t kRim[3] = {0x2E, 0x1C, 0x10};

// One glyph's 8-bit coverage; top is the distance from the baseline up to the first row.
struct Coverage
{
    int width = 0;
    int height = 0;
    // Columns from the pen position to the first column; negative when the shape starts left of
    // the pen, as a grown outline often does.
    int left = 0;
    int top = 0;
    // Row by row from the top with no gap between rows, so pixel (x, y) is at y * width + x.
    std::vector<uint8_t> alpha;

    uint8_t At(int x, int y) const
    {
        // Outside the bitmap counts as uncovered, so PaintOutline can look up an inner shape that
        // is smaller than the outer one without clipping first.
        return x >= 0 && y >= 0 && x < width && y < height ? alpha[size_t(y * width + x)] : 0;
    }
};

// One character on its way to the page: RenderGlyphs fills everything but x and y, which Pack
// sets. A glyph without pixels keeps x and y at 0.
struct GlyphImage
{
    char32_t code = 0;
    // The glyph's number within the face, which kerning lookups need in place of the character
    // code.
    unsigned index = 0;
    int advance = 0;
    Coverage shape;
    std::vector<uint8_t> rgba;
    int x = 0;
    int y = 0;
};

// The deleters let every early return release the FreeType objects. FT_Done_FreeType also closes
// the faces still open in the library, so a face must be released before it; declaring the library
// pointer first ensures this, as locals are destroyed in reverse order.
struct LibraryDeleter
{
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter
{
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct StrokerDeleter
{
    void operator()(FT_Stroker stroker) const { FT_Stroker_Done(stroker); }
};
using LibraryPtr = std::unique_ptr<FT_LibraryRec_, LibraryDeleter>;
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceDeleter>;
using StrokerPtr = std::unique_ptr<FT_StrokerRec_, StrokerDeleter>;

// False for a space, which has an outline without contours, and for a glyph that is a bitmap
// already; Rasterize then skips the stroker.
bool HasContours(FT_Glyph glyph)
{
    return glyph->format == FT_GLYPH_FORMAT_OUTLINE &&
           reinterpret_cast<FT_OutlineGlyph>(glyph)->outline.n_contours > 0;
}

// The loaded glyph of the face, grown outward by radius pixels when radius is above 0.
bool Rasterize(FT_Face face, FT_Stroker stroker, int radius, Coverage& out)
{
    // FT_Get_Glyph copies the glyph out of the face's slot, so the slot stays intact and the same
    // loaded glyph can be rasterised again with another radius.
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0)
    {
        return false;
    }
    if (radius > 0 && HasContours(glyph))
    {
        // The radius is in 26.6 fixed point, 64 units to a pixel: 5 pixels become 320.
        FT_Stroker_Set(stroker, radius * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                       0);
        // The false selects the outer border, which makes the shape grow. The true frees the
        // original glyph once it is replaced; on failure the original is still ours and has to be
        // freed here.
        if (FT_Glyph_StrokeBorder(&glyph, stroker, false, true) != 0)
        {
            FT_Done_Glyph(glyph);
            return false;
        }
    }
    // The true again hands the outline over to be destroyed on success, so there is one glyph to
    // free on any path.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) != 0)
    {
        FT_Done_Glyph(glyph);
        return false;
    }
    const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = bitmapGlyph->left;
    out.top = bitmapGlyph->top;
    out.alpha.assign(size_t(out.width) * size_t(out.height), 0);
    for (int row = 0; row < out.height; ++row)
    {
        // Bitmap rows are pitch bytes apart, which may be more than the width, so they are copied
        // one at a time to drop the gap.
        const uint8_t* source = bitmap.buffer + row * bitmap.pitch;
        std::copy(source, source + out.width, out.alpha.begin() + row * out.width);
    }
    FT_Done_Glyph(glyph);
    return true;
}

// White with the coverage as alpha, so that a tint gives exactly the tint colour.
void PaintPlain(GlyphImage& glyph)
{
    glyph.rgba.resize(glyph.shape.alpha.size() * 4);
    for (size_t i = 0; i < glyph.shape.alpha.size(); ++i)
    {
        glyph.rgba[i * 4 + 0] = 255;
        glyph.rgba[i * 4 + 1] = 255;
        glyph.rgba[i * 4 + 2] = 255;
        glyph.rgba[i * 4 + 3] = glyph.shape.alpha[i];
    }
}

// White where the thinner inner shape covers, the dark rim in the band between it and the outer
// border. The game tints the whole glyph with the outline colour.
void PaintOutline(GlyphImage& glyph, const Coverage& inner)
{
    const Coverage& outer = glyph.shape;
    glyph.rgba.resize(outer.alpha.size() * 4);
    for (int y = 0; y < outer.height; ++y)
    {
        for (int x = 0; x < outer.width; ++x)
        {
            // Both shapes are placed relative to the same pen and baseline, so the offsets line
            // them up. With outer.left -1 and inner.left 1, outer column 2 is inner column 0; with
            // outer.top 50 and inner.top 48, outer row 2 is inner row 0.
            const int a = inner.At(x + outer.left - inner.left, y + inner.top - outer.top);
            uint8_t* pixel = &glyph.rgba[size_t(y * outer.width + x) * 4];
            for (int c = 0; c < 3; ++c)
            {
                // Blends from rim to white by inner coverage. For red, 46 at the rim, coverage 0
                // gives 46, 128 gives 46 + 209 * 128 / 255 = 150, and 255 gives 255.
                pixel[c] = static_cast<uint8_t>(kRim[c] + (255 - kRim[c]) * a / 255);
            }
            pixel[3] = std::max<uint8_t>(outer.At(x, y), static_cast<uint8_t>(a));
        }
    }
}

bool RenderGlyphs(FT_Face face, FT_Stroker stroker, const FontStyle& style,
                  std::vector<GlyphImage>& glyphs)
{
    for (char32_t code : FontGenerator::CharacterSet())
    {
        GlyphImage glyph;
        glyph.code = code;
        glyph.index = FT_Get_Char_Index(face, code);
        // Index 0 means that the face lacks the character. It is left out, so the font may hold
        // fewer glyphs than the character set.
        if (glyph.index == 0)
        {
            continue;
        }
        if (FT_Load_Glyph(face, glyph.index, FT_LOAD_DEFAULT) != 0 ||
            !Rasterize(face, stroker, style.outlineRadius, glyph.shape))
        {
            return false;
        }
        // The advance comes from the slot, not the stroked shape, so an outline font spaces its
        // text like the plain font of the same face and size. It is in 64ths of a pixel: 2730
        // rounds to 43.
        glyph.advance = static_cast<int>(std::lround(face->glyph->advance.x / 64.0));
        if (style.outlineRadius > 0)
        {
            Coverage inner;
            // The inner shape is grown by the radius less the rim: 3 for an outline of 5. A radius
            // of 2 or less gives 0, which is the bare letter.
            if (!Rasterize(face, stroker, std::max(style.outlineRadius - kRimWidth, 0), inner))
            {
                return false;
            }
            PaintOutline(glyph, inner);
        }
        else
        {
            PaintPlain(glyph);
        }
        glyphs.push_back(std::move(glyph));
    }
    return true;
}

// Rows of glyphs in code order; the page height is the next power of two.
int Pack(std::vector<GlyphImage>& glyphs)
{
    int x = kPadding;
    int y = kPadding;
    int rowHeight = 0;
    for (GlyphImage& glyph : glyphs)
    {
        // Blank glyphs such as the space take no room but stay in the list, since their advance is
        // still needed in the description.
        if (glyph.shape.width == 0 || glyph.shape.height == 0)
        {
            continue;
        }
        // The right padding counts too: a glyph 40 wide still fits at x = 982, as 982 + 40 + 2 is
        // 1024, but not at 983.
        if (x + glyph.shape.width + kPadding > kPageWidth)
        {
            x = kPadding;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        glyph.x = x;
        glyph.y = y;
        x += glyph.shape.width + kPadding;
        // The tallest glyph so far decides where the next row starts.
        rowHeight = std::max(rowHeight, glyph.shape.height);
    }
    return Engine::TextureManager::RoundUpPow2(y + rowHeight + kPadding);
}

Picture DrawPage(const std::vector<GlyphImage>& glyphs, int height)
{
    Picture page;
    page.width = kPageWidth;
    page.height = height;
    // Starts fully transparent, so the padding between glyphs stays empty.
    page.rgba.assign(size_t(kPageWidth) * size_t(height) * 4, 0);
    for (const GlyphImage& glyph : glyphs)
    {
        for (int row = 0; row < glyph.shape.height; ++row)
        {
            const auto source = glyph.rgba.begin() + row * glyph.shape.width * 4;
            // Copies one glyph row of four bytes per pixel. There is no bounds check; Pack's
            // positions and the height it returned keep each row inside the page.
            std::copy(source, source + glyph.shape.width * 4,
                      page.rgba.begin() + (size_t(glyph.y + row) * kPageWidth + glyph.x) * 4);
        }
    }
    return page;
}

void AppendKey(std::string& line, const char* key, long value)
{
    line += ' ';
    line += key;
    line += '=';
    line += std::to_string(value);
}

// Builds the text form of the BMFont format. The glyphs must already be packed, and pageHeight
// must be the height of the page drawn from them.
std::string Describe(FT_Face face, const FontStyle& style, const std::vector<GlyphImage>& glyphs,
                     int pageHeight)
{
    const long lineHeight = std::lround(face->size->metrics.height / 64.0);
    const long base = std::lround(face->size->metrics.ascender / 64.0);
    std::string text = "info face=\"" + std::string(face->family_name) + " " + face->style_name +
                       "\" size=" + std::to_string(style.pixelSize) +
                       " bold=" + ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0 ? "1" : "0") +
                       " italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1"
                       " padding=0,0,0,0 spacing=0,0 outline=" +
                       std::to_string(style.outlineRadius) + "\n";
    text += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(base) +
            " scaleW=" + std::to_string(kPageWidth) + " scaleH=" + std::to_string(pageHeight) +
            " pages=1 packed=0\n";
    // Generate saves the page under this same name; change both together.
    text += "page id=0 file=\"" + std::string(style.name) + "_0.png\"\n";
    text += "chars count=" + std::to_string(glyphs.size()) + "\n";
    for (const GlyphImage& glyph : glyphs)
    {
        std::string line = "char";
        AppendKey(line, "id", static_cast<long>(glyph.code));
        AppendKey(line, "x", glyph.x);
        AppendKey(line, "y", glyph.y);
        AppendKey(line, "width", glyph.shape.width);
        AppendKey(line, "height", glyph.shape.height);
        AppendKey(line, "xoffset", glyph.shape.left);
        // Turns the height above the baseline into a distance down from the top of the line: with
        // a base of 59, a glyph whose top is 47 gets 12.
        AppendKey(line, "yoffset", base - glyph.shape.top);
        AppendKey(line, "xadvance", glyph.advance);
        text += line + " page=0 chnl=15\n";
    }
    // Outline fonts come from the same face, so both fonts of a pair kern alike.
    std::string kernings;
    size_t count = 0;
    for (const GlyphImage& first : glyphs)
    {
        for (const GlyphImage& second : glyphs)
        {
            // Starts at zero, so a pair whose lookup fails adds no line, just like a pair without
            // kerning.
            FT_Vector delta{0, 0};
            FT_Get_Kerning(face, first.index, second.index, FT_KERNING_DEFAULT, &delta);
            const long amount = std::lround(delta.x / 64.0);
            if (amount != 0)
            {
                std::string line = "kerning";
                AppendKey(line, "first", static_cast<long>(first.code));
                AppendKey(line, "second", static_cast<long>(second.code));
                AppendKey(line, "amount", amount);
                kernings += line + "\n";
                ++count;
            }
        }
    }
    return text + "kernings count=" + std::to_string(count) + "\n" + kernings;
}

// Always returns false, so a caller can set the message and leave in one statement.
bool Fail(std::string& error, const std::string& message)
{
    error = message;
    return false;
}

bool WriteChecked(const std::filesystem::path& path, const std::string& bytes, std::string& error)
{
    return WriteFileBytes(path, bytes) || Fail(error, path.string() + ": cannot be written");
}

} // namespace

const std::vector<FontStyle>& FontGenerator::Styles()
{
    // The order matters: Generate lists the fonts in this order and the game picks them by index.
    // Each outline style follows its plain partner with the same face and size, which keeps their
    // metrics equal.
    static const std::vector<FontStyle> styles = {
        {"font_bold", "DejaVuSans-Bold.ttf", 64, 0},
        {"font_bold_outline", "DejaVuSans-Bold.ttf", 64, 5},
        {"font_body", "DejaVuSans.ttf", 48, 0},
        {"font_body_outline", "DejaVuSans.ttf", 48, 4},
    };
    return styles;
}

// Printable ASCII and the upper half of Latin-1, 95 + 96 = 191 codes; the control codes 0x7F to
// 0x9F between them are skipped.
std::vector<char32_t> FontGenerator::CharacterSet()
{
    std::vector<char32_t> codes;
    for (char32_t code = 0x20; code <= 0x7E; ++code)
    {
        codes.push_back(code);
    }
    for (char32_t code = 0xA0; code <= 0xFF; ++code)
    {
        codes.push_back(code);
    }
    return codes;
}

bool FontGenerator::Render(const FontStyle& style, const std::filesystem::path& faceFolder,
                           RenderedFont& font, std::string& error)
{
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0)
    {
        return Fail(error, "FreeType cannot start");
    }
    LibraryPtr library(rawLibrary);
    const std::string facePath = (faceFolder / style.faceFile).string();
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), facePath.c_str(), 0, &rawFace) != 0)
    {
        return Fail(error, facePath + ": cannot be read (package fonts-dejavu-core)");
    }
    FacePtr face(rawFace);
    FT_Stroker rawStroker = nullptr;
    // A width of 0 tells FreeType to use the same value as the height.
    if (FT_Set_Pixel_Sizes(face.get(), 0, FT_UInt(style.pixelSize)) != 0 ||
        FT_Stroker_New(library.get(), &rawStroker) != 0)
    {
        return Fail(error, facePath + ": cannot be sized");
    }
    StrokerPtr stroker(rawStroker);

    std::vector<GlyphImage> glyphs;
    if (!RenderGlyphs(face.get(), stroker.get(), style, glyphs))
    {
        return Fail(error, facePath + ": a glyph cannot be rendered");
    }
    const int pageHeight = Pack(glyphs);
    if (pageHeight > kMaxPageHeight)
    {
        return Fail(error, std::string(style.name) + ": the glyphs do not fit one page");
    }
    // The font is filled in only after every step that can fail, so a false return leaves it
    // untouched.
    font.page = DrawPage(glyphs, pageHeight);
    font.description = Describe(face.get(), style, glyphs, pageHeight);
    return true;
}

bool FontGenerator::Generate(const std::filesystem::path& dataDir, std::string& error)
{
    const std::filesystem::path folder = dataDir / "fonts";
    std::string list;
    for (const FontStyle& style : Styles())
    {
        RenderedFont font;
        std::string png;
        if (!Render(style, kFaceFolder, font, error))
        {
            return false;
        }
        if (!EncodePng(font.page, true, png))
        {
            return Fail(error, std::string(style.name) + ": the page cannot be encoded");
        }
        if (!WriteChecked(folder / (std::string(style.name) + ".fnt"), font.description, error) ||
            !WriteChecked(folder / (std::string(style.name) + "_0.png"), png, error))
        {
            return false;
        }
        // Joins the names with commas, with none before the first.
        list += std::string(list.empty() ? "" : ", ") + style.name + ".fnt";
    }
    // Read descrambled, like every desc file of the start-up loader.
    const std::string desc =
        "// Bitmap fonts by index: 0 titles and counters, 1 its outline, 2 body text, 3 its "
        "outline.\nFonts={ " +
        list + " }\n";
    // Written last, so a failed font leaves the list as it was, though files of earlier fonts may
    // already be replaced.
    return WriteChecked(dataDir / "fonts.desc", ContentBuilder::ScrambleNarrow(desc), error);
}

// Draws one line of text as coverage, without colour or kerning. A first pass over the text
// measures it and a second draws it. Empty text gives a blank mask of 2 * padding columns.
bool FontGenerator::RenderText(const std::string& faceFile, int pixelSize, int outlineRadius,
                               int padding, const std::string& text, TextMask& out,
                               std::string& error)
{
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0)
    {
        return Fail(error, "FreeType cannot start");
    }
    LibraryPtr library(rawLibrary);
    const std::string facePath = (std::filesystem::path(kFaceFolder) / faceFile).string();
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), facePath.c_str(), 0, &rawFace) != 0)
    {
        return Fail(error, facePath + ": cannot be read (package fonts-dejavu-core)");
    }
    FacePtr face(rawFace);
    FT_Stroker rawStroker = nullptr;
    if (FT_Set_Pixel_Sizes(face.get(), 0, FT_UInt(pixelSize)) != 0 ||
        FT_Stroker_New(library.get(), &rawStroker) != 0)
    {
        return Fail(error, facePath + ": cannot be sized");
    }
    StrokerPtr stroker(rawStroker);
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    // FreeType gives the descender as a negative number below the baseline, so it is negated to
    // add to the height.
    const int descender = static_cast<int>(-face->size->metrics.descender >> 6);
    int advance = 0;
    for (const char c : text)
    {
        // Each byte is taken as one character code, so the text is read as Latin-1. The cast keeps
        // bytes from 0x80 up from turning negative: 0xE9 becomes 233. Embedded bitmaps are refused
        // so that the stroker gets outlines.
        if (FT_Load_Char(face.get(), static_cast<unsigned char>(c), FT_LOAD_NO_BITMAP) != 0)
        {
            return Fail(error, facePath + ": a glyph cannot be loaded");
        }
        // Cut to whole pixels exactly as the pen step in the second pass, so the measured width
        // matches where the pen ends.
        advance += static_cast<int>(face->glyph->advance.x >> 6);
    }
    // The outline radius isn't added here, so the padding has to be at least that large for the
    // grown edges to fit.
    out.width = advance + 2 * padding;
    out.height = ascender + descender + 2 * padding;
    out.alpha.assign(size_t(out.width) * size_t(out.height), 0);
    int pen = padding;
    const int baseline = padding + ascender;
    for (const char c : text)
    {
        Coverage glyph;
        if (FT_Load_Char(face.get(), static_cast<unsigned char>(c), FT_LOAD_NO_BITMAP) != 0 ||
            !Rasterize(face.get(), stroker.get(), outlineRadius, glyph))
        {
            return Fail(error, facePath + ": a glyph cannot be rendered");
        }
        for (int y = 0; y < glyph.height; ++y)
        {
            for (int x = 0; x < glyph.width; ++x)
            {
                const int tx = pen + glyph.left + x;
                // The mask counts rows downward while top counts up from the baseline: with
                // padding 4, ascender 60 and top 47, the glyph starts at row 64 - 47 = 17.
                const int ty = baseline - glyph.top + y;
                // Pixels beyond the mask are dropped, which happens when a shape reaches past the
                // padding.
                if (tx >= 0 && ty >= 0 && tx < out.width && ty < out.height)
                {
                    uint8_t& a = out.alpha[size_t(ty * out.width + tx)];
                    // Neighbouring glyphs may overlap, above all when outlined. Taking the larger
                    // coverage merges them, where a plain store would let a glyph's empty corner
                    // erase the one before it.
                    a = std::max(a, glyph.At(x, y));
                }
            }
        }
        pen += static_cast<int>(face->glyph->advance.x >> 6);
    }
    return true;
}

} // namespace Content
