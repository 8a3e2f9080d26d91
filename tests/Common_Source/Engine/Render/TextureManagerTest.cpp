#include "support/FileSystemTest.h"
#include "support/Fixtures.h"
#include "support/RecordingRenderer.h"

#include "Engine/Image/TextureDecoder.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/PictureFacts.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureAtlas.h"
#include "Engine/Render/TextureManager.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace Engine
{
namespace
{

std::string FixtureBytes(const std::string& name)
{
    return Testing::ReadFixture("images/" + name);
}

class TextureManagerTest : public Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        TextureManager::StaticInit();
    }
    void TearDown() override
    {
        TextureManager::StaticInit();
        FileSystemTest::TearDown();
    }

    Testing::RecordingRenderer& R() { return scope.renderer; }
    Testing::RendererScope scope;
};

TEST_F(TextureManagerTest, LookupsFallBackToWebpThenPvr)
{
    Put("data/pics/chip.webp", "x");
    Put("data/pics/chip.pvr", "x");
    Put("data/pics/field.pvr", "x");
    Put("data/pics/back.jpg", "x");
    Put("data/notes.txt", "x");
    FileSystem::Init();
    TextureManager::RegisterAllImages();

    EXPECT_EQ(TextureManager::Textures().size(), 4u);
    EXPECT_EQ(TextureManager::GetTexture("chip.png")->name, "chip.webp");
    EXPECT_EQ(TextureManager::GetTexture("field.png")->name, "field.pvr");
    EXPECT_EQ(TextureManager::GetTexture("back.jpg")->name, "back.jpg");
    EXPECT_EQ(TextureManager::GetTexture("notes.txt"), nullptr);
    EXPECT_EQ(TextureManager::GetTexture(""), nullptr);
    EXPECT_EQ(TextureManager::GetTexture("chip.PNG")->name, "chip.webp");
    EXPECT_EQ(TextureManager::GetTextureVariant("back.JPG", "_hl"), nullptr);
    Put("data/back_hl.jpg", "x");
    FileSystem::Init();
    TextureManager::RegisterAllImages();
    EXPECT_EQ(TextureManager::GetTextureVariant("back.JPG", "_hl")->name, "back_hl.jpg");
}

TEST_F(TextureManagerTest, FirstBindLoadsWithTheWrapInForceAndPadsWithoutNpot)
{
    Put("data/rgb.png", FixtureBytes("rgb.png"));
    FileSystem::Init();
    TextureManager::RegisterAllImages();
    Texture* texture = TextureManager::GetTexture("rgb.png");

    Graphics::PushTextureWrap(WrapMode::Repeat);
    Graphics::BindTexture(texture);
    Graphics::PopTextureWrap();

    ASSERT_EQ(R().created.size(), 1u);
    EXPECT_EQ(R().created[0].width, 8);
    EXPECT_EQ(R().created[0].format, PixelFormat::Rgb);
    EXPECT_EQ(R().created[0].wrap, WrapMode::Repeat);
    EXPECT_EQ(R().created[0].firstBytes, (std::vector<uint8_t>{255, 0, 0, 0}));
    EXPECT_EQ(texture->glId, 1);
    EXPECT_EQ(texture->imageWidth, 3);
    EXPECT_EQ(texture->allocatedWidth, 8);
    EXPECT_FLOAT_EQ(texture->uvScaleX, 3.0f / 8.0f);
    EXPECT_FLOAT_EQ(texture->uvScaleY, 2.0f / 8.0f);
    // The file's bytes are released after the upload.
    EXPECT_TRUE(FileSystem::Find("rgb.png")->Bytes.empty());

    Graphics::BindTexture(nullptr);
    Graphics::BindTexture(texture);
    EXPECT_EQ(R().created.size(), 1u);

    TextureManager::UnloadAll();
    EXPECT_EQ(texture->glId, -1);
    EXPECT_EQ(R().deleted, (std::vector<std::string>{"rgb.png"}));
}

TEST_F(TextureManagerTest, BrokenOrMissingPicturesGiveNoTexture)
{
    Put("data/broken.png", FixtureBytes("rgb.png").substr(0, 40));
    Put("data/empty.jpg", "");
    FileSystem::Init();
    TextureManager::RegisterAllImages();
    for (const char* name : {"broken.png", "empty.jpg"})
    {
        Texture* texture = TextureManager::GetTexture(name);
        ASSERT_NE(texture, nullptr) << name;
        TextureManager::LoadTexture(texture);
        EXPECT_EQ(texture->glId, -1) << name;
        EXPECT_EQ(texture->uvScaleX, 1.0f) << name;
    }
    EXPECT_TRUE(R().created.empty());
}

