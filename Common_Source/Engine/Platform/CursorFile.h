#pragma once

#include "Engine/Image/Image.h"

#include <cstdint>
#include <vector>

namespace Engine
{
// One cursor picture ready for the window: size x size RGBA pixels and the hot spot.
struct CursorImage
{
    Image image;
    int hotX = 0;
    int hotY = 0;
};

// Reads a Windows cursor file (.cur) holding PNG or 32-bit DIB pictures, takes the picture
// nearest to the size (the smallest at least that large, else the largest) and scales it and
// its hot spot to size x size. Returns false on a damaged or empty file.
[[nodiscard]] bool ParseCursorFile(const std::vector<uint8_t>& bytes, int size,
                                   CursorImage& cursor);
} // namespace Engine
