#pragma once

#include <cstdint>
#include <vector>

namespace Engine
{
// A decoded picture: rows top to bottom, 4 bytes per pixel in R, G, B, A order.
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};
} // namespace Engine
