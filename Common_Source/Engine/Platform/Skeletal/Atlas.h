#pragma once
// The text atlas of a skeleton: its pages and the named regions on them.

#include "Engine/Platform/Skeletal/Hooks.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Skeletal
{

enum class AtlasFormat
{
    Alpha,
    Intensity,
    LuminanceAlpha,
    RGB565,
    RGBA4444,
    RGB888,
    RGBA8888
};

enum class AtlasFilter
{
    Nearest,
    Linear,
    MipMap,
    MipMapNearestNearest,
    MipMapLinearNearest,
    MipMapNearestLinear,
    MipMapLinearLinear
};

enum class AtlasWrap
{
    ClampToEdge,
    Repeat
};

struct AtlasPage
{
    std::string name;
    int width = 0;
    int height = 0;
    AtlasFormat format = AtlasFormat::RGBA8888;
    AtlasFilter minFilter = AtlasFilter::Nearest;
    AtlasFilter magFilter = AtlasFilter::Nearest;
    AtlasWrap uWrap = AtlasWrap::ClampToEdge;
    AtlasWrap vWrap = AtlasWrap::ClampToEdge;
    // The engine's texture, set by the create hook.
    void* rendererObject = nullptr;
};

struct AtlasRegion
{
    std::string name;
    AtlasPage* page = nullptr;
    // Pixel rectangle in the page; width and height are the unrotated size.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float u = 0.0f;
    float v = 0.0f;
    float u2 = 0.0f;
    float v2 = 0.0f;
    // Whitespace stripped by the packer: offset from the bottom-left of the original image.
    int offsetX = 0;
    int offsetY = 0;
    int originalWidth = 0;
    int originalHeight = 0;
    int index = -1;
    // Stored turned 90 degrees counter-clockwise in the page.
    bool rotate = false;
    std::vector<int> splits;
    std::vector<int> pads;
};

// The packer's text atlas: pages, each followed by its regions.
class Atlas
{
public:
    // Null with a message in error when the text is malformed; no hook is called then.
    static std::unique_ptr<Atlas> Parse(std::string_view text, const std::string& directory,
                                        std::string& error,
                                        const TextureHooks& hooks = GetTextureHooks());

    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;
    // Releases every page texture through the hooks the atlas was built with.
    ~Atlas();

    const std::vector<std::unique_ptr<AtlasPage>>& Pages() const { return pages_; }
    const std::vector<AtlasRegion>& Regions() const { return regions_; }
    // The first region of that name, or null.
    const AtlasRegion* FindRegion(std::string_view name) const;

private:
    Atlas() = default;

    std::vector<std::unique_ptr<AtlasPage>> pages_;
    std::vector<AtlasRegion> regions_;
    TextureHooks hooks_;
};

} // namespace Skeletal
