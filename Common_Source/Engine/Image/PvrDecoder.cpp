/*
 * Reads PVR files, whose pixel data goes to the texture image without being decompressed.
 * ReadHeader brings the version 3 and the legacy layouts into one PvrHeader and checks that the
 * data lies within the file. DecodePvrTexture then tests the size, plans the image, and copies the
 * data according to its format.
 */
#include "Engine/Image/PvrDecoder.h"

#include <algorithm>
#include <cstdint>

namespace Engine
{
namespace
{
constexpr size_t kHeaderSize = 52;

uint32_t Word(const uint8_t* data, size_t offset)
{
    // The lowest byte comes first: 2C 01 00 00 gives 300.
    return static_cast<uint32_t>(data[offset]) | static_cast<uint32_t>(data[offset + 1]) << 8 |
           static_cast<uint32_t>(data[offset + 2]) << 16 |
           static_cast<uint32_t>(data[offset + 3]) << 24;
}

bool IsVersion3(uint32_t first)
{
    // The second value is the first with its four bytes reversed.
    return first == 0x03525650u || first == 0x50565203u;
}

PixelFormat Version3Format(uint32_t format)
{
    switch (format)
    {
    case 0:
    case 1:
    case 4:
        return PixelFormat::Pvrtc2;
    case 2:
    case 3:
    case 5:
        return PixelFormat::Pvrtc4;
    default:
        return PixelFormat::Rgba;
    }
}

PixelFormat LegacyFormat(uint32_t type)
{
    switch (type)
    {
    case 12:
    case 24:
        return PixelFormat::Pvrtc2;
    case 13:
    case 25:
        return PixelFormat::Pvrtc4;
    default:
        return PixelFormat::Rgba;
    }
}

struct PvrHeader
{
    uint32_t width;
    uint32_t height;
    PixelFormat format;
    int mipmaps;
    size_t dataOffset;
    size_t dataSize;
};

bool ReadHeader(const uint8_t* data, size_t size, PvrHeader& header)
{
    // Covers every Word call below, the last of which reads bytes 48 to 51, and keeps size -
    // kHeaderSize from wrapping.
    if (size < kHeaderSize)
    {
        return false;
    }
    if (IsVersion3(Word(data, 0)))
    {
        header.format = Version3Format(Word(data, 8) & 0xFFFFu);
        header.height = Word(data, 24);
        header.width = Word(data, 28);
        // Held below the top of int first, so that the count minus 1 cannot overflow.
        header.mipmaps = static_cast<int>(std::min<uint32_t>(Word(data, 44), INT32_MAX)) - 1;
        uint32_t metadata = Word(data, 48);
        // In a file of 100 bytes, 16 bytes of metadata put the data at offset 68 with a size of
        // 32; more than 48 is refused.
        if (metadata > size - kHeaderSize)
        {
            return false;
        }
        header.dataOffset = kHeaderSize + metadata;
        header.dataSize = size - header.dataOffset;
        return true;
    }
    header.height = Word(data, 4);
    header.width = Word(data, 8);
    header.mipmaps = static_cast<int>(Word(data, 12));
    header.format = LegacyFormat(Word(data, 16) & 0xFFu);
    header.dataOffset = kHeaderSize;
    // The legacy header declares its own data size, so bytes beyond it are ignored.
    header.dataSize = Word(data, 20);
    return header.dataSize <= size - kHeaderSize;
}
} // namespace

bool DecodePvrTexture(const uint8_t* data, size_t size, bool npotSupported, TextureImage& image)
{
    image = TextureImage{};
    PvrHeader header{};
    // The tests run in this order so that the size is checked before it is cast to int and used to
    // plan the image.
    if (data == nullptr || !ReadHeader(data, size, header) ||
        !FitsPictureLimits(header.width, header.height, size) ||
        !PlanTextureImage(static_cast<int>(header.width), static_cast<int>(header.height), 4,
                          npotSupported, image))
    {
        image = TextureImage{};
        return false;
    }
    image.format = header.format;
    // A version 3 count of 0 arrives here as -1 and becomes 0.
    image.mipmaps = std::max(header.mipmaps, 0);
    const uint8_t* pixels = data + header.dataOffset;
    if (header.format == PixelFormat::Rgba)
    {
        // The upload reads the whole allocated size; a short file must not let it read past.
        std::copy(pixels, pixels + std::min(header.dataSize, image.pixels.size()),
                  image.pixels.begin());
        if (header.dataSize > image.pixels.size())
        {
            // Keeps data beyond the planned size: with 1024 bytes planned and 1364 in the file,
            // the last 340 are appended.
            image.pixels.insert(image.pixels.end(), pixels + image.pixels.size(),
                                pixels + header.dataSize);
        }
        return true;
    }
    // Replaces the planned buffer, so compressed pixels have exactly the size of the file's data.
    image.pixels.assign(pixels, pixels + header.dataSize);
    return true;
}
} // namespace Engine
