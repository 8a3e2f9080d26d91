#pragma once
// Renders the game's bitmap fonts from DejaVu with FreeType: a BMFont text file and one PNG page
// per font, and "fonts.desc" listing them by index. Every outline font shares the advances,
// offsets and kerning of the font it surrounds, so the two line up glyph for glyph.

#include "ImageEncoders.h"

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

    static const char* const kFaceFolder;
};

} // namespace Content
