#pragma once
// Turning file bytes into text and UTF-16 text into file bytes.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Engine
{

// The bytes become the text, descrambled when asked; carriage returns go when the text has a
// carriage return and line feed pair.
void DecodeText(const uint8_t* bytes, size_t length, std::string& text, bool descramble);

// UTF-16 with an optional byte-order mark (big-endian when it reads 0xFFFE). The scrambled units
// are counted from the first one after the mark; U+000D and U+0000 are dropped after
// descrambling, and the U+0000 dropped are counted into `nuls` when it is given. Fewer than 3
// bytes, or an odd count, leave the text untouched and give false.
bool DecodeWideText(const uint8_t* bytes, size_t length, std::u16string& text, bool descramble,
                    size_t* nuls = nullptr);

// Byte-order mark U+FEFF (never scrambled), then the text, all little-endian.
std::string EncodeWideText(const std::u16string& text, bool scramble);

} // namespace Engine
