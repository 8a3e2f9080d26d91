/*
 * Holds both scramblers to kScramblerKey: the narrow one XORs each byte with the key repeated
 * every 36 characters, the wide one uses a mask that also depends on the position. Files already
 * saved can only be read while these formulas stay the same.
 */
#include "Engine/Files/Scrambler.h"
#include "Engine/Files/TextCodec.h"
#include "Engine/ScramblerKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Engine
{
namespace
{

TEST(Scrambler, NarrowMatchesTheKeyByteForByte)
{
    std::string text(40, 'a');
    text[1] = 'Z';
    const std::string plain = text;
    ScrambleBytes(text);
    ASSERT_EQ(text.size(), plain.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        EXPECT_EQ(text[i], static_cast<char>(plain[i] ^ kScramblerKey[i % 36])) << i;
    }
    // Position 36 starts the key again.
    EXPECT_EQ(text[36], static_cast<char>('a' ^ kScramblerKey[0]));
    ScrambleBytes(text);
    EXPECT_EQ(text, plain);
}

TEST(Scrambler, WideMaskGrowsWithThePosition)
{
    // Zero units come out as the mask itself. Position 36 takes key character 0 again but with
    // factor 37, and the product is cut to 16 bits.
    std::u16string text(40, u'\0');
    ScrambleWide(text);
    EXPECT_EQ(text[0], static_cast<char16_t>(kScramblerKey[0] * 10));
    EXPECT_EQ(text[1], static_cast<char16_t>(2 * kScramblerKey[1] * 10));
    EXPECT_EQ(text[36], static_cast<char16_t>((37 * kScramblerKey[0] * 10) & 0xFFFF));
    EXPECT_EQ(text[39], static_cast<char16_t>((40 * kScramblerKey[3] * 10) & 0xFFFF));
}

TEST(Scrambler, KeyIsThirtySixPrintableCharacters)
{
    const std::string key(kScramblerKey);
    EXPECT_EQ(key.size(), 36u);
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) { return c > ' ' && c < 127; }));
}

} // namespace
} // namespace Engine
