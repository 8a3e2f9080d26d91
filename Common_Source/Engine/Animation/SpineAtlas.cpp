/*
 * Builds a skeleton atlas from a name and answers region lookups with engine textures. The
 * constructor tries the path under AnimationCache::BasePath first and turns to FileSystem data
 * only when that read fails. Both sources go through BuildAtlas, which hands the parser the hooks
 * that tie each page to the TextureManager record of its name.
 */
#include "Engine/Animation/SpineAtlas.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"

#include <string_view>

namespace Engine
{
namespace
{

void ReleasePageTexture(Texture* texture)
{
    // Without a renderer, or with a ResolvedGLId of -1, there is nothing to delete and the call
    // does nothing.
    if (texture != nullptr && texture->ResolvedGLId() != -1 && TheRenderer != nullptr)
    {
        TheRenderer->DeleteTexture(texture);
    }
}

std::unique_ptr<Skeletal::Atlas> BuildAtlas(const uint8_t* bytes, size_t length)
{
    std::string error;
    return Skeletal::Atlas::Parse(std::string_view(reinterpret_cast<const char*>(bytes), length),
                                  "", error, SpineAtlas::PageHooks());
}

} // namespace

SpineAtlas::SpineAtlas(const std::string& atlasName) : name(atlasName)
{
    std::string text;
    if (SpineAnimation::ReadFile(AnimationCache::BasePath + atlasName + ".atlas", text))
    {
        // Once the read succeeds the second source is not tried, even if parsing yields no atlas.
        atlas = BuildAtlas(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        return;
    }
    const std::string path = atlasName + ".atlas";
    size_t length = 0;
    if (const uint8_t* bytes = FileSystem::GetData(path, length))
    {
        atlas = BuildAtlas(bytes, length);
        // Released only after parsing, because the parser reads straight from these bytes.
        FileSystem::Release(path);
    }
}

Texture* SpineAtlas::FindRegion(const std::string& regionName, Rect& uv) const
{
    const Skeletal::AtlasRegion* region =
        atlas != nullptr ? atlas->FindRegion(regionName) : nullptr;
    if (region == nullptr)
    {
        return nullptr;
    }
    // Written even when the region has no page and the result is null.
    uv = {region->u, region->v, region->u2, region->v2};
    return region->page != nullptr ? TextureManager::GetTexture(region->page->name) : nullptr;
}

void SpineAtlas::ReleaseTextures() const
{
    if (atlas == nullptr)
    {
        return;
    }
    for (const auto& page : atlas->Pages())
    {
        ReleasePageTexture(static_cast<Texture*>(page->rendererObject));
    }
}

Skeletal::TextureHooks SpineAtlas::PageHooks()
{
    Skeletal::TextureHooks hooks;
    hooks.createPageTexture = [](Skeletal::AtlasPage& page, const std::string&)
    { page.rendererObject = TextureManager::GetTexture(page.name); };
    hooks.releasePageTexture = [](Skeletal::AtlasPage& page)
    { ReleasePageTexture(static_cast<Texture*>(page.rendererObject)); };
    return hooks;
}

} // namespace Engine
