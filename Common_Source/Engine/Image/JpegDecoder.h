#pragma once

#include "Engine/Image/TextureImage.h"

#include <cstddef>
#include <cstdint>

namespace Engine
{
// Decodes a JPEG held in memory to RGBA (alpha 255). A truncated file decodes up to where its
// data ends; a file libjpeg rejects gives false and an empty image.
bool DecodeJpegTexture(const uint8_t* data, size_t size, bool npotSupported, TextureImage& image);
// The declared size of a JPEG within the picture limits, from its header alone; false for a
// file that is no JPEG or declares a size beyond the limits.
[[nodiscard]] bool ReadJpegSize(const uint8_t* data, size_t size, int& width, int& height);
} // namespace Engine
