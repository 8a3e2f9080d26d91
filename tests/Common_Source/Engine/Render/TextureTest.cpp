/*
 * Checks the hit mask, texture coordinates and atlas parsing without a graphics device: sizes are
 * set by hand and pixels come from a generated alpha pattern. The mask tests build a bit mask from
 * such a buffer and probe it through HitTest, which maps a screen point to a pixel. The atlas
 * tests load a text whose names are looked up in the static TextureManager, so the textures must
 * be registered before LoadText. The page's sizes are filled in after loading and before
 * UpdateSpriteUVs, which derives each sprite's coordinates from them.
 */
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureAtlas.h"
#include "Engine/Render/TextureManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine
{
namespace
{

// A width x height RGBA buffer at the given stride, alpha set where `opaque` says.
std::vector<uint8_t> Pixels(int width, int height, int stride, bool (*opaque)(int x, int y))
{
    // The stride is in bytes and must be at least width * 4. Colour bytes and row padding stay
    // zero, so alpha alone can set a mask bit.
    std::vector<uint8_t> pixels(static_cast<size_t>(stride) * height, 0);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // Alpha is the fourth byte of a pixel: at stride 128, pixel (3, 0) has it at byte 15
            // and pixel (16, 1) at 128 + 64 + 3 = 195.
            pixels[y * stride + x * 4 + 3] = opaque(x, y) ? 255 : 0;
        }
    }
    return pixels;
}

// Seventeen pixels make eight pairs and one single, so nine bits, which round up to two bytes a
// row and four bytes for both rows.
TEST(TextureHitMask, OnePairOfPixelsPerBitAndAnOddPixelAlone)
{
    Texture texture("t.png");
    texture.imageWidth = 17;
    texture.imageHeight = 2;
    // The stride of 128 bytes is wider than the 68 bytes of image in a row, so a mask builder that
    // stepped by image width would read row 1 from the wrong place.
    auto pixels = Pixels(17, 2, 32 * 4, [](int x, int y) { return (y == 0 && x == 3) || x == 16; });
    texture.BuildHitMask(pixels.data(), 32 * 4);
    ASSERT_EQ(texture.HitMaskRowBytes(), 2);
    ASSERT_EQ(texture.hitMask.size(), 4u);
    // Pixel 3 is in pair 1; pixel 16 is pair 8, the first bit of the second byte.
    EXPECT_EQ(texture.hitMask[0], 0x02);
    // Pixel 16 has no partner; its bit must come from it alone, without reading a seventeenth
    // pixel from the padding.
    EXPECT_EQ(texture.hitMask[1], 0x01);
    EXPECT_EQ(texture.hitMask[2], 0x00);
    EXPECT_EQ(texture.hitMask[3], 0x01);
}

// The 16 x 8 mask is stretched over a 160 x 80 screen rectangle, so one image pixel covers ten
// screen units and the opaque half starts at x = 180.
class HitTestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Left half transparent, right half opaque, 16 x 8.
        texture.imageWidth = 16;
        texture.imageHeight = 8;
        auto pixels = Pixels(16, 8, 64, [](int x, int) { return x >= 8; });
        // The pixel buffer ends with SetUp, so the tests read only what the mask has kept of it.
        texture.BuildHitMask(pixels.data(), 64);
    }

    Texture texture{"mask.png"};
    // Left, top, right, bottom; the right and bottom edges count as inside.
    const Rect screen{100, 100, 260, 180};
    const Rect uv{0, 0, 1, 1};
};

