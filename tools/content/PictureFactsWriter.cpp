/*
 * Builds the table of picture facts for a data folder and writes it beside the textures. The atlas
 * descriptions are read first, to learn which sprites lie on which page. Then the pictures are
 * decoded one by one, described as a whole and scanned once more for each sprite on them. Pictures
 * that cannot be decoded or described are left out of the table without an error; only a failed
 * write is reported.
 */
#include "PictureFactsWriter.h"

#include "DataFolder.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Image/TextureDecoder.h"
#include "Engine/Render/TextureAtlas.h"

#include <map>
#include <vector>

namespace Content
{
namespace
{

// The sprites each page carries, by the page's name in the data folder: an atlas names its page
// as the texture manager finds it, the same stem as .webp or .pvr when that name is not there.
std::map<std::string, std::vector<Engine::AtlasSprite>> SpritesByPage(const DataFolder& data)
{
    std::map<std::string, std::vector<Engine::AtlasSprite>> pages;
    for (const std::string& file : data.NamesLike("", ".atlas"))
    {
        Engine::TextureAtlas atlas;
        atlas.LoadText(data.Text(file, false));
        std::string page = atlas.pageName;
        for (const char* extension : {".webp", ".pvr"})
        {
            // Once a name is found the later extensions leave it alone: with "a.png" missing and
            // "a.webp" present, the first round settles on "a.webp" and the second changes
            // nothing.
            if (!data.Has(page))
            {
                Engine::ReplaceExtension(page, atlas.pageName, extension);
            }
        }
        if (!atlas.sprites.empty() && data.Has(page))
        {
            // Several atlases may share a page, so their sprites are added to those already there.
            auto& sprites = pages[page];
            sprites.insert(sprites.end(), atlas.sprites.begin(), atlas.sprites.end());
        }
    }
    return pages;
}

} // namespace

std::filesystem::path PictureFactsWriter::TablePath(const std::filesystem::path& dataDir)
{
    return dataDir / "textures" / Engine::PictureFacts::kFileName;
}

Engine::PictureFacts PictureFactsWriter::Find(const DataFolder& data)
{
    const auto pages = SpritesByPage(data);
    Engine::PictureFacts facts;
    for (const char* extension : {".png", ".webp", ".jpg", ".pvr"})
    {
        for (const std::string& name : data.NamesLike("", extension))
        {
            // The table's words are parted by blanks.
            if (name.find_first_of(" \t\r\n") != std::string::npos)
            {
                continue;
            }
            const std::string bytes = data.Text(name, false);
            // Only a view into the string above, which must therefore outlive the decoding and the
            // description.
            const auto* data8 = reinterpret_cast<const uint8_t*>(bytes.data());
            Engine::TextureImage image;
            Engine::PictureFacts::Entry entry;
            if (!Engine::DecodeTextureFile(Engine::GetFileExtension(name), data8, bytes.size(),
                                           true, image) ||
                !Engine::PictureFacts::Describe(image, data8, bytes.size(), entry))
            {
                continue;
            }
            // A picture that is no atlas page simply keeps an entry without sprite parts.
            const auto sprites = pages.find(name);
            if (sprites != pages.end())
            {
                for (const Engine::AtlasSprite& sprite : sprites->second)
                {
                    // The parts follow the order in which the sprites were gathered, atlas after
                    // atlas.
                    entry.parts.push_back(Engine::PictureFacts::Scan(
                        image, sprite.offsetX, sprite.offsetY, sprite.width, sprite.height));
                }
            }
            facts.Add(name, std::move(entry));
        }
    }
    return facts;
}

bool PictureFactsWriter::Write(const std::filesystem::path& dataDir, std::string& error)
{
    const std::filesystem::path table = TablePath(dataDir);
    // The temporary folder object lives until the whole expression is done, so the search can read
    // from it throughout.
    if (!WriteFileBytes(table, Find(DataFolder(dataDir)).Text()))
    {
        error = table.string() + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace Content
