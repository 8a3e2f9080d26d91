#pragma once
// Renders the game's bitmap fonts from DejaVu with FreeType: a BMFont text file and one PNG page
// per font, and "fonts.desc" listing them by index. Every outline font shares the advances,
// offsets and kerning of the font it surrounds, so the two line up glyph for glyph.

#include "ImageEncoders.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Content
{

struct FontStyle
{
    // File stem in the data folder: name + ".fnt" and name + "_0.png".
    const char* name;
    const char* faceFile;
    int pixelSize;
    // 0 for a plain font; otherwise how far the outline reaches out of the glyph, in pixels.
    int outlineRadius;
};

struct RenderedFont
{
    std::string description;
    Picture page;
};

// One line of lettering as 8-bit coverage, for the pictures that carry text of their own.
struct TextMask
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

class FontGenerator
{
public:
    // The fonts in their index order: 0 titles and counters, 1 its outline, 2 body text, 3 its
    // outline.
    static const std::vector<FontStyle>& Styles();
    // Printable ASCII and Latin-1.
    static std::vector<char32_t> CharacterSet();

    static bool Render(const FontStyle& style, const std::filesystem::path& faceFolder,
                       RenderedFont& font, std::string& error);
    // Writes dataDir/fonts/ and dataDir/"fonts.desc"; unchanged files stay untouched.
    static bool Generate(const std::filesystem::path& dataDir, std::string& error);

    // The line in the face at the pixel size, grown outward by outlineRadius pixels when above
    // 0. Every mask of one text and size has the same size and baseline whatever the radius (the
    // largest radius asked for is padding), so a fill and its outline line up.
    static bool RenderText(const std::string& faceFile, int pixelSize, int outlineRadius,
                           int padding, const std::string& text, TextMask& out, std::string& error);

    static const char* const kFaceFolder;
};

} // namespace Content
