#include "Engine/Render/OpaqueInterior.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine
{
namespace
{

// A picture drawn from rows of '#' (opaque), '.' (alpha 200) and ' ' (clear), on an allocated
// area of the size given.
TextureImage Picture(const std::vector<std::string>& rows, int allocatedWidth, int allocatedHeight)
{
    TextureImage image;
    image.height = static_cast<int>(rows.size());
    image.width = static_cast<int>(rows.front().size());
    image.allocatedWidth = allocatedWidth;
    image.allocatedHeight = allocatedHeight;
    image.pixels.assign(static_cast<size_t>(image.RowStride()) * allocatedHeight, 0);
    for (int y = 0; y < image.height; ++y)
    {
        for (int x = 0; x < image.width; ++x)
        {
            const char texel = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            image.pixels[static_cast<size_t>(y * image.RowStride() + x * 4 + 3)] =
                texel == '#' ? 255 : (texel == '.' ? 200 : 0);
        }
    }
    return image;
}

void ExpectRect(const Rect& r, float x0, float y0, float x1, float y1)
{
    EXPECT_FLOAT_EQ(r.x0, x0);
    EXPECT_FLOAT_EQ(r.y0, y0);
    EXPECT_FLOAT_EQ(r.x1, x1);
    EXPECT_FLOAT_EQ(r.y1, y1);
}

TEST(OpaqueInteriorTest, TheLargestOpaqueRectangleOfAnIslandInItsWater)
{
    const TextureImage island = Picture({"..........", "...####...", ".########.", ".#########",
                                         ".########.", "...###....", ".........."},
                                        16, 8);
    // Rows 2 to 4, columns 1 to 8: 24 texels, more than the 16 of rows 1 to 4, columns 3 to 6.
    ExpectRect(OpaqueTexels(island, 0, 0, island.width, island.height), 1, 2, 9, 5);
    // A part of the picture: only its own texels count.
    ExpectRect(OpaqueTexels(island, 0, 0, 4, 7), 1, 2, 4, 5);
    const Rect none = OpaqueTexels(island, 0, 0, 10, 1);
    EXPECT_FALSE(none.x0 < none.x1);
}

TEST(OpaqueInteriorTest, SamplesReadOnlyTheRectanglesTexelsAndNoneWithMipmaps)
{
    TextureImage image = Picture({"########", "########", "########", "########", "########",
                                  "########", "########", "########"},
                                 16, 8);
    const Rect texels = OpaqueTexels(image, 0, 0, 8, 8);
    ExpectRect(texels, 0, 0, 8, 8);
    // A texel and a half in from each edge, in coordinates of the allocated area.
    ExpectRect(SamplesWithin(image, texels), 1.5f / 16, 1.5f / 8, 6.5f / 16, 6.5f / 8);
    const Rect thin = SamplesWithin(image, {2, 0, 5, 8});
    EXPECT_FALSE(thin.x0 < thin.x1) << "three texels leave no sample inside";
    image.mipmaps = 1;
    const Rect mipmapped = SamplesWithin(image, texels);
    EXPECT_FALSE(mipmapped.x0 < mipmapped.x1);
}

TEST(OpaqueInteriorTest, TheClearBandsAlongTheEdgesAsWideAsEveryRowOrColumnIsClear)
{
    const TextureImage picture =
        Picture({"        ", "  ##.   ", "  ####  ", "   #.   ", "        "}, 8, 8);
    const std::vector<Rect> margins = ClearMargins(picture, 0, 0, 8, 5);
    ASSERT_EQ(margins.size(), 4u);
    ExpectRect(margins[0], 0, 0, 2, 5);
    ExpectRect(margins[1], 6, 0, 8, 5);
    ExpectRect(margins[2], 0, 0, 8, 1);
    ExpectRect(margins[3], 0, 4, 8, 5);
    // A part that is clear throughout is one band.
    const std::vector<Rect> clear = ClearMargins(picture, 6, 0, 2, 5);
    ASSERT_EQ(clear.size(), 1u);
    ExpectRect(clear[0], 6, 0, 8, 5);
    EXPECT_TRUE(ClearMargins(Picture({"##", "##"}, 2, 2), 0, 0, 2, 2).empty());
}

} // namespace
} // namespace Engine
