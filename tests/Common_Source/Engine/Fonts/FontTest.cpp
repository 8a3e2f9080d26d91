#include "support/FileSystemTest.h"
#include "support/Fixtures.h"
#include "support/RecordingRenderer.h"

#include "Engine/Fonts/Font.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{

// The fixture: spacing 1, line height 20, pages 128 x 64; advances with spacing A 12, V 11,
// a 10, n 10, "." 5, "\" 7, g 10 (on page 1), blank 6; kerning A then V -2, a then A -3.
std::string FixtureText()
{
    return Testing::ReadFixture("fonts/fixture.fnt");
}

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_FLOAT_EQ(actual.x0, expected.x0);
    EXPECT_FLOAT_EQ(actual.y0, expected.y0);
    EXPECT_FLOAT_EQ(actual.x1, expected.x1);
    EXPECT_FLOAT_EQ(actual.y1, expected.y1);
}

class FontTest : public Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        TextureManager::StaticInit();
        Put("data/fonts/fixture.fnt", FixtureText());
        FileSystem::Init();
        // Page 0 is resident, page 1 has no picture at all.
        pageTexture = TextureManager::GetOrCreate("fixture_0.png");
        pageTexture->glId = 5;
        font.Load(FixtureText());
    }
    void TearDown() override
    {
        FontManager::DeleteAll();
        TextureManager::StaticInit();
        FileSystemTest::TearDown();
    }

    // Draws without flushing, so the current lists hold the quads of this one draw.
    const std::vector<GlyphQuad>& Quads(std::u16string_view text, Point at, float scale,
                                        bool centreX = false, bool centreY = false)
    {
        font.DrawText(text, at, scale, scale, centreX, centreY, true);
        return font.Batches[0];
    }

    Testing::RecordingRenderer& R() { return scope.renderer; }

    Testing::RendererScope scope;
    Texture* pageTexture = nullptr;
    Font font;
};

