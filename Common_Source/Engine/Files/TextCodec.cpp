/*
 * Converts between raw file bytes and text in memory, with optional scrambling. The wide decoder
 * finds the byte order from the mark, assembles the units, descrambles them and only then filters
 * them; the encoder scrambles first and puts the mark in front afterwards. Both therefore number
 * the units from the first one after the mark, which the scrambler's position-dependent mask
 * needs.
 */
#include "Engine/Files/TextCodec.h"

#include "Engine/Files/Scrambler.h"

#include <algorithm>

namespace Engine
{

namespace
{

constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr char16_t kSwappedByteOrderMark = 0xFFFE;

char16_t ReadUnit(const uint8_t* bytes, bool bigEndian)
{
    const auto first = static_cast<char16_t>(bytes[0]);
    const auto second = static_cast<char16_t>(bytes[1]);
    return bigEndian ? static_cast<char16_t>(first << 8 | second)
                     : static_cast<char16_t>(second << 8 | first);
}

} // namespace

void DecodeText(const uint8_t* bytes, size_t length, std::string& text, bool descramble)
{
    text.assign(reinterpret_cast<const char*>(bytes), bytes == nullptr ? 0 : length);
    if (descramble)
    {
        ScrambleBytes(text);
    }
    // Has to follow the descrambling, since scrambled bytes do not show the real line ends.
    // Without a pair, single carriage returns stay.
    if (text.find("\r\n") != std::string::npos)
    {
        std::erase(text, '\r');
    }
}

bool DecodeWideText(const uint8_t* bytes, size_t length, std::u16string& text, bool descramble,
                    size_t* nuls)
{
    if (bytes == nullptr || length < 3 || length % 2 != 0)
    {
        return false;
    }
    const size_t count = length / 2;
    // Read as little-endian on trial: the bytes FF FE give 0xFEFF, FE FF give 0xFFFE. Without a
    // mark the text is taken as little-endian from its first unit.
    const char16_t first = ReadUnit(bytes, false);
    const bool bigEndian = first == kSwappedByteOrderMark;
    const size_t start = bigEndian || first == kByteOrderMark ? 1 : 0;
    std::u16string units;
    units.reserve(count - start);
    for (size_t i = start; i < count; ++i)
    {
        units.push_back(ReadUnit(bytes + 2 * i, bigEndian));
    }
    if (descramble)
    {
        ScrambleWide(units);
    }
    if (nuls != nullptr)
    {
        *nuls = static_cast<size_t>(std::count(units.begin(), units.end(), u'\0'));
    }
    // Dropping units before the descrambling would shift all later ones against their masks.
    std::erase_if(units, [](char16_t unit) { return unit == u'\r' || unit == u'\0'; });
    text = std::move(units);
    return true;
}

std::string EncodeWideText(const std::u16string& text, bool scramble)
{
    std::u16string units = text;
    if (scramble)
    {
        ScrambleWide(units);
    }
    units.insert(units.begin(), kByteOrderMark);
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t unit : units)
    {
        // Low byte first: an unscrambled "A" is stored as FF FE 41 00, mark included.
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

} // namespace Engine
