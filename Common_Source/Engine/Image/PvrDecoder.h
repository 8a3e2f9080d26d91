#pragma once

#include "Engine/Image/TextureImage.h"

#include <cstddef>
#include <cstdint>

namespace Engine
{
// Reads a PVR file (version 3 or the legacy header) held in memory. The pixel data is copied
// unchanged; compressed data gets format 5 (2 bits) or 6 (4 bits), anything else RGBA, padded
// with zeros to the allocated size. False for a file shorter than its header, metadata and data.
bool DecodePvrTexture(const uint8_t* data, size_t size, bool npotSupported, TextureImage& image);
} // namespace Engine
