#include "TextureGenerator.h"

#include "ContentBuilder.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Image/TextureDecoder.h"
#include "Engine/Render/TextureAtlas.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace Content
{
namespace
{

class TextureGeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.Made());
        root = folder.Path();
        std::string error;
        ASSERT_TRUE(TextureGenerator::Generate(root, error)) << error;
    }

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

    Engine::Testing::TempFolder folder{"qs-tex"};
    std::filesystem::path root;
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
    EXPECT_EQ(list, "TextureAtlases={ match3_field.atlas, field_decals.atlas }\n");

    Engine::TextureImage page;
    ASSERT_TRUE(Decode("match3_field.png", page));
    // The corner of a cell is see-through; the centre of the red circle is opaque red.
    EXPECT_EQ(PixelAt(page, 2, 2)[3], 0);
    const uint8_t* red = PixelAt(page, 140, 150);
    EXPECT_EQ(red[3], 255);
    EXPECT_GT(red[0], 180);
    EXPECT_LT(red[1], 90);
}

TEST_F(TextureGeneratorTest, UnchangedOutputsAreLeftAlone)
{
    auto file = root / "textures" / "back0.jpg";
    auto before = std::filesystem::last_write_time(file);
    std::filesystem::last_write_time(file, before - std::chrono::hours(1));
    std::string error;
    ASSERT_TRUE(TextureGenerator::Generate(root, error)) << error;
    EXPECT_EQ(std::filesystem::last_write_time(file), before - std::chrono::hours(1));
}

} // namespace
} // namespace Content
