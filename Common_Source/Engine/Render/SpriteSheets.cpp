/*
 * Reads sprite blocks from a desc file into sheets and keeps them in one process-wide list sorted
 * by name. Load passes each block to Create, which fills a sheet through Read and inserts it where
 * LowerBound says; Find searches with the same helper. ResolveTextures later looks the textures up
 * again, preferring a variant. The binary search relies on names staying unchanged once a sheet is
 * in the list.
 */
#include "Engine/Render/SpriteSheets.h"

#include "Engine/Desc/DescBlocks.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Render/TextureManager.h"

#include <algorithm>

namespace Engine
{
namespace
{
// The list owns the sheets through pointers, so an insertion moves the pointers but not the
// sheets, and addresses handed out earlier stay valid until DeleteAll.
std::vector<std::unique_ptr<SpriteSheet>>& Registry()
{
    static std::vector<std::unique_ptr<SpriteSheet>> sheets;
    return sheets;
}

std::vector<std::unique_ptr<SpriteSheet>>::iterator LowerBound(const std::string& name)
{
    auto& sheets = Registry();
    return std::lower_bound(sheets.begin(), sheets.end(), name,
                            [](const std::unique_ptr<SpriteSheet>& sheet, const std::string& key)
                            { return sheet->name < key; });
}

// A key that can't be read leaves the value as it was, so the member's default stands.
void ReadAtLeastOne(const DescNode& node, const char* key, int& value)
{
    int32_t read = 0;
    if (node.GetInt(key, read))
    {
        value = std::max(read, 1);
    }
}

// "r, g, b" or "r, g, b, a", 0..255 each; three numbers keep alpha 255.
void ReadColor(const DescNode& node, Color& color)
{
    std::string value;
    if (!node.GetString("Color", value))
    {
        return;
    }
    uint32_t argb = 0xFF000000u;
    if (!DescNode::ParseColor(value, argb))
    {
        return;
    }
    // The packed value is alpha, red, green, blue from the top byte down: 0xFFFF8000 gives red 1,
    // green about 0.5, blue 0 and alpha 1.
    color = {static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
             static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
             static_cast<float>(argb & 0xFF) / 255.0f,
             static_cast<float>((argb >> 24) & 0xFF) / 255.0f};
}
} // namespace

void SpriteSheet::Read(const DescNode& node)
{
    node.GetString("Name", name);
    ReadAtLeastOne(node, "SizeX", sizeX);
    ReadAtLeastOne(node, "SizeY", sizeY);
    ReadAtLeastOne(node, "Time", time);
    if (node.GetString("Texture", textureName))
    {
        texture = TextureManager::GetTexture(textureName);
    }
    ReadColor(node, color);
}

Rect SpriteSheet::FrameUV(int frame) const
{
    // With 4 by 2 frames, frame 5 is column 1, row 1: x from 0.25 to 0.5, y from 0.5 to 1. The
    // frame isn't wrapped, so the caller keeps it below sizeX times sizeY.
    int column = frame % sizeX;
    int row = frame / sizeX;
    float x = static_cast<float>(sizeX);
    float y = static_cast<float>(sizeY);
    return {static_cast<float>(column) / x, static_cast<float>(row) / y,
            static_cast<float>(column + 1) / x, static_cast<float>(row + 1) / y};
}

void SpriteSheets::Load(const std::string& fileName)
{
    FileNode* file = FileSystem::Find(fileName);
    std::string text;
    if (file == nullptr || !file->ReadText(text, true))
    {
        return;
    }
    ForEachBlock(DescNode(text), "<Sprite>", [](const DescNode& block) { Create(block); });
}

SpriteSheet* SpriteSheets::Create(const DescNode& node)
{
    auto sheet = std::make_unique<SpriteSheet>();
    sheet->Read(node);
    auto at = LowerBound(sheet->name);
    // For a name already present the freshly read sheet is dropped and the earlier one returned.
    if (at != Registry().end() && (*at)->name == sheet->name)
    {
        return at->get();
    }
    return Registry().insert(at, std::move(sheet))->get();
}

void SpriteSheets::ResolveTextures(const std::string& suffix)
{
    for (const auto& sheet : Registry())
    {
        // The plain texture is set first, so that a sheet without a variant for this suffix falls
        // back to it rather than keeping the variant of an earlier call.
        sheet->texture = TextureManager::GetTexture(sheet->textureName);
        if (Texture* variant = TextureManager::GetTextureVariant(sheet->textureName, suffix))
        {
            sheet->texture = variant;
        }
    }
}

SpriteSheet* SpriteSheets::Find(const std::string& name)
{
    auto at = LowerBound(name);
    // The search yields the first name not less than the one asked for, which may be a different
    // one, hence the comparison.
    return at != Registry().end() && (*at)->name == name ? at->get() : nullptr;
}

void SpriteSheets::DeleteAll()
{
    Registry().clear();
}

const std::vector<std::unique_ptr<SpriteSheet>>& SpriteSheets::All()
{
    return Registry();
}
} // namespace Engine