// x = 110 is 10/160 of the width, pixel 1, transparent; x = 250 is 150/160, pixel 15, opaque. x =
// 260 comes out at 16, one past the last column, and must still read the last pixel, as y = 180
// must read the last row.
TEST_F(HitTestTest, FollowsTheMaskUpToTheEdges)
{
    const struct
    {
        Point p;
        bool hit;
    } cases[] = {
        {{110, 120}, false}, {{250, 120}, true}, {{260, 180}, true},  {{260, 100}, true},
        {{100, 180}, false}, {{99, 120}, false}, {{261, 120}, false}, {{250, 181}, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(texture.HitTest(screen, uv, c.p), c.hit) << c.p.x << ", " << c.p.y;
    }
}

TEST_F(HitTestTest, EmptyRectHitsNothingAndNoMaskHitsEverything)
{
    EXPECT_FALSE(texture.HitTest({100, 100, 100, 180}, uv, {100, 120}));
    // x = 250 would be over the opaque half, so only the missing height can make this a miss. An
    // empty side also leaves nothing to divide by when the point is mapped.
    EXPECT_FALSE(texture.HitTest({100, 100, 260, 100}, uv, {250, 100}));
    Texture plain("plain.png");
    // The missing mask is decided before the rectangle is looked at, so even an empty rectangle
    // and a point outside it give a hit.
    EXPECT_TRUE(plain.HitTest({0, 0, 0, 0}, uv, {-5, -5}));
}

TEST(TextureUV, PaddedTextureUsesItsImagePartAndAFailedLoadTheWhole)
{
    Texture texture("t.png");
    texture.imageWidth = 300;
    texture.imageHeight = 200;
    texture.allocatedWidth = 512;
    texture.allocatedHeight = 256;
    // The scale is image size over allocated size: 300/512 = 0.5859375 across and 200/256 =
    // 0.78125 down.
    texture.UpdateUV();
    EXPECT_FLOAT_EQ(texture.uvScaleX, 300.0f / 512.0f);
    EXPECT_FLOAT_EQ(texture.uvScaleY, 200.0f / 256.0f);

    // With no allocated size there is no divisor, so the scale falls back to 1 although the image
    // size is still 300 x 200.
    texture.allocatedWidth = 0;
    texture.allocatedHeight = 0;
    texture.UpdateUV();
    EXPECT_EQ(texture.uvScaleX, 1.0f);
    EXPECT_EQ(texture.uvScaleY, 1.0f);
    EXPECT_EQ(texture.uvOffsetX, 0.0f);
}

// The sprites are out of name order, a.png is defined twice with different widths, and a block
// with another tag stands between them, so sorting, duplicates and skipping are covered by one
// text.
const char* const kAtlasText = "<TextureAtlas>\n{\n   Name=chips\n   Texture=page.png\n}\n"
                               "<Sprite>\n{\n   Texture=b.png\n   OffsetX=150\n   OffsetY=100\n"
                               "   Width=150\n   Height=100\n}\n"
                               "<Other>\n{\n   Texture=skipped.png\n}\n"
                               "<Sprite>\n{\n   Texture=a.png\n   OffsetX=0\n   OffsetY=0\n"
                               "   Width=30\n   Height=20\n}\n"
                               "<Sprite>\n{\n   Texture=a.png\n   OffsetX=7\n   Width=1\n}\n";

// The manager is static state shared by the whole process, hence StaticInit on both sides of each
// test.
class AtlasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TextureManager::StaticInit();
        for (const char* name : {"page.png", "a.png", "b.png"})
        {
            TextureManager::GetOrCreate(name);
        }
    }
    void TearDown() override { TextureManager::StaticInit(); }
};

// b.png comes first in the text but second in the list. The later a.png block with width 1 must
// not replace the first, so the width stays 30.
TEST_F(AtlasTest, SpritesAreSortedAndTheFirstDefinitionStays)
{
    TextureAtlas atlas;
    atlas.LoadText(kAtlasText);
    EXPECT_EQ(atlas.name, "chips");
    EXPECT_EQ(atlas.page, TextureManager::FindTexture("page.png"));
    ASSERT_EQ(atlas.sprites.size(), 2u);
    EXPECT_EQ(atlas.sprites[0].name, "a.png");
    EXPECT_EQ(atlas.sprites[0].width, 30);
    EXPECT_EQ(atlas.sprites[1].name, "b.png");
}

