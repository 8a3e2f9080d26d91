/*
 * Draws a text effect through a recording renderer and compares the result with what the font
 * itself would draw. The effect picks its font by FontIndex from FontManager's list, then takes
 * scale and colour from the time it has left. It draws at once or, when Deferred is set, collects
 * its quads in the font's deferred batches. Fonts and textures are global state, so the fixture
 * fills them before each test and clears them after it.
 */
#include "Engine/Effects/TextFX.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "support/Fixtures.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace Engine
{
namespace
{

class TextFXTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TextureManager::StaticInit();
        TextureManager::GetOrCreate("fixture_0.png")->glId = 5;
        const std::string text = Testing::ReadFixture("fonts/fixture.fnt");
        for (int i = 0; i < 2; ++i)
        {
            FontManager::Fonts.push_back(std::make_unique<Font>());
            FontManager::Fonts.back()->Load(text);
        }
        FontManager::Loaded = true;
        // The effect uses font 0, so starting from 1 shows whether a draw has switched fonts.
        FontManager::CurrentFont = 1;
        effect.Text = u"Va";
        effect.FontIndex = 0;
        // Both colours are the same green and differ in alpha alone, so a fade shows in that
        // channel.
        effect.StartColor = Color{0.0f, 1.0f, 0.0f, 1.0f};
        effect.EndColor = Color{0.0f, 1.0f, 0.0f, 0.0f};
        effect.StartTextScale = 1.0f;
        effect.EndTextScale = 2.0f;
        effect.SetPath(6, Point{100.0f, 50.0f}, 1000.0f);
    }
    void TearDown() override
    {
        FontManager::DeleteAll();
        TextureManager::StaticInit();
    }

    Testing::RendererScope scope;
    TextFX effect;
};

TEST_F(TextFXTest, DrawsCentredInItsFontWithoutOutlineAtOnceOrDeferred)
{
    Font& font = *FontManager::Fonts[0];
    font.OutlineEnabled = true;
    font.OutlineFont = FontManager::Fonts[1].get();
    // Half of the 1000 ms is left: the scale is midway from 1 to 2, and alpha is still full.
    effect.RemainingTime = 500.0f;
    effect.Draw();
    EXPECT_EQ(FontManager::CurrentFont, 0);
    ASSERT_EQ(scope.renderer.draws.size(), 1u) << "no outline under a plain text effect";
    EXPECT_EQ(scope.renderer.draws[0].vertices.front().color[1], 255);
    EXPECT_EQ(scope.renderer.draws[0].vertices.front().color[3], 255) << "fades after 70 %";

    // The same draw as the font's own centred one at scale 1.5.
    Font reference = font;
    // Drawn into a copy, so that the effect's own quads stay in font for the comparison.
    reference.DrawText(u"Va", Point{100.0f, 50.0f}, 1.5f, 1.5f, true, true, true);
    ASSERT_FALSE(reference.Batches[0].empty());
    EXPECT_FLOAT_EQ(font.Batches[0].front().rect.x0, reference.Batches[0].front().rect.x0);
    EXPECT_FLOAT_EQ(font.Batches[0].front().rect.y0, reference.Batches[0].front().rect.y0);

    effect.Deferred = true;
    effect.Draw();
    // Still the one draw from before: neither the reference nor the deferred text reached the
    // renderer.
    EXPECT_EQ(scope.renderer.draws.size(), 1u);
    // One quad for each letter of "Va".
    EXPECT_EQ(font.DeferredBatches[0].size(), 2u);
}

TEST_F(TextFXTest, AFontOutsideTheListDrawsNothing)
{
    // The list holds fonts 0 and 1. For an index past it, Draw leaves before it switches the
    // current font, which therefore stays 1.
    effect.FontIndex = 3;
    effect.RemainingTime = 500.0f;
    effect.Draw();
    EXPECT_TRUE(scope.renderer.draws.empty());
    EXPECT_EQ(FontManager::CurrentFont, 1);
}

} // namespace
} // namespace Engine
