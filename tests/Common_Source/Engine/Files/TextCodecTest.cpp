/*
 * Covers turning file bytes into text: DecodeWideText for UTF-16 with or without a byte order
 * mark, and DecodeText for narrow text. In both, descrambling comes before any carriage return is
 * dropped.
 */
#include "Engine/Files/TextCodec.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/ScramblerKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Engine
{
namespace
{

std::string Scrambled(std::string text)
{
    ScrambleBytes(text);
    return text;
}

TEST(DecodeWideText, ByteOrderMarksScramblingAndShortFiles)
{
    const auto decode = [](const std::string& bytes, bool descramble, std::u16string& out)
    {
        return DecodeWideText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out,
                              descramble);
    };
    std::u16string out;
    EXPECT_TRUE(decode(std::string("\xFF\xFEH\0i\0", 6), false, out));
    EXPECT_EQ(out, u"Hi");
    EXPECT_TRUE(decode(std::string("\xFE\xFF\0H\0i", 6), false, out));
    EXPECT_EQ(out, u"Hi");
    // Without a mark the units are read low byte first; the carriage return and the zero unit are
    // dropped, leaving two of four.
    EXPECT_TRUE(decode(std::string("H\0\r\0i\0\0\0", 8), false, out));
    EXPECT_EQ(out, u"Hi");

    // Scrambled units are counted from the first unit after the mark, or from the first unit.
    std::u16string units = u"Hi";
    ScrambleWide(units);
    std::string withMark = "\xFF\xFE";
    std::string withoutMark;
    for (const char16_t unit : units)
    {
        const char pair[] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        withMark.append(pair, 2);
        withoutMark.append(pair, 2);
    }
    EXPECT_EQ(withMark, EncodeWideText(u"Hi", true));
    EXPECT_TRUE(decode(withMark, true, out));
    EXPECT_EQ(out, u"Hi");
    EXPECT_TRUE(decode(withoutMark, true, out));
    EXPECT_EQ(out, u"Hi");

    // A mark alone, an odd byte count and empty input all fail, and a failed decode must leave the
    // caller's text untouched.
    out = u"kept";
    EXPECT_FALSE(decode(std::string("\xFF\xFE", 2), false, out));
    EXPECT_FALSE(decode(std::string("\xFF\xFEH\0i", 5), false, out));
    EXPECT_FALSE(decode("", false, out));
    EXPECT_EQ(out, u"kept");
}

TEST(DecodeText, DescramblesThenDropsCarriageReturnsOnlyBesidePairs)
{
    std::string text;
    // One CR LF pair anywhere makes every carriage return go, including the lone one before "c".
    // Text without a pair keeps its own, as "a\rb" shows.
    const std::string scrambled = Scrambled("a\r\nb\rc");
    DecodeText(reinterpret_cast<const uint8_t*>(scrambled.data()), scrambled.size(), text, true);
    EXPECT_EQ(text, "a\nbc");
    const std::string lone = "a\rb";
    DecodeText(reinterpret_cast<const uint8_t*>(lone.data()), lone.size(), text, false);
    EXPECT_EQ(text, "a\rb");
}

} // namespace
} // namespace Engine
