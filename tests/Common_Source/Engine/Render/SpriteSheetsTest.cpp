/*
 * Checks how sprite sheets are built from key and value text, cut into frames and tied to
 * textures. The sheets and textures sit in static registries shared by the tests, so the fixture
 * clears the sheets before and after each one. Most tests build a sheet straight from text; one
 * goes through a scrambled file on disk instead.
 */
#include "support/FileSystemTest.h"

#include "Engine/Desc/DescNode.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Render/SpriteSheets.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{

class SpriteSheetsTest : public Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        TextureManager::StaticInit();
        SpriteSheets::DeleteAll();
    }
    void TearDown() override
    {
        SpriteSheets::DeleteAll();
        TextureManager::StaticInit();
        FileSystemTest::TearDown();
    }

    static SpriteSheet* Create(const std::string& text)
    {
        return SpriteSheets::Create(DescNode(text));
    }
};

TEST_F(SpriteSheetsTest, KeysAndDefaults)
{
    TextureManager::GetOrCreate("ring.png");
    // The texture is registered first, since the sheet is expected to hold the same record that
    // FindTexture returns. A colour of three numbers gets full alpha.
    SpriteSheet* full = Create("Name=ring\nSizeX=4\nSizeY=2\nTime=800\nTexture=ring.png\n"
                               "Color=255, 0, 0\n");
    EXPECT_EQ(full->sizeX, 4);
    EXPECT_EQ(full->sizeY, 2);
    EXPECT_EQ(full->time, 800);
    EXPECT_EQ(full->texture, TextureManager::FindTexture("ring.png"));
    EXPECT_FLOAT_EQ(full->color.r, 1.0f);
    EXPECT_FLOAT_EQ(full->color.g, 0.0f);
    EXPECT_FLOAT_EQ(full->color.a, 1.0f);

    // Nothing registered missing.png, so the texture stays null. Colours may also be split by
    // spaces.
    SpriteSheet* bare = Create("Name=bare\nTexture=missing.png\nColor=0 0 0 128\n");
    EXPECT_EQ(bare->sizeX, 1);
    EXPECT_EQ(bare->sizeY, 1);
    EXPECT_EQ(bare->time, 500);
    EXPECT_EQ(bare->texture, nullptr);
    EXPECT_FLOAT_EQ(bare->color.a, 128.0f / 255.0f);
}

TEST_F(SpriteSheetsTest, SizesAndTimeBelowOneBecomeOne)
{
    // A Time that is no number ends as 1, while a Time left out gives 500.
    SpriteSheet* sheet = Create("Name=bad\nSizeX=0\nSizeY=-3\nTime=soon\n");
    EXPECT_EQ(sheet->sizeX, 1);
    EXPECT_EQ(sheet->sizeY, 1);
    EXPECT_EQ(sheet->time, 1);
    EXPECT_FLOAT_EQ(sheet->FrameUV(0).x1, 1.0f);
}

TEST_F(SpriteSheetsTest, FramesRunRowByRow)
{
    SpriteSheet* sheet = Create("Name=grid\nSizeX=4\nSizeY=2\n");
    // Frame 5 of a 4 by 2 grid is column 5 % 4 = 1 and row 5 / 4 = 1, so x runs from 1/4 to 2/4
    // and y from 1/2 to 1.
    Rect frame = sheet->FrameUV(5);
    EXPECT_FLOAT_EQ(frame.x0, 0.25f);
    EXPECT_FLOAT_EQ(frame.y0, 0.5f);
    EXPECT_FLOAT_EQ(frame.x1, 0.5f);
    EXPECT_FLOAT_EQ(frame.y1, 1.0f);
}

TEST_F(SpriteSheetsTest, FileSheetsAreSortedAndTheFirstDefinitionWins)
{
    std::string text = "<Sprite>\n{\n   Name=zeta\n   SizeX=3\n}\n"
                       "<Decal>\n{\n   Name=skipped\n}\n"
                       "<Sprite>\n{\n   Name=alpha\n}\n"
                       "<Sprite>\n{\n   Name=zeta\n   SizeX=9\n}\n";
    ScrambleBytes(text);
    Put("data/game.sprites", text);
    FileSystem::Init();
    SpriteSheets::Load("game.sprites");
    SpriteSheets::Load("missing.sprites");

    // Four blocks leave two sheets: the Decal is passed over and the second zeta is dropped, so
    // SizeX stays 3.
    ASSERT_EQ(SpriteSheets::All().size(), 2u);
    EXPECT_EQ(SpriteSheets::All()[0]->name, "alpha");
    EXPECT_EQ(SpriteSheets::Find("zeta")->sizeX, 3);
    EXPECT_EQ(SpriteSheets::Find("skipped"), nullptr);
    EXPECT_EQ(SpriteSheets::Find("zet"), nullptr);
}

TEST_F(SpriteSheetsTest, ResolveTexturesPrefersTheVariant)
{
    TextureManager::GetOrCreate("ring.png");
    TextureManager::GetOrCreate("glow.png");
    TextureManager::GetOrCreate("glow_hd.png");
    SpriteSheet* ring = Create("Name=ring\nTexture=ring.png\n");
    SpriteSheet* glow = Create("Name=glow\nTexture=glow.png\n");
    // The suffix goes before the extension, glow.png to glow_hd.png; ring has no such variant and
    // keeps its own texture.
    SpriteSheets::ResolveTextures("_hd");
    EXPECT_EQ(ring->texture->name, "ring.png");
    EXPECT_EQ(glow->texture->name, "glow_hd.png");
}

} // namespace
} // namespace Engine
