// The table of the pictures' facts the build writes knows every picture it ships whose texels the
// game would scan, by the bytes the data folder holds, with what a scan of the decoded picture
// finds: of the whole and of every sprite an atlas places on it. The game takes these facts
// instead of scanning, so one that is not the scan's would leave pixels out of a frame.

#include "PictureFactsWriter.h"

#include "BuiltDataTestSupport.h"
#include "ContentBuilder.h"
#include "DataFolder.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Image/TextureDecoder.h"
#include "Engine/Render/PictureFacts.h"
#include "Engine/Render/TextureAtlas.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Content
{
namespace
{

TEST(PictureFactsWriterTest, TheBuiltTableHoldsEveryShippedPictureAsAScanFindsIt)
{
    const DataFolder data(Testing::BuiltData::Path());
    std::string text;
    ASSERT_TRUE(ReadFileBytes(PictureFactsWriter::TablePath(Testing::BuiltData::Path()), text));
    Engine::PictureFacts table;
    ASSERT_TRUE(table.Read(text));
    // The sprites of the texture manager's atlases, by page.
    std::map<std::string, std::vector<Engine::AtlasSprite>> sprites;
    for (const std::string& file : data.NamesLike("", ".atlas"))
    {
        Engine::TextureAtlas atlas;
        atlas.LoadText(data.Text(file, false));
        auto& onPage = sprites[atlas.pageName];
        onPage.insert(onPage.end(), atlas.sprites.begin(), atlas.sprites.end());
    }
    size_t known = 0;
    size_t spritesKnown = 0;
    for (const char* extension : {".png", ".webp"})
    {
        for (const std::string& name : data.NamesLike("", extension))
        {
            SCOPED_TRACE(name);
            const std::string bytes = data.Text(name, false);
            const auto* pointer = reinterpret_cast<const uint8_t*>(bytes.data());
            Engine::TextureImage image;
            ASSERT_TRUE(Engine::DecodeTextureFile(Engine::GetFileExtension(name), pointer,
                                                  bytes.size(), true, image));
            Engine::PictureFacts::Entry described;
            if (!Engine::PictureFacts::Describe(image, pointer, bytes.size(), described))
            {
                continue;
            }
            const Engine::PictureFacts::Entry* entry = table.Of(name, pointer, bytes.size(), image);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->parts[0],
                      Engine::PictureFacts::Scan(image, 0, 0, image.width, image.height));
            ++known;
            for (const Engine::AtlasSprite& sprite : sprites[name])
            {
                const Engine::PartFacts scanned = Engine::PictureFacts::Scan(
                    image, sprite.offsetX, sprite.offsetY, sprite.width, sprite.height);
                const auto& parts = entry->parts;
                EXPECT_NE(std::find(parts.begin() + 1, parts.end(), scanned), parts.end())
                    << sprite.name;
                ++spritesKnown;
            }
        }
    }
    // The pictures of the data folder and the sprites of its three atlases.
    EXPECT_GT(known, 200u);
    EXPECT_GT(spritesKnown, 30u);
}

} // namespace
} // namespace Content