TEST_F(TextureManagerTest, HitMasksOnlyForListedNames)
{
    Put("data/a.png", FixtureBytes("rgba.png"));
    Put("data/b.png", FixtureBytes("rgba.png"));
    FileSystem::Init();
    TextureManager::RegisterAllImages();
    TextureManager::SetAlphaMaskNames({"a.png"});
    Texture* a = TextureManager::GetTexture("a.png");
    Texture* b = TextureManager::GetTexture("b.png");
    TextureManager::LoadTexture(a);
    TextureManager::LoadTexture(b);
    // Pixel 2 of the top row is transparent, and so is its pair partner beyond the edge.
    ASSERT_EQ(a->hitMask.size(), 2u);
    EXPECT_EQ(a->hitMask[0], 0x01);
    EXPECT_TRUE(b->hitMask.empty());
    const Rect screen{0, 0, 3, 2};
    EXPECT_FALSE(a->HitTest(screen, {0, 0, 1, 1}, {2.5f, 0.5f}));
    EXPECT_TRUE(a->HitTest(screen, {0, 0, 1, 1}, {0.5f, 0.5f}));
}

const char* const kAtlas = "<TextureAtlas>\n{\n   Name=%s\n   Texture=%s\n}\n"
                           "<Sprite>\n{\n   Texture=%s\n   OffsetX=0\n   OffsetY=1\n"
                           "   Width=2\n   Height=1\n}\n";

std::string AtlasText(const std::string& name, const std::string& page, const std::string& sprite)
{
    char text[512];
    std::snprintf(text, sizeof text, kAtlas, name.c_str(), page.c_str(), sprite.c_str());
    return text;
}

