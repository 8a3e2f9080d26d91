#include "Engine/Core/StringUtils.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{

TEST(StringConversion, WideningKeepsTheByteSignAndNarrowingMarksNonAscii)
{
    std::u16string wide;
    const char bytes[] = {'A', '\xE9', '\x80', '\xFF', '\0'};
    WidenBytes(bytes, 5, wide);
    EXPECT_EQ(wide, (std::u16string{u'A', 0xFFE9, 0xFF80, 0xFFFF, 0}));
    WidenBytes(nullptr, 3, wide);
    EXPECT_TRUE(wide.empty());

    EXPECT_EQ(NarrowToAscii(u"caf\u00e9 \u0416!"), "caf? ?!");
    // Only ASCII survives a narrowing after a widening.
    EXPECT_EQ(NarrowToAscii(StringToWide("x\xC3\xA9y")), "x??y");
}

TEST(StringConversion, Utf8RoundTripAndInvalidInputBecomesReplacement)
{
    const std::u16string text = u"Gr\u00fc\u00dfe \u6f22 \U0001F600";
    EXPECT_EQ(WideToUtf8(text), "Gr\xC3\xBC\xC3\x9F"
                                "e \xE6\xBC\xA2 \xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);

    EXPECT_EQ(WideToUtf8(std::u16string{u'a', 0xD800, u'b', 0xDC00}), "a\xEF\xBF\xBD"
                                                                      "b\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ToWide("a\xC3"), (std::u16string{u'a', 0xFFFD}));
    EXPECT_EQ(Utf8ToWide("\xFF"
                         "b"),
              (std::u16string{0xFFFD, u'b'}));
}

TEST(StringTrim, RemovesEveryWhiteSpaceClassFromOneEndOnly)
{
    std::string narrow = " \t\r\n\v\fa b \t\r\n\v\f";
    EXPECT_EQ(TrimLeft(narrow), "a b \t\r\n\v\f");
    EXPECT_EQ(TrimRight(narrow), "a b");
    std::u16string wide = u"\t x \n";
    EXPECT_EQ(TrimRightW(wide), u"\t x");
    EXPECT_EQ(TrimLeftW(wide), u"x");
    std::string blank = "   ";
    EXPECT_EQ(TrimLeft(blank), "");
}

TEST(StripComments, Cases)
{
    struct Case
    {
        std::u16string input;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"a=1 // note\nb=2", u"a=1 \nb=2"},
        {u"see http://x\n", u"see http:\n"},
        {u"a /* one\ntwo\nthree\nfour */ b\nc", u"a  b\nc"},
        {u"a /* x */ b // y\nc /* z */", u"a  b \nc "},
        {u"a=1\n// last line without end", u"a=1\n"},
        {u"a /* never closed\nb\nc", u"a "},
        {u"a=1\r\n//c\r\nb=2\r\n", u"a=1\n\nb=2\n"},
        {u"a=1 //c\rb=2", u"a=1 \rb=2"},
        {u"//*x\ny", u"\ny"},
        {u"/*/ still open */z", u"z"},
        {u"", u""},
    };
    for (const Case& c : cases)
    {
        std::u16string text = c.input;
        StripComments(text);
        EXPECT_EQ(text, c.expected) << NarrowToAscii(c.input);
    }
}

TEST(FileNames, ExtensionsStemsAndReplacement)
{
    EXPECT_EQ(GetFileExtension("Image.PNG"), "png");
    EXPECT_EQ(GetFileExtension("noext"), "");
    EXPECT_EQ(GetFileExtension("level.001.LVL"), "lvl");

    std::string stem;
    std::string extension;
    SplitFileName("Strings.TXT", stem, extension);
    EXPECT_EQ(stem, "Strings");
    EXPECT_EQ(extension, "txt");
    SplitFileName("README", stem, extension);
    EXPECT_EQ(stem, "README");
    EXPECT_EQ(extension, "");

    std::string result;
    ReplaceExtension(result, "chips.png", ".webp");
    EXPECT_EQ(result, "chips.webp");
    ReplaceExtension(result, "chips", ".pvr");
    EXPECT_EQ(result, "chips.pvr");
}

TEST(SplitLines, CarriageReturnsAndTheUnterminatedLastLine)
{
    std::vector<std::string> lines{"old"};
    SplitLines("one\r\ntwo\r\nthree\r\n", lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
    SplitLines("one\n\ntwo\nlost", lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "", "two"}));
    SplitLines("no line feed", lines);
    EXPECT_TRUE(lines.empty());
    // A lone carriage return stays when there is no pair.
    SplitLines("a\rb\n", lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"a\rb"}));

    std::vector<std::u16string> wide;
    SplitLinesW(u"x\r\ny\r\nz", wide);
    EXPECT_EQ(wide, (std::vector<std::u16string>{u"x", u"y"}));

    std::string flat = "a\tb\r\nc";
    FlattenWhitespace(flat);
    EXPECT_EQ(flat, "a b  c");
}

