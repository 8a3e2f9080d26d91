#include "TextureGenerator.h"

#include "BuiltDataTestSupport.h"
#include "ContentBuilder.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Image/TextureDecoder.h"
#include "Engine/Render/TextureAtlas.h"
#include "HudTextures.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace Content
{
namespace
{

// The pictures the build made.
class TextureGeneratorTest : public ::testing::Test
{
protected:
    bool Decode(const std::string& name, Engine::TextureImage& image)
    {
        std::string bytes;
        if (!ReadFileBytes(root / "textures" / name, bytes))
        {
            return false;
        }
        return Engine::DecodeTextureFile(Engine::GetFileExtension(name),
                                         reinterpret_cast<const uint8_t*>(bytes.data()),
                                         bytes.size(), true, image);
    }

    const uint8_t* PixelAt(const Engine::TextureImage& image, int x, int y)
    {
        return image.pixels.data() + y * image.RowStride() + x * image.bytesPerPixel;
    }

    const std::filesystem::path root = Testing::BuiltData::Path();
};

TEST_F(TextureGeneratorTest, EveryPictureDecodesWithTheGamesDecoders)
{
    const struct
    {
        const char* name;
        int width;
        int height;
    } pictures[] = {{"back0.jpg", 1024, 1024},           {"back1.jpg", 1024, 1024},
                    {"back2.jpg", 1024, 1024},           {"titlescreen.jpg", 1024, 1024},
                    {"splash1.jpg", 1024, 1024},         {"splash2.jpg", 1024, 1024},
                    {"tilelocked.png", 32, 32},          {"match3_field.png", 1024, 512},
                    {"select_prediction.webp", 512, 256}};
    for (const auto& picture : pictures)
    {
        Engine::TextureImage image;
        ASSERT_TRUE(Decode(picture.name, image)) << picture.name;
        EXPECT_EQ(image.width, picture.width) << picture.name;
        EXPECT_EQ(image.height, picture.height) << picture.name;
    }
}

TEST_F(TextureGeneratorTest, FieldAtlasDescribesItsCellsAndChipsKeepTheirColours)
{
    std::string text;
    ASSERT_TRUE(ReadFileBytes(root / "textures" / "match3_field.atlas", text));
    Engine::TextureAtlas atlas;
    atlas.LoadText(text);
    EXPECT_EQ(atlas.name, "match3_field");
    EXPECT_EQ(atlas.pageName, "match3_field.png");
    ASSERT_EQ(atlas.sprites.size(), 8u);
    const Engine::AtlasSprite* blue = atlas.FindSprite("chip_5.png");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->offsetX, 0);
    EXPECT_EQ(blue->offsetY, 256);
    EXPECT_EQ(blue->width, 256);

    std::string list;
    ASSERT_TRUE(ReadFileBytes(root / "textures" / "textures.atlases", list));
    EXPECT_EQ(list,
              "TextureAtlases={ match3_field.atlas, field_decals.atlas, goal_icons.atlas }\n");

    // The goal icons share a page; around each its edge texels repeat once, as a picture of its
    // own clamps to them.
    ASSERT_TRUE(ReadFileBytes(root / "textures" / HudTextures::kGoalAtlas, text));
    Engine::TextureAtlas goals;
    goals.LoadText(text);
    EXPECT_EQ(goals.pageName, HudTextures::kGoalPage);
    Engine::TextureImage goalPage;
    ASSERT_TRUE(Decode(HudTextures::kGoalPage, goalPage));
    const auto samePixel = [&](int x, int y, int fromX, int fromY)
    {
        return std::equal(PixelAt(goalPage, x, y), PixelAt(goalPage, x, y) + 4,
                          PixelAt(goalPage, fromX, fromY));
    };
    for (const char* name : {"goal_score.png", "goal_tick.png", "goal_obstacle5.png"})
    {
        const Engine::AtlasSprite* icon = goals.FindSprite(name);
        ASSERT_NE(icon, nullptr) << name;
        const int x0 = icon->offsetX;
        const int y0 = icon->offsetY;
        const int x1 = x0 + icon->width - 1;
        const int y1 = y0 + icon->height - 1;
        for (int y = y0 - 1; y <= y1 + 1; ++y)
        {
            const int from = std::clamp(y, y0, y1);
            EXPECT_TRUE(samePixel(x0 - 1, y, x0, from)) << name << " left, row " << y;
            EXPECT_TRUE(samePixel(x1 + 1, y, x1, from)) << name << " right, row " << y;
        }
        for (int x = x0; x <= x1; ++x)
        {
            EXPECT_TRUE(samePixel(x, y0 - 1, x, y0)) << name << " top, column " << x;
            EXPECT_TRUE(samePixel(x, y1 + 1, x, y1)) << name << " bottom, column " << x;
        }
    }

    Engine::TextureImage page;
    ASSERT_TRUE(Decode("match3_field.png", page));
    // The corner of a cell is see-through; the centre of the red circle is opaque red.
    EXPECT_EQ(PixelAt(page, 2, 2)[3], 0);
    const uint8_t* red = PixelAt(page, 140, 150);
    EXPECT_EQ(red[3], 255);
    EXPECT_GT(red[0], 180);
    EXPECT_LT(red[1], 90);
}

// Made again over a copy of the build's pictures, whose one picture is a file of its own and an
// hour older.
TEST_F(TextureGeneratorTest, UnchangedOutputsAreLeftAlone)
{
    const Engine::Testing::TempFolder folder("qs-tex");
    ASSERT_TRUE(folder.Made());
    Testing::CopyData(folder.Path() / "textures", root / "textures");
    const auto file = folder.Path() / "textures" / "back0.jpg";
    std::filesystem::remove(file);
    std::filesystem::copy_file(root / "textures" / "back0.jpg", file);
    const auto before = std::filesystem::last_write_time(file) - std::chrono::hours(1);
    std::filesystem::last_write_time(file, before);
    std::string error;
    LayoutFiles layouts(QS_CONTENT_DIR);
    ASSERT_TRUE(TextureGenerator::Generate(layouts, folder.Path(), error)) << error;
    EXPECT_EQ(std::filesystem::last_write_time(file), before);
}

struct Region
{
    int fromX;
    int fromY;
    int toX;
    int toY;
};

// The longest row or column run of pixels in the region that stand out from their row's middle
// colour there (the backgrounds change only from top to bottom) by more than threshold, summed
// over the channels: a star or a cloud makes a short or faint one, a chip, a panel's edge or a
// letter a long, strong one.
int LongestStandOutRun(const Engine::TextureImage& image, const Region& region, int threshold)
{
    const auto at = [&image](int x, int y)
    { return image.pixels.data() + y * image.RowStride() + x * image.bytesPerPixel; };
    const int width = region.toX - region.fromX;
    const int height = region.toY - region.fromY;
    std::vector<bool> standsOut(size_t(width) * size_t(height), false);
    for (int y = region.fromY; y < region.toY; ++y)
    {
        int middle[3];
        for (int c = 0; c < 3; ++c)
        {
            std::vector<int> values;
            for (int x = region.fromX; x < region.toX; ++x)
            {
                values.push_back(at(x, y)[c]);
            }
            std::nth_element(values.begin(), values.begin() + long(values.size() / 2),
                             values.end());
            middle[c] = values[values.size() / 2];
        }
        for (int x = region.fromX; x < region.toX; ++x)
        {
            int difference = 0;
            for (int c = 0; c < 3; ++c)
            {
                difference += std::abs(at(x, y)[c] - middle[c]);
            }
            standsOut[size_t(y - region.fromY) * size_t(width) + size_t(x - region.fromX)] =
                difference > threshold;
        }
    }
    const auto marked = [&](int x, int y)
    { return standsOut[size_t(y) * size_t(width) + size_t(x)]; };
    int longest = 0;
    for (int y = 0; y < height; ++y)
    {
        int run = 0;
        for (int x = 0; x < width; ++x)
        {
            run = marked(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    for (int x = 0; x < width; ++x)
    {
        int run = 0;
        for (int y = 0; y < height; ++y)
        {
            run = marked(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// The square pictures are cropped to the screen's aspect: a 16:9 landscape screen keeps rows
// 224 to 800, a 9:16 portrait one columns 224 to 800. What a crop cuts must be background only,
// so no chip, panel or letter is cut; the title's side chips are whole in landscape and out of
// portrait, so only the rows of the title's name, between them, are asked there. The sky's
// clouds stand out more than the dusk's stars, so the sky asks for a stronger contrast.
TEST_F(TextureGeneratorTest, WhatACropCutsOfTheTitleAndSplashPicturesIsBackgroundOnly)
{
    const struct
    {
        const char* name;
        Region cut;
        int threshold;
    } cuts[] = {
        {"titlescreen.jpg", {0, 0, 1024, 224}, 90},  {"titlescreen.jpg", {0, 800, 1024, 1024}, 90},
        {"titlescreen.jpg", {0, 440, 224, 540}, 90}, {"titlescreen.jpg", {800, 440, 1024, 540}, 90},
        {"splash1.jpg", {0, 0, 1024, 224}, 150},     {"splash1.jpg", {0, 800, 1024, 1024}, 150},
        {"splash1.jpg", {0, 224, 224, 800}, 150},    {"splash1.jpg", {800, 224, 1024, 800}, 150},
        {"splash2.jpg", {0, 0, 1024, 224}, 90},      {"splash2.jpg", {0, 800, 1024, 1024}, 90},
        {"splash2.jpg", {0, 224, 224, 800}, 90},     {"splash2.jpg", {800, 224, 1024, 800}, 90},
    };
    for (const auto& cut : cuts)
    {
        Engine::TextureImage image;
        ASSERT_TRUE(Decode(cut.name, image)) << cut.name;
        EXPECT_LT(LongestStandOutRun(image, cut.cut, cut.threshold), 24)
            << cut.name << " columns " << cut.cut.fromX << ".." << cut.cut.toX << " rows "
            << cut.cut.fromY << ".." << cut.cut.toY;
    }
}

// The lettering stands out of the square every crop keeps: the name's rows are not plain.
TEST_F(TextureGeneratorTest, TheTitleAndSplashPicturesCarryLetteringInTheKeptSquare)
{
    const struct
    {
        const char* name;
        int row;
    } letterings[] = {{"titlescreen.jpg", 482}, {"splash1.jpg", 610}, {"splash2.jpg", 420}};
    for (const auto& lettering : letterings)
    {
        Engine::TextureImage image;
        ASSERT_TRUE(Decode(lettering.name, image)) << lettering.name;
        int strokes = 0;
        const uint8_t* previous = PixelAt(image, 224, lettering.row);
        for (int x = 225; x < 800; ++x)
        {
            const uint8_t* pixel = PixelAt(image, x, lettering.row);
            const int change = std::abs(pixel[0] - previous[0]) + std::abs(pixel[1] - previous[1]) +
                               std::abs(pixel[2] - previous[2]);
            strokes += change > 120 ? 1 : 0;
            previous = pixel;
        }
        // Seven letters or more cross the middle of the line, each with two edges or more.
        EXPECT_GE(strokes, 14) << lettering.name;
    }
}

} // namespace
} // namespace Content
