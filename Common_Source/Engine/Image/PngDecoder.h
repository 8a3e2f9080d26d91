#pragma once

#include "Engine/Image/Image.h"
#include "Engine/Image/TextureImage.h"

#include <cstddef>
#include <cstdint>

namespace Engine
{
// Decodes a PNG held in memory to RGBA (16-bit channels stripped, palettes and grey expanded).
// Returns false, leaving the image empty, on any damage.
bool DecodePng(const uint8_t* data, size_t size, Image& image);

// For upload: 3 channels (format RGB) or 4 (RGBA), grey expanded to RGB and transparency to
// alpha, the outside of the image zero. False, with an empty image, on any damage.
bool DecodePngTexture(const uint8_t* data, size_t size, bool npotSupported, TextureImage& image);
} // namespace Engine
