/*
 * Reads an atlas description and turns its named rectangles into UV windows on one page texture.
 * LoadText takes the atlas name and page from the first block, then collects the sprites from the
 * same document. The page is looked up and not created, so its record must exist before the atlas
 * is loaded. Sprites stay sorted by name because adding and finding both use a binary search.
 * UpdateSpriteUVs writes into the sprites' texture records and has to run again whenever the
 * page's size changes.
 */
#include "Engine/Render/TextureAtlas.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Desc/DescBlocks.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
bool LessByName(const AtlasSprite& sprite, const std::string& name)
{
    return sprite.name < name;
}

// Found in the index and not empty.
bool TryRead(const std::string& name, std::string& text)
{
    FileNode* node = FileSystem::Find(name);
    return node != nullptr && node->ReadText(text, false);
}
} // namespace

void AtlasSprite::Read(const DescNode& node)
{
    node.GetString("Texture", name);
    node.GetInt("OffsetX", offsetX);
    node.GetInt("OffsetY", offsetY);
    node.GetInt("Width", width);
    node.GetInt("Height", height);
}

void TextureAtlas::Load(const std::string& file, const std::string& suffixA,
                        const std::string& suffixB)
{
    std::string stem;
    std::string extension;
    SplitFileName(file, stem, extension);
    std::string text;
    // An empty suffix is skipped, as it would only name the plain file again. With suffixA "_a",
    // the file "ui.txt" is tried as "ui_a.txt" first.
    bool found = !suffixA.empty() && TryRead(stem + suffixA + "." + extension, text);
    if (!found && !suffixB.empty())
    {
        found = TryRead(stem + suffixB + "." + extension, text);
    }
    if (!found)
    {
        TryRead(file, text);
    }
    LoadText(text);
}

void TextureAtlas::LoadText(const std::string& text)
{
    DescNode document(text);
    std::string tag;
    DescNode block;
    if (!document.NextBlock(tag, block) || tag != "<TextureAtlas>")
    {
        return;
    }
    block.GetString("Name", name);
    block.GetString("Texture", pageName);
    page = TextureManager::GetTexture(pageName);
    ReadSprites(document);
}

void TextureAtlas::ReadSprites(DescNode& document)
{
    // The first block is the atlas itself, not a sprite.
    ForEachBlock(document, "<Sprite>",
                 [this](const DescNode& block)
                 {
                     AtlasSprite sprite;
                     sprite.Read(block);
                     AddSprite(sprite);
                 });
}

void TextureAtlas::AddSprite(const AtlasSprite& sprite)
{
    // The first sprite whose name is not less than the new one marks both spots at once: where a
    // duplicate would be, and where the new sprite must go to keep the order.
    auto at = std::lower_bound(sprites.begin(), sprites.end(), sprite.name, LessByName);
    if (at != sprites.end() && at->name == sprite.name)
    {
        return;
    }
    sprites.insert(at, sprite);
}

// The pointer refers into the sprites vector, so it doesn't outlast a later AddSprite, which may
// move the elements. Null when the name is absent.
const AtlasSprite* TextureAtlas::FindSprite(const std::string& spriteName) const
{
    auto at = std::lower_bound(sprites.begin(), sprites.end(), spriteName, LessByName);
    return at != sprites.end() && at->name == spriteName ? &*at : nullptr;
}

void TextureAtlas::UpdateSpriteUVs()
{
    if (page != nullptr)
    {
        // The page's own scale and offset come first, since each sprite's window is computed from
        // them below.
        page->UpdateUV();
    }
    // Without a page, or before the page has a size, each sprite is the whole texture.
    bool pageSized = page != nullptr && page->imageWidth > 0 && page->imageHeight > 0;
    for (const AtlasSprite& sprite : sprites)
    {
        Texture* texture = TextureManager::GetTexture(sprite.name);
        if (texture == nullptr)
        {
            continue;
        }
        if (!pageSized)
        {
            texture->uvOffsetX = 0.0f;
            texture->uvOffsetY = 0.0f;
            texture->uvScaleX = 1.0f;
            texture->uvScaleY = 1.0f;
            continue;
        }
        float pageWidth = static_cast<float>(page->imageWidth);
        float pageHeight = static_cast<float>(page->imageHeight);
        // Offsets are first made shares of the page's image, then scaled to shares of its
        // allocation. With an image 1000 wide in 1024, a sprite at 500 with width 100 has e0 0.5
        // and e1 0.6; times 0.9765625 that gives an offset of about 0.488 and a scale of about
        // 0.0977.
        float e0 = static_cast<float>(sprite.offsetX) / pageWidth;
        float f0 = static_cast<float>(sprite.offsetY) / pageHeight;
        float e1 = static_cast<float>(sprite.offsetX + sprite.width) / pageWidth;
        float f1 = static_cast<float>(sprite.offsetY + sprite.height) / pageHeight;
        float a = page->uvScaleX * e0 + page->uvOffsetX;
        float b = page->uvScaleY * f0 + page->uvOffsetY;
        float c = page->uvScaleX * e1 + page->uvOffsetX;
        float d = page->uvScaleY * f1 + page->uvOffsetY;
        texture->uvOffsetX = a;
        texture->uvOffsetY = b;
        texture->uvScaleX = std::fabs(a - c);
        texture->uvScaleY = std::fabs(b - d);
        // The UV size is a share of the allocated page, so that is what it scales; the image
        // size would shrink sprites of a padded page.
        float allocatedWidth = static_cast<float>(std::max(page->allocatedWidth, 1));
        float allocatedHeight = static_cast<float>(std::max(page->allocatedHeight, 1));
        // In the example above, 1024 times 0.0977 comes back to 100. Rounding matters, because
        // float error could leave 99.99 and truncation would then lose a pixel.
        texture->imageWidth = static_cast<int>(std::lround(allocatedWidth * std::fabs(a - c)));
        texture->imageHeight = static_cast<int>(std::lround(allocatedHeight * std::fabs(b - d)));
    }
}
} // namespace Engine
