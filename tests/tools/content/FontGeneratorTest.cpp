/*
 * Checks the bitmap fonts the build leaves in its data folder, and the renderer that makes them.
 * The first three tests work from the built files: the font list gives the names, each name leads
 * to a description parsed by the engine's own font reader, and the same name gives the path of the
 * page picture. The order of the list matters, because an outline is expected right after the font
 * it surrounds. The later tests call the renderer directly, for repeatable output, for errors that
 * name a missing face and for the masks of a line of text.
 */
#include "FontGenerator.h"

#include "BuiltDataTestSupport.h"
#include "ContentBuilder.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Fonts/Font.h"
#include "Engine/Image/TextureDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Content
{
namespace
{

// The fonts the build rendered.
class FontGeneratorTest : public ::testing::Test
{
protected:
    // A failed read is recorded against the running test but does not stop it, so callers that
    // index into the bytes must first check that they are not empty.
    static std::string Read(const std::filesystem::path& relative)
    {
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(root / relative, bytes)) << relative;
        return bytes;
    }

    static std::vector<std::string> FontNames()
    {
        // Scrambling is its own inverse: applied to the scrambled list it gives back the plain
        // text.
        Engine::DescNode desc(ContentBuilder::ScrambleNarrow(Read("fonts.desc")));
        std::vector<std::string> names;
        desc.GetStringList("Fonts", names);
        return names;
    }

    static Engine::Font Parse(const std::string& name)
    {
        Engine::Font font;
        font.Load(Read(std::filesystem::path("fonts") / name));
        return font;
    }

    static inline const std::filesystem::path root = Testing::BuiltData::Path();
};

TEST_F(FontGeneratorTest, TheScrambledListNamesFourFontsThatTheGameReadsWhole)
{
    const std::vector<std::string> names = FontNames();
    ASSERT_EQ(names.size(), 4u);
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        const std::string text = Read(std::filesystem::path("fonts") / name);
        // Has to end the test on an empty file, since back() on an empty string is undefined.
        ASSERT_FALSE(text.empty());
        // The reader drops whatever follows the last line feed.
        EXPECT_EQ(text.back(), '\n');
        const Engine::Font font = Parse(name);
        EXPECT_GT(font.LineHeight, 0.0f);
        // The picture test below opens only the "_0" page of each font, so a second page would go
        // unchecked.
        EXPECT_EQ(font.Pages.size(), 1u);
        for (char32_t code : FontGenerator::CharacterSet())
        {
            EXPECT_NE(font.FindGlyph(static_cast<char16_t>(code)), nullptr) << int(code);
        }
        // Every character was looked up above, so an equal count also rules out glyphs beyond the
        // set.
        EXPECT_EQ(font.Glyphs.size(), FontGenerator::CharacterSet().size());
        // "A" followed by "V" kerns closer.
        EXPECT_LT(font.GetAdvance(u'A', u'V', 1.0f), font.GetAdvance(u'A', u'A', 1.0f));
    }
}

TEST_F(FontGeneratorTest, PagesDecodeAtTheDescribedSizeWithInkUnderEveryGlyph)
{
    for (const std::string& name : FontNames())
    {
        SCOPED_TRACE(name);
        const Engine::Font font = Parse(name);
        // Drops the four characters of the extension: "font_bold_outline.fnt" leads to
        // "font_bold_outline_0.png".
        const std::string stem = name.substr(0, name.size() - 4);
        const std::string png = Read(std::filesystem::path("fonts") / (stem + "_0.png"));
        Engine::TextureImage image;
        ASSERT_TRUE(Engine::DecodeTextureFile("png", reinterpret_cast<const uint8_t*>(png.data()),
                                              png.size(), true, image));
        for (char16_t unit : std::u16string(u"Ag\u00C9"))
        {
            const Engine::Glyph* glyph = font.FindGlyph(unit);
            ASSERT_NE(glyph, nullptr);
            // Glyph rectangles in pixels from their texture coordinates.
            const int x0 = static_cast<int>(glyph->u0 * image.width + 0.5f);
            // Adding a half rounds to the nearest pixel; a product of 127.9999 would otherwise be
            // cut to 127.
            const int y0 = static_cast<int>(glyph->v0 * image.height + 0.5f);
            int ink = 0;
            for (int y = y0; y < y0 + static_cast<int>(glyph->height); ++y)
            {
                for (int x = x0; x < x0 + static_cast<int>(glyph->width); ++x)
                {
                    // Keeps the highest fourth byte of any pixel in the rectangle. One nearly
                    // solid pixel is enough, while a rectangle over an empty part of the page
                    // fails.
                    ink = std::max<int>(
                        ink,
                        image.pixels[size_t(y * image.RowStride() + x * image.bytesPerPixel + 3)]);
                }
            }
            EXPECT_GT(ink, 200) << int(unit);
            EXPECT_LE(glyph->u1, 1.0f);
            EXPECT_LE(glyph->v1, 1.0f);
        }
    }
}

