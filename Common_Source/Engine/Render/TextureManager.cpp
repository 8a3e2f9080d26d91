#include "Engine/Render/TextureManager.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Image/TextureDecoder.h"
#include "Engine/Platform/Termination.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/OpaqueInterior.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureAtlas.h"

#include <algorithm>

namespace Engine
{
namespace
{
struct ManagerState
{
    std::vector<std::unique_ptr<Texture>> textures;
    std::vector<std::unique_ptr<TextureAtlas>> atlases;
    std::string atlasSuffix = "init";
    std::set<std::string> alphaMaskNames;
    std::function<void(const std::string&)> decodeObserver;
};

ManagerState& State()
{
    static ManagerState state;
    return state;
}

std::vector<std::unique_ptr<Texture>>::iterator LowerBound(std::string_view name)
{
    auto& textures = State().textures;
    return std::lower_bound(textures.begin(), textures.end(), name,
                            [](const std::unique_ptr<Texture>& texture, std::string_view key)
                            { return texture->name < key; });
}

bool NpotSupported()
{
    return TheRenderer != nullptr && TheRenderer->IsNPOTSupported();
}

// No texel lets the screen show through, the padding included.
bool IsOpaque(const TextureImage& image)
{
    if (image.format == PixelFormat::Rgb)
    {
        return true;
    }
    if (image.format != PixelFormat::Rgba || image.bytesPerPixel != 4 || image.pixels.empty())
    {
        return false;
    }
    for (size_t i = 3; i < image.pixels.size(); i += 4)
    {
        if (image.pixels[i] != 255)
        {
            return false;
        }
    }
    return true;
}

// Of the texels of the part of the picture at (x, y), width by height; the part is held to the
// picture.
float OpaqueShare(const TextureImage& image, int x, int y, int width, int height)
{
    if (image.format == PixelFormat::Rgb)
    {
        return 1.0f;
    }
    const size_t stride = static_cast<size_t>(image.RowStride());
    const int x0 = std::clamp(x, 0, image.width);
    const int y0 = std::clamp(y, 0, image.height);
    const int x1 = std::clamp(x + width, x0, image.width);
    const int y1 = std::clamp(y + height, y0, image.height);
    if (image.format != PixelFormat::Rgba || image.bytesPerPixel != 4 || x1 == x0 || y1 == y0 ||
        image.pixels.size() < stride * static_cast<size_t>(image.height))
    {
        return 0.0f;
    }
    size_t opaque = 0;
    for (int row = y0; row < y1; ++row)
    {
        const uint8_t* line = image.pixels.data() + stride * static_cast<size_t>(row);
        for (int column = x0; column < x1; ++column)
        {
            opaque += line[static_cast<size_t>(column) * 4 + 3] == 255 ? 1 : 0;
        }
    }
    return static_cast<float>(static_cast<double>(opaque) /
                              (static_cast<double>(x1 - x0) * (y1 - y0)));
}

// Parts of pictures smaller than this are drawn whole.
constexpr int kPartTexels = 4096;

// Where the part of the picture is opaque for certain, for the parts large and opaque enough to
// cover much of what lies under them.
Rect OpaqueSamplesOf(const TextureImage& image, float share, int x, int y, int width, int height)
{
    constexpr float kShare = 0.25f;
    if (share < kShare || width * height < kPartTexels)
    {
        return {};
    }
    return SamplesWithin(image, OpaqueTexels(image, x, y, width, height));
}

// Where a sample of the part of the picture is clear for certain, along its edges.
std::vector<Rect> ClearSamplesOf(const TextureImage& image, int x, int y, int width, int height)
{
    std::vector<Rect> samples;
    if (width * height < kPartTexels)
    {
        return samples;
    }
    for (const Rect& margin : ClearMargins(image, x, y, width, height))
    {
        const Rect within = SamplesWithin(image, margin);
        if (within.x0 < within.x1 && within.y0 < within.y1)
        {
            samples.push_back(within);
        }
    }
    return samples;
}

void UploadDecoded(Texture& record, const TextureImage& image)
{
    record.imageWidth = image.width;
    record.imageHeight = image.height;
    record.allocatedWidth = image.allocatedWidth;
    record.allocatedHeight = image.allocatedHeight;
    record.glId = -1;
    record.opaque = false;
    record.opaqueShare = 0.0f;
    record.opaqueSamples = {};
    record.clearSamples.clear();
    if (image.allocatedWidth > 0 && image.allocatedHeight > 0 && TheRenderer != nullptr)
    {
        record.glId = TheRenderer->CreateTexture(image.allocatedWidth, image.allocatedHeight,
                                                 image.pixels.data(), image.format,
                                                 Graphics::TextureWrap(), image.mipmaps);
        record.bitsPerPixel = BitsPerPixelOf(image.format);
        record.opaque = IsOpaque(image);
        record.opaqueShare = OpaqueShare(image, 0, 0, image.width, image.height);
        record.opaqueSamples =
            OpaqueSamplesOf(image, record.opaqueShare, 0, 0, image.width, image.height);
        record.clearSamples = ClearSamplesOf(image, 0, 0, image.width, image.height);
    }
    // The mask reads 4-byte pixels; RGB pictures and compressed data get none.
    bool rgba = image.format == PixelFormat::Rgba && image.bytesPerPixel == 4 &&
                image.pixels.size() >= static_cast<size_t>(image.RowStride()) * image.height;
    if (rgba && State().alphaMaskNames.count(record.name) != 0)
    {
        record.BuildHitMask(image.pixels.data(), image.RowStride());
    }
}
} // namespace

void TextureManager::RegisterAllImages()
{
    std::vector<std::string> names;
    FileSystem::ListImages(names);
    for (const std::string& name : names)
    {
        GetOrCreate(name);
    }
}

Texture* TextureManager::GetOrCreate(const std::string& name)
{
    auto at = LowerBound(name);
    if (at != State().textures.end() && (*at)->name == name)
    {
        return at->get();
    }
    return State().textures.insert(at, std::make_unique<Texture>(name))->get();
}

Texture* TextureManager::FindTexture(std::string_view name)
{
    auto at = LowerBound(name);
    return at != State().textures.end() && (*at)->name == name ? at->get() : nullptr;
}

Texture* TextureManager::GetTexture(const std::string& name)
{
    if (name.empty())
    {
        return nullptr;
    }
    if (Texture* texture = FindTexture(name))
    {
        return texture;
    }
    std::string other;
    for (const char* extension : {".webp", ".pvr"})
    {
        ReplaceExtension(other, name, extension);
        if (Texture* texture = FindTexture(other))
        {
            return texture;
        }
    }
    return nullptr;
}

Texture* TextureManager::GetTextureVariant(const std::string& name, const std::string& suffix)
{
    std::string stem;
    std::string extension;
    SplitFileName(name, stem, extension);
    return GetTexture(stem + suffix + "." + extension);
}

Texture* TextureManager::GetLocalizedTexture(const std::string& name, const std::string& suffix)
{
    std::string localized = FileSystem::LocalizedName(name);
    Texture* found = nullptr;
    if (!suffix.empty())
    {
        found = GetTextureVariant(localized, suffix);
    }
    if (found == nullptr)
    {
        found = GetTexture(localized);
    }
    if (found == nullptr && !suffix.empty())
    {
        found = GetTextureVariant(name, suffix);
    }
    return found != nullptr ? found : GetTexture(name);
}

int TextureManager::RoundUpPow2(int size)
{
    return Engine::RoundUpPow2(size, NpotSupported());
}

void TextureManager::LoadTexture(Texture* texture)
{
    if (texture == nullptr)
    {
        return;
    }
    Texture* record = texture->atlas != nullptr ? texture->atlas->page : texture;
    if (record != nullptr)
    {
        size_t length = 0;
        const uint8_t* bytes = FileSystem::GetData(record->name, length);
        if (bytes != nullptr)
        {
            if (State().decodeObserver)
            {
                State().decodeObserver(record->name);
            }
            TextureImage image;
            DecodeTextureFile(GetFileExtension(record->name), bytes, length, NpotSupported(),
                              image);
            FileSystem::Release(record->name);
            UploadDecoded(*record, image);
            // Each sprite of the page by its own part.
            for (const auto& atlas : State().atlases)
            {
                if (atlas->page != record)
                {
                    continue;
                }
                for (const AtlasSprite& sprite : atlas->sprites)
                {
                    if (Texture* part = GetTexture(sprite.name))
                    {
                        part->opaqueShare = OpaqueShare(image, sprite.offsetX, sprite.offsetY,
                                                        sprite.width, sprite.height);
                        part->opaqueSamples =
                            OpaqueSamplesOf(image, part->opaqueShare, sprite.offsetX,
                                            sprite.offsetY, sprite.width, sprite.height);
                        part->clearSamples = ClearSamplesOf(image, sprite.offsetX, sprite.offsetY,
                                                            sprite.width, sprite.height);
                    }
                }
            }
        }
    }
    if (texture->atlas != nullptr)
    {
        texture->atlas->UpdateSpriteUVs();
        return;
    }
    texture->UpdateUV();
    // A page loaded under its own name places its sprites too; they would otherwise keep the
    // whole page, for binding a sprite of a resident page loads nothing.
    for (const auto& atlas : State().atlases)
    {
        if (atlas->page == texture)
        {
            atlas->UpdateSpriteUVs();
        }
    }
}

void TextureManager::SetDecodeObserver(std::function<void(const std::string&)> observer)
{
    State().decodeObserver = std::move(observer);
}

void TextureManager::SetAlphaMaskNames(const std::vector<std::string>& names)
{
    State().alphaMaskNames = std::set<std::string>(names.begin(), names.end());
}

void TextureManager::LoadAtlases(const std::string& suffixA, const std::string& suffixB)
{
    if (suffixA == State().atlasSuffix)
    {
        return;
    }
    std::string text;
    // Without the list no atlas is loaded.
    static_cast<void>(FileSystem::ReadText("textures.atlases", text, false));
    DescNode document(text);
    std::vector<std::string> files;
    document.GetStringList("TextureAtlases", files);
    RebuildAtlases(files, suffixA, suffixB);
    State().atlasSuffix = suffixA;
}

void TextureManager::RebuildAtlases(const std::vector<std::string>& files,
                                    const std::string& suffixA, const std::string& suffixB)
{
    for (const std::string& file : files)
    {
        // The program is ending: each atlas is whole, old or new, and the sprites below still
        // point at the ones kept.
        if (Termination::Requested())
        {
            break;
        }
        TextureAtlas* old = FindAtlasWithSuffix(file);
        CreateAtlas(file, suffixA, suffixB);
        DestroyAtlas(old);
    }
    for (const auto& atlas : State().atlases)
    {
        for (const AtlasSprite& sprite : atlas->sprites)
        {
            GetOrCreate(sprite.name)->atlas = atlas.get();
        }
    }
}

TextureAtlas* TextureManager::CreateAtlas(const std::string& file, const std::string& suffixA,
                                          const std::string& suffixB)
{
    auto atlas = std::make_unique<TextureAtlas>();
    atlas->Load(file, suffixA, suffixB);
    State().atlases.push_back(std::move(atlas));
    return State().atlases.back().get();
}

void TextureManager::DestroyAtlas(TextureAtlas* atlas)
{
    if (atlas == nullptr)
    {
        return;
    }
    for (const auto& texture : State().textures)
    {
        if (texture->atlas == atlas)
        {
            texture->atlas = nullptr;
        }
    }
    auto& atlases = State().atlases;
    auto at = std::find_if(atlases.begin(), atlases.end(),
                           [atlas](const auto& entry) { return entry.get() == atlas; });
    if (at == atlases.end())
    {
        return;
    }
    if (atlas->page != nullptr && atlas->page->glId != -1 && TheRenderer != nullptr)
    {
        TheRenderer->DeleteTexture(atlas->page);
    }
    atlases.erase(at);
}

TextureAtlas* TextureManager::FindAtlas(const std::string& name)
{
    for (const auto& atlas : State().atlases)
    {
        if (atlas->name == name)
        {
            return atlas.get();
        }
    }
    return nullptr;
}

TextureAtlas* TextureManager::FindAtlasWithSuffix(const std::string& file)
{
    std::string stem;
    std::string extension;
    SplitFileName(file, stem, extension);
    TextureAtlas* atlas = FindAtlas(stem + State().atlasSuffix);
    return atlas != nullptr ? atlas : FindAtlas(stem);
}

void TextureManager::UnloadAll()
{
    for (const auto& texture : State().textures)
    {
        if (texture->ResolvedGLId() != -1 && TheRenderer != nullptr)
        {
            TheRenderer->DeleteTexture(texture.get());
        }
    }
}

void TextureManager::DeleteAll()
{
    State().textures.clear();
}

void TextureManager::DeleteAllAtlases()
{
    // Records that outlive their atlas become plain ones instead of pointing at freed memory.
    for (const auto& texture : State().textures)
    {
        texture->atlas = nullptr;
    }
    State().atlases.clear();
}

void TextureManager::StaticInit()
{
    State() = ManagerState{};
}

void TextureManager::Shutdown()
{
    DeleteAll();
    DeleteAllAtlases();
    State().textures.shrink_to_fit();
    State().atlases.shrink_to_fit();
}

const std::vector<std::unique_ptr<Texture>>& TextureManager::Textures()
{
    return State().textures;
}

const std::vector<std::unique_ptr<TextureAtlas>>& TextureManager::Atlases()
{
    return State().atlases;
}

const std::string& TextureManager::CurrentAtlasSuffix()
{
    return State().atlasSuffix;
}
} // namespace Engine
