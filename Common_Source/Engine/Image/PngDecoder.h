#pragma once

#include "Engine/Image/Image.h"

#include <cstddef>
#include <cstdint>

namespace Engine
{
// Decodes a PNG held in memory to RGBA (16-bit channels stripped, palettes and grey expanded).
// Returns false, leaving the image empty, on any damage.
bool DecodePng(const uint8_t* data, size_t size, Image& image);
} // namespace Engine
