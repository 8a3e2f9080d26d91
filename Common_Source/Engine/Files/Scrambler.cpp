/*
 * XORs text in place with a repeating key: bytes with the key alone, wide units with a mask that
 * also depends on their position.
 */
#include "Engine/Files/Scrambler.h"

#include "Engine/ScramblerKey.h"

#include <cstdint>

namespace Engine
{

void ScrambleBytes(std::string& bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        bytes[i] = static_cast<char>(bytes[i] ^ kScramblerKey[i % kScramblerKeyLength]);
    }
}

void ScrambleWide(std::u16string& text)
{
    for (size_t i = 0; i < text.size(); ++i)
    {
        const auto key = static_cast<uint32_t>(kScramblerKey[i % kScramblerKeyLength]);
        // Unsigned arithmetic, so a large product wraps harmlessly: index 2 and key value 65 give
        // 1950.
        const auto mask = static_cast<uint16_t>((static_cast<uint32_t>(i) + 1) * key * 10);
        text[i] = static_cast<char16_t>(text[i] ^ mask);
    }
}

} // namespace Engine
