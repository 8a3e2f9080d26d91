/*
 * Owns the texture records and atlases in one shared state, decodes and uploads pictures on
 * request, and ties sprites to their atlas pages. The links between sprite, atlas and page are
 * plain pointers, so whatever removes an atlas has to clear the links to it. Records must be
 * registered before atlases are loaded, because an atlas finds its page among the existing
 * records. Loading the atlases links the sprite records; LoadTexture later uploads the page on a
 * sprite's behalf and places the sprites on it.
 */
#include "Engine/Render/TextureManager.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Image/TextureDecoder.h"
#include "Engine/Platform/Termination.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/OpaqueInterior.h"
#include "Engine/Render/PictureFacts.h"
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
    // Sorted by name without duplicates, which the binary search relies on. Each record is held
    // through a pointer, so its address stays the same when an insertion moves the elements.
    std::vector<std::unique_ptr<Texture>> textures;
    std::vector<std::unique_ptr<TextureAtlas>> atlases;
    // The suffix the atlases were last loaded with. The starting value differs from an empty
    // suffix, so a first LoadAtlases with "" still loads them.
    std::string atlasSuffix = "init";
    std::set<std::string> alphaMaskNames;
    std::function<void(const std::string&)> decodeObserver;
    // What the content builder found of the shipped pictures' texels.
    PictureFacts facts;
};

ManagerState& State()
{
    // Built at first use, so it does not depend on the order in which static objects of other
    // sources are set up.
    static ManagerState state;
    return state;
}

// Gives the place where the name belongs, whether or not it is there. Callers must check for the
// end and compare the name before they take it as a match.
std::vector<std::unique_ptr<Texture>>::iterator LowerBound(std::string_view name)
{
    auto& textures = State().textures;
    return std::lower_bound(textures.begin(), textures.end(), name,
                            [](const std::unique_ptr<Texture>& texture, std::string_view key)
                            { return texture->name < key; });
}

bool NpotSupported()
{
    // Without a renderer the answer is no, so decoding and RoundUpPow2 then go by the stricter
    // case.
    return TheRenderer != nullptr && TheRenderer->IsNPOTSupported();
}

// No texel lets the screen show through, the padding included.
bool IsOpaque(const TextureImage& image)
{
    if (image.format == PixelFormat::Rgb)
    {
        // This format has no alpha channel, so there is nothing to scan.
        return true;
    }
    // Texels that can't be read as four bytes count as not opaque. The check for empty pixels is
    // needed too: the loop below would run zero times and report an empty image as opaque.
    if (image.format != PixelFormat::Rgba || image.bytesPerPixel != 4 || image.pixels.empty())
    {
        return false;
    }
    // Alpha is the fourth byte of each texel, hence the start at 3 and the step of 4.
    for (size_t i = 3; i < image.pixels.size(); i += 4)
    {
        if (image.pixels[i] != 255)
        {
            return false;
        }
    }
    return true;
}

// What the renderer keeps of a part's facts: its share of opaque texels, and the texture
// coordinates at which a sample reads only opaque texels or only clear ones.
void ApplyFacts(Texture& texture, const TextureImage& image, const PartFacts& facts)
{
    texture.opaqueShare = PictureFacts::Share(image, facts);
    texture.opaqueSamples = SamplesWithin(image, facts.opaqueRect);
    texture.clearSamples.clear();
    for (const Rect& margin : facts.clearMargins)
    {
        const Rect within = SamplesWithin(image, margin);
        // A margin can be too thin to leave room for a sample; such an empty rectangle is dropped,
        // so the list holds only areas with a real extent.
        if (within.x0 < within.x1 && within.y0 < within.y1)
        {
            texture.clearSamples.push_back(within);
        }
    }
}

// The facts of the picture's texels come from the table when it knows the picture's file, else
// from a scan.
void UploadDecoded(Texture& record, const TextureImage& image, const PictureFacts::Entry* facts)
{
    record.imageWidth = image.width;
    record.imageHeight = image.height;
    record.allocatedWidth = image.allocatedWidth;
    record.allocatedHeight = image.allocatedHeight;
    // Reset before the size check, so that a record which gets no upload now does not keep the id
    // or the opacity facts of an earlier picture.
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
        // For a page this covers the whole image; LoadTexture then gives each sprite the facts of
        // its own rectangle.
        const PartFacts whole = PictureFacts::Part(facts, image, 0, 0, image.width, image.height);
        // A picture the table knows has no padding: it is opaque when every texel is.
        record.opaque = facts != nullptr
                            ? whole.opaqueTexels == static_cast<int64_t>(image.width) * image.height
                            : IsOpaque(image);
        ApplyFacts(record, image, whole);
    }
    // The mask reads 4-byte pixels; RGB pictures and compressed data get none.
    bool rgba = image.format == PixelFormat::Rgba && image.bytesPerPixel == 4 &&
                image.pixels.size() >= static_cast<size_t>(image.RowStride()) * image.height;
    // Names must be set through SetAlphaMaskNames before the picture is loaded, as this is where
    // they are consulted. The size condition above makes sure that the rows BuildHitMask walks are
    // present.
    if (rgba && State().alphaMaskNames.count(record.name) != 0)
    {
        record.BuildHitMask(image.pixels.data(), image.RowStride());
    }
}
} // namespace

void TextureManager::RegisterAllImages()
{
    // With the file index: a table that is missing or not whole leaves every picture scanned.
    State().facts = PictureFacts{};
    std::string facts;
    if (FileSystem::ReadText(PictureFacts::kFileName, facts, false))
    {
        static_cast<void>(State().facts.Read(facts));
    }
    std::vector<std::string> names;
    FileSystem::ListImages(names);
    for (const std::string& name : names)
    {
        // Only the record is made here; nothing is decoded until LoadTexture runs.
        GetOrCreate(name);
    }
}

