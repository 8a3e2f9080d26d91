/*
 * Turns the bytes of a cursor file into one square RGBA picture with its hot spot. The directory
 * is read into entries whose data lies inside the file, one entry is chosen by width, and its data
 * is decoded as PNG or, failing that, as a DIB. The picture and hot spot are then scaled by the
 * same ratio.
 */
#include "Engine/Platform/CursorFile.h"

#include "Engine/Image/PngDecoder.h"

#include <algorithm>

namespace Engine
{
namespace
{
struct CursorEntry
{
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    uint32_t bytes = 0;
    uint32_t offset = 0;
};

uint16_t Read16(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

uint32_t Read32(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

bool ReadEntries(const std::vector<uint8_t>& bytes, std::vector<CursorEntry>& entries)
{
    if (bytes.size() < 6 || Read16(bytes, 0) != 0 || Read16(bytes, 2) != 2)
    {
        return false;
    }
    int count = Read16(bytes, 4);
    // Checked once for the whole directory, so the reads in the loop stay inside the buffer.
    if (bytes.size() < 6 + static_cast<size_t>(count) * 16)
    {
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        size_t at = 6 + static_cast<size_t>(i) * 16;
        CursorEntry entry;
        // A size is stored in one byte, where 0 stands for 256.
        entry.width = bytes[at] == 0 ? 256 : bytes[at];
        entry.height = bytes[at + 1] == 0 ? 256 : bytes[at + 1];
        entry.hotX = Read16(bytes, at + 4);
        entry.hotY = Read16(bytes, at + 6);
        entry.bytes = Read32(bytes, at + 8);
        entry.offset = Read32(bytes, at + 12);
        // An entry pointing outside the file is skipped, and the others can still be used.
        // Subtracting the offset avoids overflow in offset + bytes.
        if (entry.offset < bytes.size() && entry.bytes <= bytes.size() - entry.offset)
        {
            entries.push_back(entry);
        }
    }
    return !entries.empty();
}

// With widths 16, 32 and 48, size 24 picks 32 and size 64 picks 48. The list must not be empty,
// and the result refers into it.
const CursorEntry& ChooseEntry(const std::vector<CursorEntry>& entries, int size)
{
    const CursorEntry* best = nullptr;
    for (const CursorEntry& entry : entries)
    {
        if (entry.width >= size &&
            (best == nullptr || best->width < size || entry.width < best->width))
        {
            best = &entry;
        }
    }
    if (best == nullptr)
    {
        best = &*std::max_element(entries.begin(), entries.end(),
                                  [](const CursorEntry& a, const CursorEntry& b)
                                  { return a.width < b.width; });
    }
    return *best;
}

// A 32-bit bottom-up DIB whose header height counts the colour and the mask rows.
bool DecodeDib(const uint8_t* data, size_t size, Image& image)
{
    if (size < 40)
    {
        return false;
    }
    std::vector<uint8_t> header(data, data + 40);
    uint32_t headerSize = Read32(header, 0);
    int width = static_cast<int32_t>(Read32(header, 4));
    // A stored height of 64 means 32 colour rows followed by 32 mask rows.
    int height = static_cast<int32_t>(Read32(header, 8)) / 2;
    int bits = Read16(header, 14);
    // The limits come before the allocation and keep the products small. Only the colour rows must
    // be present, as the mask is not read.
    if (headerSize < 40 || bits != 32 || width <= 0 || height <= 0 || width > 256 || height > 256 ||
        size < headerSize + static_cast<size_t>(width) * height * 4)
    {
        return false;
    }
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    const uint8_t* pixels = data + headerSize;
    for (int y = 0; y < height; ++y)
    {
        // Rows are stored from the bottom up, so output row 0 comes from the last one.
        const uint8_t* row = pixels + static_cast<size_t>(height - 1 - y) * width * 4;
        uint8_t* out = image.rgba.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x)
        {
            // DIB pixels are blue, green, red, alpha; red and blue change places.
            out[x * 4 + 0] = row[x * 4 + 2];
            out[x * 4 + 1] = row[x * 4 + 1];
            out[x * 4 + 2] = row[x * 4 + 0];
            out[x * 4 + 3] = row[x * 4 + 3];
        }
    }
    return true;
}

Image Scale(const Image& source, int size)
{
    Image result;
    result.width = size;
    result.height = size;
    result.rgba.resize(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
    {
        // Takes the nearest earlier source row without blending: from 32 rows to 24, row 23 reads
        // 23 * 32 / 24 = 30.
        int sy = std::min(source.height - 1, y * source.height / size);
        for (int x = 0; x < size; ++x)
        {
            int sx = std::min(source.width - 1, x * source.width / size);
            const uint8_t* in =
                source.rgba.data() + (static_cast<size_t>(sy) * source.width + sx) * 4;
            std::copy(in, in + 4, result.rgba.data() + (static_cast<size_t>(y) * size + x) * 4);
        }
    }
    return result;
}
} // namespace

bool ParseCursorFile(const std::vector<uint8_t>& bytes, int size, CursorImage& cursor)
{
    std::vector<CursorEntry> entries;
    if (size <= 0 || !ReadEntries(bytes, entries))
    {
        return false;
    }
    const CursorEntry& entry = ChooseEntry(entries, size);
    const uint8_t* data = bytes.data() + entry.offset;
    Image picture;
    if (!DecodePng(data, entry.bytes, picture) && !DecodeDib(data, entry.bytes, picture))
    {
        return false;
    }
    cursor.image = Scale(picture, size);
    // Scaled by the decoded picture's width, not the directory's: hot spot 10 in a 32-pixel
    // picture becomes 7 at size 24. The clamp keeps it inside the picture.
    cursor.hotX = std::clamp(entry.hotX * size / picture.width, 0, size - 1);
    cursor.hotY = std::clamp(entry.hotY * size / picture.height, 0, size - 1);
    return true;
}
} // namespace Engine
