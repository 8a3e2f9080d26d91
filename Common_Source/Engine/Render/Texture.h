#pragma once
// One named picture. A sprite of an atlas owns no GL texture: it resolves to its atlas page and
// selects its part of the page through its UV offset and scale.

#include "Engine/Core/Geometry.h"
#include "Engine/Image/PixelFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class TextureAtlas;

class Texture
{
public:
    explicit Texture(const std::string& textureName) : name(textureName) {}

    // The atlas page's GL id for a sprite of an atlas, else the own one.
    int ResolvedGLId() const;
    void UpdateUV();
    // From 4-byte RGBA pixels whose rows lie rowStride bytes apart.
    void BuildHitMask(const uint8_t* pixels, int rowStride);
    bool HitTest(const Rect& screen, const Rect& uv, const Point& point) const;
    int HitMaskRowBytes() const { return (imageWidth + 15) / 16; }

    std::string name;
    int imageWidth = 0;
    int imageHeight = 0;
    int allocatedWidth = 0;
    int allocatedHeight = 0;
    TextureAtlas* atlas = nullptr;
    uint32_t framebufferId = 0;
    std::vector<uint8_t> hitMask;
    int glId = -1;
    int bitsPerPixel = 32;
    // Every texel uploaded is opaque, the padding included.
    bool opaque = false;
    // The share of the picture's texels that are opaque (0 to 1), for the renderer to tell
    // which pictures are worth drawing first where they cover what lies under them.
    float opaqueShare = 0.0f;
    // The texture coordinates (of the GL texture, the page's for a sprite of an atlas) at which
    // a sample reads only opaque texels; empty where none is known.
    Rect opaqueSamples;
    // Where a sample reads only clear texels (along the picture's edges); none where none is
    // known.
    std::vector<Rect> clearSamples;
    float uvOffsetX = 0.0f;
    float uvOffsetY = 0.0f;
    float uvScaleX = 1.0f;
    float uvScaleY = 1.0f;
};

// Bits per pixel recorded for a pixel format code.
int BitsPerPixelOf(PixelFormat format);
} // namespace Engine