TEST_F(FontTest, GlyphQuadsFollowOffsetsAdvancesSpacingAndDirectionalKerning)
{
    struct Case
    {
        std::u16string text;
        float scale;
        std::vector<Rect> rects;
    };
    const Case cases[] = {
        {u"AVa", 1.0f, {{101, 52, 111, 66}, {110, 52, 120, 66}, {122, 56, 130, 66}}},
        {u"AVa", 2.0f, {{102, 54, 122, 82}, {120, 54, 140, 82}, {144, 62, 160, 82}}},
        // Pairs apply only in the order the file stores them.
        {u"VA", 1.0f, {{100, 52, 110, 66}, {112, 52, 122, 66}}},
        {u"aA", 1.0f, {{101, 56, 109, 66}, {108, 52, 118, 66}}},
        // A unit outside the font draws nothing and does not move the pen.
        {u"a\xD83D"
         u"a",
         1.0f,
         {{101, 56, 109, 66}, {111, 56, 119, 66}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " size " << c.text.size());
        const std::vector<GlyphQuad>& quads = Quads(c.text, {100, 50}, c.scale);
        ASSERT_EQ(quads.size(), c.rects.size());
        for (size_t i = 0; i < quads.size(); ++i)
        {
            ExpectRect(quads[i].rect, c.rects[i]);
            EXPECT_EQ(quads[i].angle, 0.0f);
            EXPECT_EQ(quads[i].color.a, 1.0f);
        }
    }
    const GlyphQuad& a = Quads(u"A", {0, 0}, 1.0f)[0];
    ExpectRect(a.uv, {0.0f, 0.0f, 10.0f / 128, 14.0f / 64});

    EXPECT_FLOAT_EQ(font.GetAdvance(u'A', u'V', 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(font.GetAdvance(u'V', u'A', 2.0f), 22.0f);
    EXPECT_FLOAT_EQ(font.GetAdvance(u'\xD83D', u'A', 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(font.MeasureLineWidth(u"AVa", 1.0f), 29.0f);
    EXPECT_FLOAT_EQ(font.MeasureLineWidth(u"a\xD83D"
                                          u"a",
                                          1.0f),
                    font.MeasureLineWidth(u"aa", 1.0f));
    EXPECT_FLOAT_EQ(font.EmitGlyphs(u"AV", kRed, 0, 0, 1, 1), 11.0f);
}

TEST_F(FontTest, GlyphsGoToTheirPageAndALaterCharLineReplacesTheEarlier)
{
    font.DrawText(u"ag", {0, 0}, 1, 1, false, false, true);
    ASSERT_EQ(font.Batches.size(), 2u);
    ASSERT_EQ(font.Batches[0].size(), 1u);
    ASSERT_EQ(font.Batches[1].size(), 1u);
    ExpectRect(font.Batches[1][0].rect, {11, 6, 19, 20});
    ExpectRect(font.Batches[1][0].uv, {16.0f / 128, 32.0f / 64, 24.0f / 128, 46.0f / 64});
}

TEST_F(FontTest, LinesBreakAtLineFeedsAndBackslashNWithoutEmptyLines)
{
    struct Case
    {
        std::u16string text;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {u"a\nn", {u"a", u"n"}},   {u"a\\nn", {u"a", u"n"}},
        {u"a\n\nn", {u"a", u"n"}}, {u"a\\n\\nn\n", {u"a", u"n"}},
        {u"a\n\rn", {u"a", u"n"}}, {u"a \t\nn  ", {u"a", u"n"}},
        {u"a\\", {u"a\\"}},        {u"\n\n", {}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::u16string> lines;
        SplitTextLines(c.text, lines);
        EXPECT_EQ(lines, c.lines) << "case of " << c.text.size() << " units";
    }

    // Lines are 0.8 line heights apart; two breaks in a row leave no gap line.
    for (const std::u16string text : {u"a\n\nA", u"a\\nA"})
    {
        const std::vector<GlyphQuad>& quads = Quads(text, {0, 0}, 2.0f);
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_FLOAT_EQ(quads[0].rect.y0, 12.0f);
        EXPECT_FLOAT_EQ(quads[1].rect.y0, 32.0f + 4.0f);
        EXPECT_FLOAT_EQ(quads[1].rect.x0, 2.0f);
    }
}

TEST_F(FontTest, CentringShiftsByHalfTheWidthAndByHalfTheLinesHeight)
{
    // Half the width 20 and the first glyph's offset 1.
    const std::vector<GlyphQuad>& row = Quads(u"AV", {100, 0}, 1.0f, true, false);
    EXPECT_FLOAT_EQ(row[0].rect.x0, 90.0f);
    EXPECT_FLOAT_EQ(row[1].rect.x0, 99.0f);

    // One line: up by half the line height at the vertical scale.
    EXPECT_FLOAT_EQ(Quads(u"a", {0, 100}, 2.0f, false, true)[0].rect.y0, 100 - 20 + 12);

    // Two lines: up by half of (0.8 line heights + measured height 14).
    const std::vector<GlyphQuad>& two = Quads(u"A\na", {0, 100}, 1.0f, false, true);
    EXPECT_FLOAT_EQ(two[0].rect.y0, 85.0f + 2.0f);
    EXPECT_FLOAT_EQ(two[1].rect.y0, 85.0f + 16.0f + 6.0f);

    // Separate scales: horizontal amounts use the first, vertical ones the second.
    font.DrawText(u"A", {0, 0}, 2.0f, 3.0f, true, true, true);
    ExpectRect(font.Batches[0][0].rect, {-10.0f, -24.0f, 10.0f, 18.0f});
}

TEST_F(FontTest, MeasuresScaleLinearlyAndEmptyTextMeasuresZero)
{
    EXPECT_FLOAT_EQ(font.MeasureHeight(u"A\na", 1.0f), 14.0f);
    EXPECT_FLOAT_EQ(font.MeasureHeight(u"A\na", 2.0f), 28.0f);
    EXPECT_FLOAT_EQ(font.MeasureHeight(u"\xD83D", 1.0f), 0.0f);

    const TextSize size = font.MeasureText(u"AVa\nA", 1.0f);
    EXPECT_FLOAT_EQ(size.width, 29.0f);
    EXPECT_FLOAT_EQ(size.height, 16.0f + 14.0f);

    // The backslash and "n" of a break are not drawn, so they add no height (the fixture's
    // backslash is taller than "a").
    EXPECT_FLOAT_EQ(font.MeasureText(u"a\\na", 1.0f).height, 16.0f + 10.0f);
    EXPECT_FLOAT_EQ(Quads(u"a\\na", {0, 100}, 1.0f, false, true)[0].rect.y0, 100 - 13 + 6);

    // Without any line the height is 0, never minus one line gap.
    for (const std::u16string text : {u"", u"\n\\n"})
    {
        const TextSize none = font.MeasureText(text, 1.0f);
        EXPECT_EQ(none.width, 0.0f);
        EXPECT_EQ(none.height, 0.0f);
    }
}

TEST_F(FontTest, OutlineIsDrawnFirstWithItsShadowAndOnlyForOneDraw)
{
    Font outline;
    outline.Load(FixtureText());
    font.OutlineFont = &outline;
    font.OutlineEnabled = true;
    font.OutlineColor = kRed;
    font.ShadowPercent = 10.0f;

    font.DrawText(u"A", {0, 0}, 1, 1, false, false, false);
    ASSERT_EQ(R().draws.size(), 2u);
    ASSERT_EQ(R().draws[0].vertices.size(), 12u);
    EXPECT_EQ(R().draws[0].vertices[0].color[1], 0);
    EXPECT_FLOAT_EQ(R().draws[0].vertices[0].y, 2.0f);
    // The shadow lies 10 % of the line height lower.
    EXPECT_FLOAT_EQ(R().draws[0].vertices[6].y, 4.0f);
    ASSERT_EQ(R().draws[1].vertices.size(), 6u);
    EXPECT_EQ(R().draws[1].vertices[0].color[1], 255);
    EXPECT_FALSE(font.OutlineEnabled);

    R().draws.clear();
    font.DrawText(u"A", {0, 0}, 1, 1, false, false, false);
    ASSERT_EQ(R().draws.size(), 1u);
    EXPECT_EQ(R().draws[0].vertices.size(), 6u);
}

TEST_F(FontTest, PagesBindAtLoadAndAPageWithoutTextureDrawsUnbound)
{
    Font loaded("fixture.fnt");
    ASSERT_EQ(loaded.Pages.size(), 2u);
    EXPECT_EQ(loaded.Pages[0], pageTexture);
    EXPECT_EQ(loaded.Pages[1], nullptr);
    EXPECT_EQ(Graphics::CurrentTexture, pageTexture);

    R().textures.clear();
    loaded.DrawText(u"ag", {0, 0}, 1, 1, false, false, false);
    // Page 0 is already bound; page 1 unbinds.
    EXPECT_EQ(R().textures, std::vector<Texture*>{nullptr});
    EXPECT_EQ(Graphics::CurrentTexture, nullptr);
    EXPECT_EQ(R().draws.size(), 2u);
}

TEST_F(FontTest, DeferredQuadsCollectUntilClearedAndFlushTogether)
{
    FontManager::Fonts.push_back(std::make_unique<Font>("fixture.fnt"));
    FontManager::CurrentFont = 0;
    FontManager::Loaded = true;
    Font& managed = *FontManager::Fonts[0];
    managed.DrawText(u"A", {0, 0}, 1, 1, false, false, true);
    managed.DrawText(u"Va", {0, 20}, 1, 1, false, false, true);
    EXPECT_TRUE(R().draws.empty());
    EXPECT_EQ(managed.DeferredBatches[0].size(), 3u);

    managed.FlushBatches(FontBatch::Deferred);
    ASSERT_EQ(R().draws.size(), 1u);
    EXPECT_EQ(R().draws[0].vertices.size(), 18u);

    FontManager::ClearCurrentBatches();
    EXPECT_TRUE(managed.DeferredBatches[0].empty());
    managed.DrawText(u"A", {0, 0}, 1, 1, false, false, true);
    FontManager::ClearAllBatches();
    EXPECT_TRUE(managed.DeferredBatches[0].empty());
}

TEST_F(FontTest, FitTextKeepsTheLongestFittingPrefixAndAddsDots)
{
    FontManager::Fonts.push_back(std::make_unique<Font>("fixture.fnt"));
    FontManager::CurrentFont = 0;
    // The sample "AAA" is 34 x 14: the rectangle takes it at scale 1.
    const Rect rect{0, 0, 34, 14};
    struct Case
    {
        std::u16string text;
        std::u16string expected;
        float scale;
    };
    const Case cases[] = {
        {u"AA", u"AA", 1.0f},
        {u"AAAAAA", u"AAA...", 1.0f},
        // Cut by only its last unit: shown whole.
        {u"AAAA", u"AAAA", 1.0f},
    };
    for (const Case& c : cases)
    {
        std::u16string out;
        float scale = 0.0f;
        EXPECT_EQ(FontManager::FitText(out, c.text, u"AAA", rect, scale), c.expected);
        EXPECT_FLOAT_EQ(scale, c.scale) << c.text.size() << " units";
    }
}

// Fonts hold to safe values where nothing else is said: a glyph on a page the file never declared
// is skipped (this test); a colour for a font outside the list is ignored
// (FontTest.ManagerLoadsInOrderAndIgnoresAColourForAFontOutsideTheList); an empty text measures 0
// high and a text's height is taken over its drawn glyphs only
// (FontTest.MeasuresScaleLinearlyAndEmptyTextMeasuresZero).
TEST_F(FontTest, BadFilesNeverCrashAndTheLastLineNeedsALineFeed)
{
    Font missing("nothing.fnt");
    EXPECT_TRUE(missing.Glyphs.empty());
    EXPECT_EQ(missing.MeasureText(u"AV", 1.0f).width, 0.0f);
    missing.DrawText(u"AV", {0, 0}, 1, 1, true, true, false);
    EXPECT_TRUE(R().draws.empty());

    Font cut;
    cut.Load("common lineHeight=20 base=16 scaleW=64 scaleH=64\n"
             "char id=65 x=0 y=0 width=10 height=14 xoffset=1 yoffset=2 xadvance=11 page=3\n"
             "kerning first=65 second=65 amount=-4");
    EXPECT_EQ(cut.Glyphs.size(), 1u);
    EXPECT_TRUE(cut.Kerning.empty());
    // Its page was never declared: skipped like a missing glyph.
    cut.DrawText(u"AA", {0, 0}, 1, 1, false, false, false);
    EXPECT_TRUE(R().draws.empty());
}

TEST_F(FontTest, ManagerLoadsInOrderAndIgnoresAColourForAFontOutsideTheList)
{
    FontManager::LoadFonts({"fixture.fnt", "missing.fnt"});
    ASSERT_EQ(FontManager::Fonts.size(), 2u);
    EXPECT_TRUE(FontManager::Loaded);
    EXPECT_EQ(FontManager::CurrentFont, 0);
    EXPECT_FALSE(FontManager::Fonts[0]->Glyphs.empty());
    EXPECT_TRUE(FontManager::Fonts[1]->Glyphs.empty());

    FontManager::Fonts[1]->OutlineEnabled = true;
    FontManager::SetColor(1, kRed);
    EXPECT_EQ(FontManager::CurrentFont, 1);
    EXPECT_EQ(FontManager::Fonts[1]->Color.g, 0.0f);
    EXPECT_FALSE(FontManager::Fonts[1]->OutlineEnabled);

    for (int outside : {2, 3, -1})
    {
        FontManager::SetColor(outside, ColorWhite);
        EXPECT_EQ(FontManager::CurrentFont, 1);
    }
    FontManager::ClearCurrentBatches();

    FontManager::DeleteAll();
    EXPECT_TRUE(FontManager::Fonts.empty());
    FontManager::ClearCurrentBatches();
    std::u16string out;
    float scale = 0.0f;
    EXPECT_EQ(FontManager::FitText(out, u"AV", u"A", {0, 0, 1, 1}, scale), u"AV");
}

} // namespace
} // namespace Engine
