// The map's water pictures tile and their light loops without a seam; the field decals lie
// apart on their page with clear borders; each gradient has its turned landscape twin; and the
// stage pictures are see-through where the water should show.

#include "LevelDecorTextures.h"
#include "WaterTextures.h"

#include "BuiltDataTestSupport.h"
#include "ContentBuilder.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Image/TextureDecoder.h"
#include "Engine/Render/TextureAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Content
{
namespace
{

const uint8_t* At(const Picture& p, int x, int y)
{
    return &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
}

int Difference(const uint8_t* a, const uint8_t* b)
{
    int sum = 0;
    for (int i = 0; i < 4; ++i)
    {
        sum += std::abs(a[i] - b[i]);
    }
    return sum;
}

// The mean step across the wrapped edges against the mean step between neighbours inside.
void ExpectTiles(const Picture& p, const std::string& what)
{
    double seam = 0.0;
    double inside = 0.0;
    for (int i = 0; i < p.height; ++i)
    {
        seam += Difference(At(p, p.width - 1, i), At(p, 0, i));
        inside += Difference(At(p, 0, i), At(p, 1, i));
    }
    for (int i = 0; i < p.width; ++i)
    {
        seam += Difference(At(p, i, p.height - 1), At(p, i, 0));
        inside += Difference(At(p, i, 0), At(p, i, 1));
    }
    EXPECT_LE(seam, 2.0 * inside + p.width) << what;
}

double MeanDifference(const Picture& a, const Picture& b)
{
    double sum = 0.0;
    for (int y = 0; y < a.height; ++y)
    {
        for (int x = 0; x < a.width; ++x)
        {
            sum += Difference(At(a, x, y), At(b, x, y));
        }
    }
    return sum / (a.width * a.height);
}

TEST(WaterTexturesTest, ThePicturesTileAndTheLightLoopsAtTheThirtiethFrame)
{
    ExpectTiles(WaterTextures::Surface(), "surface");
    ExpectTiles(WaterTextures::Bottom(), "sea bed");
    for (int frame = 0; frame < WaterTextures::kSwarmFrames; frame += 7)
    {
        ExpectTiles(WaterTextures::Swarm(frame), "light " + std::to_string(frame));
    }
    const Picture first = WaterTextures::Swarm(0);
    EXPECT_GT(MeanDifference(first, WaterTextures::Swarm(1)), 0.5)
        << "the light moves from frame to frame";
    EXPECT_GT(MeanDifference(first, WaterTextures::Swarm(15)), 0.5);
    // Every wave makes whole turns over the 30 frames: the frame after the last is the first.
    EXPECT_LT(MeanDifference(WaterTextures::Swarm(WaterTextures::kSwarmFrames), first), 0.05);

    // The surface is the palette's blue and lets some of the bed through.
    const Picture surface = WaterTextures::Surface();
    const uint8_t* p = At(surface, 100, 100);
    EXPECT_GT(p[2], p[0] + 60);
    EXPECT_LT(p[3], 255);
}

// The decorations' and the stages' pictures the build made.
class DecorTexturesTest : public ::testing::Test
{
protected:
    static Engine::TextureImage Decode(const std::string& name)
    {
        std::string bytes;
        Engine::TextureImage image;
        EXPECT_TRUE(ReadFileBytes(Testing::BuiltData::Path() / "textures" / name, bytes)) << name;
        EXPECT_TRUE(Engine::DecodeTextureFile(Engine::GetFileExtension(name),
                                              reinterpret_cast<const uint8_t*>(bytes.data()),
                                              bytes.size(), true, image))
            << name;
        return image;
    }

    static int Alpha(const Engine::TextureImage& image, int x, int y)
    {
        return image.pixels[static_cast<size_t>(y) * image.RowStride() + x * 4 + 3];
    }
};

TEST_F(DecorTexturesTest, TheDecalsLieApartOnTheirPageWithClearBorders)
{
    std::string text;
    ASSERT_TRUE(
        ReadFileBytes(Testing::BuiltData::Path() / "textures" / LevelDecorTextures::kAtlas, text));
    Engine::TextureAtlas atlas;
    atlas.LoadText(text);
    EXPECT_EQ(atlas.pageName, LevelDecorTextures::kPage);
    ASSERT_EQ(atlas.sprites.size(), LevelDecorTextures::Sprites().size());
    const Engine::TextureImage page = Decode(LevelDecorTextures::kPage);
    ASSERT_EQ(page.bytesPerPixel, 4);
    for (const LevelDecorTextures::Sprite& s : LevelDecorTextures::Sprites())
    {
        const Engine::AtlasSprite* sprite = atlas.FindSprite(s.name);
        ASSERT_NE(sprite, nullptr) << s.name;
        EXPECT_LE(sprite->offsetX + sprite->width, page.width) << s.name;
        EXPECT_LE(sprite->offsetY + sprite->height, page.height) << s.name;
        EXPECT_EQ(Alpha(page, s.x + s.width / 2, s.y + s.height / 2), 255) << s.name;
        // Nothing reaches the sprite's edge, so no neighbour shows when it is drawn.
        int edge = 0;
        for (int i = 0; i < s.width; ++i)
        {
            edge = std::max(
                {edge, Alpha(page, s.x + i, s.y), Alpha(page, s.x + i, s.y + s.height - 1)});
        }
        for (int i = 0; i < s.height; ++i)
        {
            edge = std::max(
                {edge, Alpha(page, s.x, s.y + i), Alpha(page, s.x + s.width - 1, s.y + i)});
        }
        EXPECT_LT(edge, 8) << s.name;
    }
}

TEST_F(DecorTexturesTest, EachGradientFadesFromTheEdgeAndItsTwinIsTheSameTurned)
{
    for (const std::string& name : LevelDecorTextures::Gradients())
    {
        const Engine::TextureImage upright = Decode(name);
        const Engine::TextureImage turned = Decode(name.substr(0, name.size() - 4) + "_h.png");
        ASSERT_EQ(turned.width, upright.height) << name;
        ASSERT_EQ(turned.height, upright.width) << name;
        EXPECT_GT(Alpha(upright, 0, 0), 180) << name;
        EXPECT_LT(Alpha(upright, 0, upright.height - 1), 8) << name;
        for (int i = 0; i < upright.height; i += 37)
        {
            EXPECT_EQ(Alpha(turned, i, 3), Alpha(upright, 3, i)) << name << " " << i;
        }
    }
}

TEST_F(DecorTexturesTest, TheStagesAreSeeThroughAtTheirLakesAndBeyondTheirShores)
{
    // Layout units to picture pixels: the pictures span x -200 to 1736, 1280 pixels wide, and
    // their pixels are square.
    const auto pixel = [](float x, float y, float top)
    {
        return std::pair{static_cast<int>((x + 200.0f) * 1280.0f / 1936.0f),
                         static_cast<int>((y - top) * 1280.0f / 1936.0f)};
    };
    const struct
    {
        const char* name;
        float top;
        float bottom;
        float x;
        float y;
        bool clear;
    } cases[] = {
        {"stage1back_low.png", 890, 1788, 320, 1297, true},   // the lake
        {"stage1back_low.png", 890, 1788, -180, 1200, true},  // beyond the west shore
        {"stage1back_low.png", 890, 1788, 1716, 1500, true},  // beyond the east shore
        {"stage1back_low.png", 890, 1788, 620, 1530, false},  // level 1's mount
        {"stage2back_low.png", 890, 1788, 1290, 965, true},   // the lake
        {"stage2back_low.png", 890, 1788, 1450, 1065, true},  // its river
        {"stage2back_high.png", -560, 898, -180, 300, false}, // the land under the sky
        {"stage2back_high.png", -560, 898, 640, 495, false},  // level 12's mount
    };
    for (const auto& c : cases)
    {
        const Engine::TextureImage image = Decode(c.name);
        const auto [px, py] = pixel(c.x, c.y, c.top);
        ASSERT_EQ(image.height,
                  static_cast<int>(std::lround((c.bottom - c.top) * 1280.0f / 1936.0f)))
            << c.name;
        const int alpha = Alpha(image, px, py);
        if (c.clear)
        {
            EXPECT_EQ(alpha, 0) << c.name << " at " << c.x << ", " << c.y;
        }
        else
        {
            EXPECT_EQ(alpha, 255) << c.name << " at " << c.x << ", " << c.y;
        }
    }
}

} // namespace
} // namespace Content