TEST_F(AtlasTest, FirstBlockOfAnotherTagGivesAnEmptyAtlas)
{
    TextureAtlas atlas;
    // The complete atlas text follows the stray sprite, so the result is empty because of the
    // first tag and not for lack of data.
    atlas.LoadText(std::string("<Sprite>\n{\n   Texture=a.png\n}\n") + kAtlasText);
    EXPECT_TRUE(atlas.sprites.empty());
    EXPECT_EQ(atlas.page, nullptr);
}

TEST_F(AtlasTest, SpriteUVsSelectTheirPartOfThePaddedPage)
{
    TextureAtlas atlas;
    atlas.LoadText(kAtlasText);
    Texture* page = atlas.page;
    page->imageWidth = 300;
    page->imageHeight = 200;
    page->allocatedWidth = 512;
    page->allocatedHeight = 256;
    // The sizes above must be in place first. Offsets and sizes are divided by the allocated 512 x
    // 256, not the 300 x 200 image: b.png starts at 150/512 = 0.29296875 across, and 100/256 =
    // 0.390625 down.
    atlas.UpdateSpriteUVs();

    Texture* b = TextureManager::FindTexture("b.png");
    EXPECT_FLOAT_EQ(b->uvOffsetX, 150.0f / 512.0f);
    EXPECT_FLOAT_EQ(b->uvOffsetY, 100.0f / 256.0f);
    EXPECT_FLOAT_EQ(b->uvScaleX, 150.0f / 512.0f);
    EXPECT_FLOAT_EQ(b->uvScaleY, 100.0f / 256.0f);
    // The sprite keeps its own pixel size on a padded page.
    EXPECT_EQ(b->imageWidth, 150);
    EXPECT_EQ(b->imageHeight, 100);
}

TEST_F(AtlasTest, SpritesOfAPageWithoutSizeAreWholeTextures)
{
    TextureAtlas atlas;
    atlas.LoadText(kAtlasText);
    Texture* a = TextureManager::FindTexture("a.png");
    a->imageWidth = 30;
    // The page has no size yet, so the sprite gets scale 1 and offset 0 instead of a division by
    // zero.
    atlas.UpdateSpriteUVs();
    EXPECT_EQ(a->uvScaleX, 1.0f);
    EXPECT_EQ(a->uvOffsetX, 0.0f);
    EXPECT_EQ(a->imageWidth, 30);
}

TEST_F(AtlasTest, AtlasSpriteHitTestsThroughItsPage)
{
    TextureAtlas atlas;
    atlas.LoadText(kAtlasText);
    Texture* page = atlas.page;
    page->imageWidth = 16;
    page->imageHeight = 16;
    page->allocatedWidth = 16;
    page->allocatedHeight = 16;
    // Only the bottom-right quarter of the page is opaque.
    auto pixels = Pixels(16, 16, 64, [](int x, int y) { return x >= 8 && y >= 8; });
    page->BuildHitMask(pixels.data(), 64);
    Texture sprite("s.png");
    // The sprite has no mask of its own and is tested through the atlas page. The pointer is raw;
    // the atlas is declared earlier and so outlives the sprite.
    sprite.atlas = &atlas;
    sprite.uvOffsetX = 0.5f;
    sprite.uvOffsetY = 0.5f;
    sprite.uvScaleX = 0.5f;
    sprite.uvScaleY = 0.5f;
    // The point is 0.1 into the rectangle, which gives 0.5 + 0.1 * 0.5 = 0.55 on the page, pixel 8
    // of 16 on both axes, inside the opaque quarter.
    EXPECT_TRUE(sprite.HitTest({0, 0, 10, 10}, {0, 0, 1, 1}, {1, 1}));
    // Now y maps to 0.05, page row 0, which is transparent, while x is unchanged.
    sprite.uvOffsetY = 0.0f;
    EXPECT_FALSE(sprite.HitTest({0, 0, 10, 10}, {0, 0, 1, 1}, {1, 1}));
}

} // namespace
} // namespace Engine
