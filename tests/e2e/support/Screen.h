#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace e2e
{
// The X screen's root window as RGB pixels, rows top to bottom.
struct Screenshot
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    struct Pixel
    {
        int r = 0;
        int g = 0;
        int b = 0;
    };
    Pixel At(int x, int y) const;
    // The mean colour of the whole picture.
    Pixel Mean() const;
    // For looking at a run afterwards.
    bool WritePng(const std::filesystem::path& path) const;
};

// False when no display can be opened.
bool CaptureScreen(Screenshot& out);
} // namespace e2e
