#pragma once

#include "Engine/Image/TextureImage.h"

#include <cstddef>
#include <cstdint>

namespace Engine
{
// Decodes a WebP held in memory to RGBA straight into the padded buffer. False, with an empty
// image, when libwebp rejects the file.
bool DecodeWebpTexture(const uint8_t* data, size_t size, bool npotSupported, TextureImage& image);
} // namespace Engine