TEST(FormatSeconds, Cases)
{
    const std::pair<int32_t, std::u16string> cases[] = {
        {0, u"00:00"},       {59, u"00:59"},      {61, u"01:01"},       {3599, u"59:59"},
        {3600, u"01:00:00"}, {3661, u"01:01:01"}, {86399, u"23:59:59"}, {360000, u"100:00:00"},
    };
    for (const auto& [seconds, expected] : cases)
    {
        std::u16string text;
        FormatSeconds(seconds, text);
        EXPECT_EQ(text, expected) << seconds;
    }
}

// Each "\u" with eight hexadecimal digits becomes the four bytes they spell, in one pass, left to
// right. A loop that starts again at the beginning after each replacement does end (each makes the
// text six bytes shorter), but it reads its own output again: decoded bytes that spell "\u", alone
// or with the digits after them, are decoded a second time. "\u5c753030" followed by "30303030"
// gives "\u0030303030" here; decoding again would give a NUL and "00030".
TEST(DecodeHexEscapes, Cases)
{
    const std::pair<std::string, std::string> cases[] = {
        {"\\u41424344", "ABCD"},
        {"x\\uF09F9880y", "x\xF0\x9F\x98\x80y"},
        {"\\u41424344\\u45464748", "ABCDEFGH"},
        // Too few digits, or not hex: left as it is.
        {"\\u4142", "\\u4142"},
        {"\\u4142434G", "\\u4142434G"},
        {"end\\", "end\\"},
        // Decodes to "\u" + hex digits again: decoded bytes are not scanned a second time.
        {"\\u5c753030\\u30303030", "\\u000000"},
        {"\\u5c753030"
         "303030"
         "30",
         "\\u0030303030"},
        {"\\\\u41424344", "\\ABCD"},
    };
    for (const auto& [input, expected] : cases)
    {
        std::string text = input;
        DecodeHexEscapes(text);
        EXPECT_EQ(text, expected) << input;
    }
}

TEST(UrlEncode, KeepsUnreservedAndEncodesEveryOtherByteLowerCase)
{
    EXPECT_EQ(UrlEncode("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(UrlEncode(" /"), "%20%2f");
    EXPECT_EQ(UrlEncode("\xC3\xA9+"), "%c3%a9%2b");
    EXPECT_EQ(UrlEncode(std::string("\0", 1)), "%00");
}

TEST(ReplaceAll, Cases)
{
    struct Case
    {
        std::string text, pattern, replacement, expected;
    };
    const Case cases[] = {
        {"a-b-c", "-", "+", "a+b+c"},      {"aaa", "a", "aa", "aaaaaa"}, {"abc", "", "x", "abc"},
        {"%i of %i", "%i", "7", "7 of 7"}, {"xx", "xx", "", ""},
    };
    for (const Case& c : cases)
    {
        std::string text = c.text;
        ReplaceAll(text, c.pattern, c.replacement);
        EXPECT_EQ(text, c.expected) << c.text;
    }
    std::u16string wide = u"a.b";
    ReplaceAll(wide, u".", u"..");
    EXPECT_EQ(wide, u"a..b");
}

} // namespace
} // namespace Engine