TEST_F(TextureManagerTest, AtlasesComeFromTheListAndReloadOnlyForANewSuffix)
{
    Put("data/textures.atlases", "TextureAtlases={ chips.atlas }\n");
    Put("data/chips.atlas", AtlasText("chips", "chips.png", "chip_red.png"));
    Put("data/chips_hd.atlas", AtlasText("chips_hd", "chips_hd.png", "chip_red.png"));
    Put("data/chips.png", FixtureBytes("rgba.png"));
    Put("data/chips_hd.png", FixtureBytes("rgb.png"));
    FileSystem::Init();
    TextureManager::RegisterAllImages();
    ASSERT_EQ(TextureManager::CurrentAtlasSuffix(), "init");

    TextureManager::LoadAtlases("", "");
    ASSERT_EQ(TextureManager::Atlases().size(), 1u);
    TextureAtlas* first = TextureManager::Atlases()[0].get();
    EXPECT_EQ(first->name, "chips");
    Texture* sprite = TextureManager::FindTexture("chip_red.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->atlas, first);

    TextureManager::LoadAtlases("", "_hd");
    EXPECT_EQ(TextureManager::Atlases()[0].get(), first);

    TextureManager::LoadAtlases("_hd", "");
    ASSERT_EQ(TextureManager::Atlases().size(), 1u);
    EXPECT_EQ(TextureManager::Atlases()[0]->name, "chips_hd");
    EXPECT_EQ(sprite->atlas, TextureManager::Atlases()[0].get());

    // Binding the sprite loads the page and places the sprite on it.
    Graphics::BindTexture(sprite);
    ASSERT_EQ(R().created.size(), 1u);
    Texture* page = TextureManager::FindTexture("chips_hd.png");
    EXPECT_EQ(page->glId, 1);
    EXPECT_EQ(sprite->ResolvedGLId(), 1);
    EXPECT_FLOAT_EQ(sprite->uvOffsetY, 1.0f / 8.0f);
    EXPECT_FLOAT_EQ(sprite->uvScaleX, 2.0f / 8.0f);
    EXPECT_EQ(sprite->imageWidth, 2);

    // Deleting the atlas deletes its page and leaves the sprite a plain record.
    TextureManager::DestroyAtlas(TextureManager::Atlases()[0].get());
    EXPECT_TRUE(TextureManager::Atlases().empty());
    EXPECT_EQ(sprite->atlas, nullptr);
    EXPECT_EQ(page->glId, -1);
}

// The exit deletes every atlas; a start after it in the same process (a second window) asks for
// the same suffix and must get the atlases again, or every sprite of them is missing.
TEST_F(TextureManagerTest, AtlasesDeletedAllAreLoadedAgainForTheSameSuffix)
{
    Put("data/textures.atlases", "TextureAtlases={ chips.atlas }\n");
    Put("data/chips.atlas", AtlasText("chips", "chips.png", "chip_red.png"));
    Put("data/chips.png", FixtureBytes("rgba.png"));
    FileSystem::Init();
    TextureManager::RegisterAllImages();
    TextureManager::LoadAtlases("", "");
    ASSERT_EQ(TextureManager::Atlases().size(), 1u);

    TextureManager::DeleteAllAtlases();
    TextureManager::DeleteAll();
    TextureManager::RegisterAllImages();
    TextureManager::LoadAtlases("", "");
    ASSERT_EQ(TextureManager::Atlases().size(), 1u);
    const Texture* sprite = TextureManager::FindTexture("chip_red.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->atlas, TextureManager::Atlases()[0].get());
}

TEST_F(TextureManagerTest, APageLoadedUnderItsOwnNamePlacesItsSprites)
{
    Put("data/textures.atlases", "TextureAtlases={ chips.atlas }\n");
    Put("data/chips.atlas", AtlasText("chips", "chips.png", "chip_red.png"));
    Put("data/chips.png", FixtureBytes("rgb.png"));
    FileSystem::Init();
    TextureManager::RegisterAllImages();
    TextureManager::LoadAtlases("", "");
    Texture* sprite = TextureManager::FindTexture("chip_red.png");
    Texture* page = TextureManager::FindTexture("chips.png");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(page, nullptr);

    // The page drawn first as itself (a batch of its sprites), then a sprite bound: resident
    // already, it loads nothing, and must still have its part of the page.
    Graphics::BindTexture(page);
    Graphics::BindTexture(sprite);
    EXPECT_EQ(R().created.size(), 1u);
    EXPECT_FLOAT_EQ(sprite->uvOffsetY, 1.0f / 8.0f);
    EXPECT_FLOAT_EQ(sprite->uvScaleX, 2.0f / 8.0f);
    EXPECT_EQ(sprite->imageWidth, 2);
}

// The renderer draws pictures that are mostly opaque first; a sprite is judged by its own part
// of the page.
TEST_F(TextureManagerTest, OpaqueSharesOfAPictureAndOfTheSpritesOfItsPage)
{
    Put("data/textures.atlases", "TextureAtlases={ chips.atlas }\n");
    // Alpha 255, 128, 0 over 255, 255, 64; the sprite is the lower left pair.
    Put("data/chips.atlas", AtlasText("chips", "chips.png", "chip_red.png"));
    Put("data/chips.png", FixtureBytes("rgba.png"));
    Put("data/solid.png", FixtureBytes("rgb.png"));
    FileSystem::Init();
    TextureManager::RegisterAllImages();
    TextureManager::LoadAtlases("", "");
    Texture* sprite = TextureManager::FindTexture("chip_red.png");
    Texture* page = TextureManager::FindTexture("chips.png");
    Texture* solid = TextureManager::FindTexture("solid.png");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(sprite->opaqueShare, 0.0f) << "nothing is known before the page loads";

    Graphics::BindTexture(sprite);
    Graphics::BindTexture(solid);
    EXPECT_FLOAT_EQ(page->opaqueShare, 0.5f);
    EXPECT_FLOAT_EQ(sprite->opaqueShare, 1.0f);
    EXPECT_FLOAT_EQ(solid->opaqueShare, 1.0f);
}

// The facts table stands in for the scan of the pictures it knows, their sprites included; a
// per-user file of the same name, whose bytes are not those the facts were found in, is scanned,
// as is every picture once the table is damaged. The table's facts here are changed on purpose
// (sound, but not the scan's) so that a share tells where it came from.
TEST_F(TextureManagerTest, ThePicturesTheFactsTableKnowsTakeTheirFactsFromIt)
{
    R().npot = true;
    const std::string bytes = FixtureBytes("rgba.png");
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    TextureImage image;
    ASSERT_TRUE(DecodeTextureFile("png", data, bytes.size(), true, image));
    PictureFacts::Entry entry;
    ASSERT_TRUE(PictureFacts::Describe(image, data, bytes.size(), entry));
    // Every texel of the page opaque, and one of the sprite's two.
    entry.parts[0].opaqueTexels = 6;
    entry.parts.push_back(PictureFacts::Scan(image, 0, 1, 2, 1));
    entry.parts[1].opaqueTexels = 1;
    PictureFacts table;
    table.Add("chips.png", entry);
    const std::string text = table.Text();
    Put("data/textures.atlases", "TextureAtlases={ chips.atlas }\n");
    Put("data/chips.atlas", AtlasText("chips", "chips.png", "chip_red.png"));
    Put("data/chips.png", bytes);
    Put("data/textures/pictures.facts", text);
    const auto load = [&](float page, float sprite, const char* what)
    {
        SCOPED_TRACE(what);
        FileSystem::Init();
        TextureManager::StaticInit();
        TextureManager::RegisterAllImages();
        TextureManager::LoadAtlases("", "");
        Texture* chip = TextureManager::FindTexture("chip_red.png");
        ASSERT_NE(chip, nullptr);
        Graphics::BindTexture(chip);
        Graphics::BindTexture(nullptr);
        EXPECT_FLOAT_EQ(TextureManager::FindTexture("chips.png")->opaqueShare, page);
        EXPECT_EQ(TextureManager::FindTexture("chips.png")->opaque, page == 1.0f);
        EXPECT_FLOAT_EQ(chip->opaqueShare, sprite);
    };
    load(1.0f, 0.5f, "the table's facts");
    // The scan finds three opaque texels of six, both of the sprite's.
    std::string damaged = text;
    damaged[damaged.size() - 3] ^= 1;
    Put("data/textures/pictures.facts", damaged);
    load(0.5f, 1.0f, "a damaged table");
    Put("data/textures/pictures.facts", text);
    // The same picture with a byte after its end, which the decoder never reads.
    Put("user/chips.png", bytes + " ");
    load(0.5f, 1.0f, "a per-user file of the name");
}

} // namespace
} // namespace Engine
