#pragma once
// One skeleton atlas of the animation cache: the runtime atlas read from name + ".atlas", whose
// pages carry engine textures.

#include "Engine/Core/Geometry.h"
#include "Engine/Platform/Skeletal/Atlas.h"

#include <memory>
#include <string>

namespace Engine
{
class Texture;

class SpineAtlas
{
public:
    // No runtime atlas when the file is missing, empty or malformed.
    explicit SpineAtlas(const std::string& atlasName);

    // The page texture of the named region and its UVs; null when no region has that name.
    Texture* FindRegion(const std::string& regionName, Rect& uv) const;
    // Frees the GL textures of the loaded pages; the records reload on their next bind.
    void ReleaseTextures() const;

    // The page hooks: a page's texture is the texture manager's record of the page name.
    static Skeletal::TextureHooks PageHooks();

    std::string name;
    std::unique_ptr<Skeletal::Atlas> atlas;
};

} // namespace Engine
