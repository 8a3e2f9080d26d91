#pragma once

#include "Engine/Image/TextureImage.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine
{
// Decodes by the lower-case extension: "webp", "jpg", "png" or "pvr". Any other extension, or
// a file its decoder rejects, gives false and an empty image.
bool DecodeTextureFile(std::string_view extension, const uint8_t* data, size_t size,
                       bool npotSupported, TextureImage& image);
} // namespace Engine