// Matches the exact name only, without the other extensions GetTexture tries. A new record goes in
// at its lower bound, which keeps the list sorted. Pointers to records survive the insertion, but
// iterators into the list do not.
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
    // A request for "a.png" without such a record is answered by "a.webp", or failing that by
    // "a.pvr".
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
    // The name "a.png" with suffix "_b" becomes "a_b.png", and GetTexture may still settle on
    // "a_b.webp" or "a_b.pvr".
    return GetTexture(stem + suffix + "." + extension);
}

// Language ranks above suffix: the order is localized with suffix, localized, plain with suffix,
// plain. A localized picture without the suffix therefore wins over an unlocalized one that has
// it.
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
    // The qualifier is needed: an unqualified call in here would find this one-argument member and
    // not the free function.
    return Engine::RoundUpPow2(size, NpotSupported());
}

void TextureManager::LoadTexture(Texture* texture)
{
    if (texture == nullptr)
    {
        return;
    }
    // A sprite has no pixels of its own, so the file to decode is the page's. The record is null
    // when the atlas has no page, and then only the UVs are refreshed.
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
            // The lookup takes the raw file bytes, so it has to come before they are released.
            const PictureFacts::Entry* facts = State().facts.Of(record->name, bytes, length, image);
            FileSystem::Release(record->name);
            UploadDecoded(*record, image, facts);
            // Each sprite of the page by its own part.
            for (const auto& atlas : State().atlases)
            {
                // Atlases are matched by page, so this also reaches the sprites when the page was
                // loaded under its own name.
                if (atlas->page != record)
                {
                    continue;
                }
                for (const AtlasSprite& sprite : atlas->sprites)
                {
                    if (Texture* part = GetTexture(sprite.name))
                    {
                        ApplyFacts(*part, image,
                                   PictureFacts::Part(facts, image, sprite.offsetX, sprite.offsetY,
                                                      sprite.width, sprite.height));
                    }
                }
            }
        }
    }
    // UpdateSpriteUVs refreshes the page and all of its atlas's sprites, this one included, so
    // nothing is left to do for it.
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
    // Replaces the whole list. Masks are built during upload, so a picture already loaded is not
    // affected until it is loaded again.
    State().alphaMaskNames = std::set<std::string>(names.begin(), names.end());
}

void TextureManager::LoadAtlases(const std::string& suffixA, const std::string& suffixB)
{
    // Only suffixA decides whether the atlases are current; a different suffixB alone does not
    // reload them.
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
    // Stored last, because RebuildAtlases still needs the previous suffix to find the atlases it
    // replaces.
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
        // Looked up before the new atlas joins the list. Afterwards, when there is no old one, the
        // search could return the new atlas and it would be destroyed at once.
        TextureAtlas* old = FindAtlasWithSuffix(file);
        CreateAtlas(file, suffixA, suffixB);
        DestroyAtlas(old);
    }
    for (const auto& atlas : State().atlases)
    {
        for (const AtlasSprite& sprite : atlas->sprites)
        {
            // Done after the loop above, since DestroyAtlas cleared the links to the old atlases.
            // A sprite name found in two atlases ends up with the later one. Only the link is set
            // here; the UVs follow in LoadTexture.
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

// Frees the atlas and the GL texture of its page, while the page's record stays in the list. Null
// is accepted, which RebuildAtlases uses when there was no old atlas.
void TextureManager::DestroyAtlas(TextureAtlas* atlas)
{
    if (atlas == nullptr)
    {
        return;
    }
    // Links are cleared before the atlas is freed, or its sprites' records would point at freed
    // memory.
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
        // Must come before the erase, which frees the atlas that the page is read from.
        TheRenderer->DeleteTexture(atlas->page);
    }
    atlases.erase(at);
}

// Compares the name given inside the description, not the file name; the first match in load order
// wins.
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
    // With the current suffix "_a", the file "ui.txt" is looked for as an atlas named "ui_a", then
    // as "ui".
    TextureAtlas* atlas = FindAtlas(stem + State().atlasSuffix);
    return atlas != nullptr ? atlas : FindAtlas(stem);
}

void TextureManager::UnloadAll()
{
    for (const auto& texture : State().textures)
    {
        // The resolved id is tested, so a sprite counts as loaded when its page is. The records
        // themselves stay in the list.
        if (texture->ResolvedGLId() != -1 && TheRenderer != nullptr)
        {
            TheRenderer->DeleteTexture(texture.get());
        }
    }
}

// Invalidates every record pointer handed out, the atlases' page pointers among them. It makes no
// GL calls, so UnloadAll has to run first if the GL textures are to be freed.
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
    // None is loaded now: the next LoadAtlases loads them, whatever suffix it asks for.
    State().atlasSuffix = ManagerState{}.atlasSuffix;
}

void TextureManager::StaticInit()
{
    // Drops the records, atlases, mask names, observer and facts together, without telling the
    // renderer.
    State() = ManagerState{};
}

void TextureManager::Shutdown()
{
    // Once the records are gone the atlases' page pointers dangle, which is harmless here only
    // because DeleteAllAtlases does not follow them.
    DeleteAll();
    DeleteAllAtlases();
    // Clearing a vector keeps its capacity; this asks for that memory back as well.
    State().textures.shrink_to_fit();
    State().atlases.shrink_to_fit();
}

const std::vector<std::unique_ptr<Texture>>& TextureManager::Textures()
{
    // Refers to the live list, so a loop over it must not call anything that adds a record, such
    // as GetOrCreate.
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