TEST_F(FontGeneratorTest, EachOutlineSurroundsItsFontGlyphForGlyphWithTheSameAdvances)
{
    const std::vector<std::string> names = FontNames();
    ASSERT_EQ(names.size(), 4u);
    // Indices 0 and 2 are the plain fonts, 1 and 3 their outlines; the size check above keeps
    // index 3 in range.
    for (size_t plainIndex : {0u, 2u})
    {
        const Engine::Font plain = Parse(names[plainIndex]);
        const Engine::Font outline = Parse(names[plainIndex + 1]);
        EXPECT_EQ(outline.LineHeight, plain.LineHeight);
        for (const auto& [id, glyph] : plain.Glyphs)
        {
            const Engine::Glyph* around = outline.FindGlyph(static_cast<char16_t>(id));
            ASSERT_NE(around, nullptr);
            EXPECT_EQ(around->xadvance, glyph.xadvance) << id;
            // A glyph without width, as a blank may be, has no edges to surround.
            if (glyph.width > 0)
            {
                EXPECT_LT(around->xoffset, glyph.xoffset) << id;
                EXPECT_LT(around->yoffset, glyph.yoffset) << id;
                // Compares right edges: a glyph at offset 2 and 10 wide ends at 12, so its outline
                // must end beyond 12.
                EXPECT_GT(around->xoffset + around->width, glyph.xoffset + glyph.width) << id;
            }
        }
        EXPECT_EQ(outline.Kerning, plain.Kerning);
    }
}

TEST_F(FontGeneratorTest, RenderingIsDeterministic)
{
    const FontStyle& style = FontGenerator::Styles()[1];
    RenderedFont again;
    std::string failure;
    ASSERT_TRUE(FontGenerator::Render(style, FontGenerator::kFaceFolder, again, failure))
        << failure;
    // Style 1 must be the one the build wrote under this name, as the fresh result is compared
    // with that file byte for byte.
    EXPECT_EQ(again.description, Read(std::filesystem::path("fonts") / "font_bold_outline.fnt"));
    std::string png;
    ASSERT_TRUE(EncodePng(again.page, true, png));
    EXPECT_EQ(png, Read(std::filesystem::path("fonts") / "font_bold_outline_0.png"));
}

TEST_F(FontGeneratorTest, AMissingFaceIsAnErrorNotACrash)
{
    RenderedFont font;
    std::string failure;
    EXPECT_FALSE(
        FontGenerator::Render(FontGenerator::Styles()[0], root / "nowhere", font, failure));
    EXPECT_NE(failure.find("DejaVuSans-Bold.ttf"), std::string::npos);
}

// The pictures stamp a line's outline and then its fill at one corner: both masks must have one
// size, and the fill must lie inside the outline wherever it has ink.
TEST_F(FontGeneratorTest, ALineOfLetteringHasOneSizeAndBaselineWithAndWithoutItsOutline)
{
    TextMask outline;
    TextMask fill;
    std::string failure;
    ASSERT_TRUE(
        FontGenerator::RenderText("DejaVuSans-Bold.ttf", 64, 5, 5, "Brimlow", outline, failure))
        << failure;
    ASSERT_TRUE(
        FontGenerator::RenderText("DejaVuSans-Bold.ttf", 64, 0, 5, "Brimlow", fill, failure))
        << failure;
    // Equal sizes let the loop below use one index for both masks.
    ASSERT_EQ(outline.width, fill.width);
    ASSERT_EQ(outline.height, fill.height);
    EXPECT_GT(fill.width, 3 * fill.height) << "seven letters side by side";
    ASSERT_EQ(fill.alpha.size(), size_t(fill.width) * size_t(fill.height));
    size_t inked = 0;
    size_t outlined = 0;
    for (size_t i = 0; i < fill.alpha.size(); ++i)
    {
        inked += fill.alpha[i] > 0 ? 1 : 0;
        outlined += outline.alpha[i] > 0 ? 1 : 0;
        // Only solid fill pixels are compared; partly covered ones at a letter's edge count as ink
        // but need no solid outline.
        if (fill.alpha[i] == 255)
        {
            EXPECT_EQ(outline.alpha[i], 255) << "fill outside its outline at " << i;
        }
    }
    EXPECT_GT(inked, 0u);
    // Strictly more, so an outline mask that merely repeats the fill fails.
    EXPECT_GT(outlined, inked);
}

TEST_F(FontGeneratorTest, LetteringInAMissingFaceIsAnErrorNamingTheFace)
{
    TextMask mask;
    std::string failure;
    EXPECT_FALSE(FontGenerator::RenderText("Nowhere.ttf", 64, 0, 0, "Brimlow", mask, failure));
    EXPECT_NE(failure.find("Nowhere.ttf"), std::string::npos);
}

} // namespace
} // namespace Content
