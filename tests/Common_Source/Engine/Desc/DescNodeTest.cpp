/*
 * Checks the text format of keys, sections and tagged blocks from both sides, in a narrow and a
 * wide form. A node splits its text into Sections, Pairs and raw Blocks when the text is set; a
 * block's inner text is parsed only when NextBlock hands it to another node. Getters look up a
 * pair and pass its value to the static Parse converters, which other tests call directly. The
 * writers build the same format through nested child writers, and their output is fed back to the
 * nodes to show that values and structure survive the round trip.
 */
#include "Engine/Desc/DescNode.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Desc/DescWriter.h"
#include "Engine/Desc/WideDescNode.h"
#include "Engine/Desc/WideDescWriter.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Engine
{
namespace
{

using Pairs = std::vector<std::pair<std::string, std::string>>;

// One input text with everything a node should make of it; all the lists are compared in order,
// duplicates included.
struct ParseCase
{
    // Shown by SCOPED_TRACE when a case fails.
    const char* name;
    std::string text;
    // Section names keep their brackets, and text after the first closing bracket is discarded:
    // "[Main] tail" gives "[Main]".
    std::vector<std::string> sections;
    Pairs pairs;
    // The tag with its angle brackets, then the raw text between the outer braces, with nested
    // tags and line ends untouched.
    Pairs blocks;
    // Lines passed over: the sign of damage that the save readers take.
    size_t dropped = 0;
};

TEST(DescNodeParse, Grammar)
{
    // Dropped counts lines that fit no rule; blank lines and comments are not among them. In
    // "<A>\n{\n a=1\n" the block never closes, so the tag and the brace count as 2 while a=1
    // becomes a pair of the outer node. In the case with a brace in a comment, that brace closes
    // the block early: b=2 lands outside and the last brace is the 1 dropped line. CR ends a line
    // only in a text without LF; otherwise it vanishes, so "b=2\rc=3" is one pair with the value
    // "2c=3".
    const ParseCase cases[] = {
        {"empty", "", {}, {}, {}},
        {"blanks and comments only", "  \n\t// x\n   // y", {}, {}, {}},
        {"key and value trimmed apart, trailing blanks kept",
         "  Key  =  5   \n",
         {},
         {{"Key", "5   "}},
         {}},
        {"empty value", "Key=\n", {}, {{"Key", ""}}, {}},
        {"comment cuts anywhere",
         "a=a//b\nurl=http://x/y\n",
         {},
         {{"a", "a"}, {"url", "http:"}},
         {}},
        {"repeated key gives further pairs", "n=3\nn=5\n", {}, {{"n", "3"}, {"n", "5"}}, {}},
        {"lines without = are skipped", "junk\nk=v\n", {}, {{"k", "v"}}, {}, 1},
        {"last line without line end", "a=1\nb=2", {}, {{"a", "1"}, {"b", "2"}}, {}},
        {"CRLF loses every CR", "a=1\r\nb=x\ry\r\n", {}, {{"a", "1"}, {"b", "xy"}}, {}},
        {"lone CR is the line end", "a=1\rb=2\r", {}, {{"a", "1"}, {"b", "2"}}, {}},
        {"lone CR beside LF is white space",
         "a=1\r\nb=2\rc=3\n",
         {},
         {{"a", "1"}, {"b", "2c=3"}},
         {}},
        {"sections", "[Main] tail\n[open\n  [B]]\n", {"[Main]", "[B]"}, {}, {}, 1},
        {"block on the same line and on a later line",
         "<A>{x=1}\n<B>\n\n  {\n y=2\n}\nz=3\n",
         {},
         {{"z", "3"}},
         {{"<A>", "x=1"}, {"<B>", "\n y=2\n"}}},
        {"tag not followed by a brace is ignored", "<A>\nk=v\n{\n", {}, {{"k", "v"}}, {}, 2},
        {"tag without >", "<A\nk=v\n", {}, {{"k", "v"}}, {}, 1},
        {"nested braces kept raw",
         "<Outer>\n{\n <Inner>\n {\n  a=1\n }\n}\nafter=1\n",
         {},
         {{"after", "1"}},
         {{"<Outer>", "\n <Inner>\n {\n  a=1\n }\n"}}},
        {"a brace in a comment is counted",
         "<A>\n{\n a=1 // }\n b=2\n}\n",
         {},
         {{"b", "2"}},
         {{"<A>", "\n a=1 // "}},
         1},
        {"unbalanced block is dropped", "<A>\n{\n a=1\n", {}, {{"a", "1"}}, {}, 2},
        {"the comment of the tag line is not counted nor kept",
         "<A>{ x=1 // }\n y=2\n}\n",
         {},
         {},
         {{"<A>", " x=1 \n y=2\n"}}},
        {"a block closed before a comment resumes on the next line",
         "<A>{x=1}//=5\nb=2\n",
         {},
         {{"b", "2"}},
         {{"<A>", "x=1"}}},
        {"unclosed blocks among closed ones",
         "<A>{\n<B>{\n b=1\n}\n<C>\n{\n",
         {},
         {},
         {{"<B>", "\n b=1\n"}},
         3},
        {"braced value over three lines, inner comment kept",
         "list={ 1, 2,\n 3, // c\n 4 }\nnext=1\n",
         {},
         {{"list", "1, 2,\n 3, // c\n 4"}, {"next", "1"}},
         {}},
        {"the comment of a braced value's first line is left out",
         "list={ 1, // } 9\n 2 }\nnext=1\n",
         {},
         {{"list", "1, \n 2"}, {"next", "1"}},
         {}},
        {"braced value without a closing brace stays the line",
         "list={ 1, 2  \nnext=1\n",
         {},
         {{"list", "{ 1, 2"}, {"next", "1"}},
         {},
         1},
        {"empty list value", "l={ }\n", {}, {{"l", ""}}, {}},
        {"text after a closing value brace is another line",
         "a={1} b=2\n",
         {},
         {{"a", "1"}, {"b", "2"}},
         {}},
    };
    for (const ParseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The constructor does the whole parse, so a const node can be inspected at once.
        const DescNode node(c.text);
        EXPECT_EQ(node.Sections, c.sections);
        EXPECT_EQ(node.Pairs, c.pairs);
        EXPECT_EQ(node.Blocks, c.blocks);
        EXPECT_EQ(node.Dropped, c.dropped);
    }
}

TEST(DescNodeParse, CommentsAreSkippedAndBlocksParseOnDemand)
{
    // The comment is skipped where it stands, not cut out of the text.
    DescNode node("a=1 // one\n<Outer>\n{\n<Inner>\n{\nb=2 // two\n}\n}\n");
    EXPECT_EQ(node.Text.substr(0, 11), "a=1 // one\n");
    // The blank before the comment stays in the value, since plain values keep trailing blanks.
    EXPECT_EQ(node.Pairs, (Pairs{{"a", "1 "}}));

    std::string tag;
    DescNode outer;
    // NextBlock steps a cursor over Blocks and parses the raw text into the second argument. The
    // outer node therefore knows <Inner> only as its own block, and b only appears one level
    // further down.
    ASSERT_TRUE(node.NextBlock(tag, outer));
    EXPECT_EQ(tag, "<Outer>");
    // Once the cursor has passed the last block the call returns false, which is what ends a
    // reading loop.
    EXPECT_FALSE(node.NextBlock(tag, outer));
    DescNode inner;
    ASSERT_TRUE(outer.NextBlock(tag, inner));
    EXPECT_EQ(tag, "<Inner>");
    EXPECT_EQ(inner.Pairs, (Pairs{{"b", "2 "}}));

    // One node reused for each block in turn.
    DescNode levels("<L>\n{\nn=1\n}\n<L>\n{\nn=2\n}\n");
    DescNode block;
    std::vector<int32_t> numbers;
    // Each call must clear the pairs of the block before: lookups take the first match, so a
    // leftover n=1 would be read twice.
    while (levels.NextBlock(tag, block))
    {
        int32_t n = 0;
        ASSERT_TRUE(block.GetInt("n", n));
        numbers.push_back(n);
    }
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2}));
    levels.SetText("<X>\n{\n}\n");
    // The loop above had moved the cursor past two blocks; left there, it would skip the single
    // block of the new text.
    EXPECT_EQ(levels.BlockCursor, 0u);
    // The node is its own output here, so the block text must outlive the replacement of the
    // Blocks list that holds it.
    EXPECT_TRUE(levels.NextBlock(tag, levels));
    EXPECT_TRUE(levels.Pairs.empty());
}

TEST(DescNodeGetters, FirstKeyWinsAndMissingOrEmptyKeepsTheOutput)
{
    // Keys are case sensitive: "flag" and "Flag" are two entries, and "N" does not find "n".
    const DescNode node("n=3\nn=5\ntrail=5   \nempty=\nf=2.5x\nbig=9999999999\n"
                        "neg=-12abc\nflag=no\nFlag=0\npair=1.5, -2\nTriple=1,2,3\n");
    int32_t i = -1;
    EXPECT_TRUE(node.GetInt("n", i));
    EXPECT_EQ(i, 3);
    EXPECT_TRUE(node.GetInt("trail", i));
    // Number parsing stops at the first character that does not fit, so trailing blanks and the
    // "abc" after -12 do no harm.
    EXPECT_EQ(i, 5);
    EXPECT_TRUE(node.GetInt("neg", i));
    EXPECT_EQ(i, -12);
    EXPECT_TRUE(node.GetInt("big", i));
    // A value beyond the 32-bit range is clamped, not wrapped; GetInt64 reads the same text in
    // full below.
    EXPECT_EQ(i, INT32_MAX);

    // Fresh values that no entry holds, so a getter that writes despite returning false is
    // noticed.
    i = 77;
    float f = 7.0f;
    EXPECT_FALSE(node.GetInt("empty", i));
    EXPECT_FALSE(node.GetFloat("empty", f));
    EXPECT_FALSE(node.GetInt("N", i));
    EXPECT_EQ(i, 77);
    EXPECT_EQ(f, 7.0f);
    std::string s = "kept";
    // An empty value is a valid string, unlike an empty number or bool, so this succeeds and
    // clears the output.
    EXPECT_TRUE(node.GetString("empty", s));
    EXPECT_EQ(s, "");
    EXPECT_TRUE(node.GetFloat("f", f));
    EXPECT_EQ(f, 2.5f);

    int64_t big = 0;
    EXPECT_TRUE(node.GetInt64("big", big));
    EXPECT_EQ(big, 9999999999LL);

    bool b = false;
    EXPECT_TRUE(node.GetBool("flag", b));
    // "no" counts as true, because it is neither "0" nor "false".
    EXPECT_TRUE(b);
    EXPECT_TRUE(node.GetBool("Flag", b));
    EXPECT_FALSE(b);
    // Set to the opposite of the last result, so that a false written for the empty value would
    // show.
    b = true;
    EXPECT_FALSE(node.GetBool("empty", b));
    EXPECT_TRUE(b);

    float x = 0.0f;
    float y = 0.0f;
    EXPECT_TRUE(node.GetFloatPair("pair", x, y));
    EXPECT_EQ(x, 1.5f);
    EXPECT_EQ(y, -2.0f);
    // A pair needs exactly two numbers. Three are refused, and x keeps the 1.5 read before.
    EXPECT_FALSE(node.GetFloatPair("Triple", x, y));
    EXPECT_EQ(x, 1.5f);
}

TEST(DescNodeConverters, Bool)
{
    const std::pair<std::string, bool> cases[] = {
        {"0", false}, {"false", false}, {"False", true}, {"no", true}, {"2", true}, {"00", true},
    };
    for (const auto& [value, expected] : cases)
    {
        // Starting from the wrong answer makes a converter that leaves the output alone fail.
        bool out = !expected;
        EXPECT_TRUE(DescNode::ParseBool(value, out));
        EXPECT_EQ(out, expected) << value;
    }
}

TEST(DescNodeConverters, ListTokenisingSplitsAtEveryCommaAndBlank)
{
    struct Case
    {
        std::string value;
        std::vector<int32_t> ints;
        std::vector<std::string> strings;
    };
    // A separator swallows at most one blank after it, and a further blank or comma yields an
    // empty item. "1, 2" thus has two items, but in "2,\n 3" the comma takes the line feed and the
    // space then ends an empty item. A separator at the very end adds nothing, and a value of
    // blanks alone gives no items. Items that are not numbers, empty ones included, become 0 in
    // the integer list, which keeps both lists the same length.
    const Case cases[] = {
        {"1, 2, 3", {1, 2, 3}, {"1", "2", "3"}},
        {"1 , 2", {1, 0, 2}, {"1", "", "2"}},
        {"1,,2", {1, 0, 2}, {"1", "", "2"}},
        {"   ", {}, {}},
        {"", {}, {}},
        {"1,2 3", {1, 2, 3}, {"1", "2", "3"}},
        {"level001.lvl,OfflinePlayerId,1500",
         {0, 0, 1500},
         {"level001.lvl", "OfflinePlayerId", "1500"}},
        {"1,\n2,\t3", {1, 2, 3}, {"1", "2", "3"}},
        {"1, 2,\n 3, // c\n 4", {1, 2, 0, 3, 0, 0, 4}, {"1", "2", "", "3", "//", "c", "4"}},
        {"7,", {7}, {"7"}},
    };
    for (const Case& c : cases)
    {
        // Old contents must go even when the value is empty, and the converter still returns true
        // then.
        std::vector<int32_t> ints{99};
        std::vector<std::string> strings{"old"};
        EXPECT_TRUE(DescNode::ParseIntList(c.value, ints));
        EXPECT_TRUE(DescNode::ParseStringList(c.value, strings));
        EXPECT_EQ(ints, c.ints) << c.value;
        EXPECT_EQ(strings, c.strings) << c.value;
    }
}

TEST(DescNodeConverters, NumberListsKeepTheirRanges)
{
    std::vector<int64_t> wide;
    DescNode::ParseInt64List("1, -2, 4294967296, 9223372036854775807", wide);
    EXPECT_EQ(wide, (std::vector<int64_t>{1, -2, 4294967296LL, INT64_MAX}));
    std::vector<int32_t> narrow;
    DescNode::ParseLongList("4294967296, -4294967296, -2147483648", narrow);
    // Values are clamped at both ends; cutting 4294967296 down to its low 32 bits would give 0
    // instead.
    EXPECT_EQ(narrow, (std::vector<int32_t>{INT32_MAX, INT32_MIN, INT32_MIN}));
    std::vector<float> floats;
    DescNode::ParseFloatList("0.5, -1e2, x, 3", floats);
    // An exponent is accepted, and an item that is no number holds its place as 0.
    EXPECT_EQ(floats, (std::vector<float>{0.5f, -100.0f, 0.0f, 3.0f}));
}

TEST(DescNodeConverters, ColourRectPointsAndColours)
{
    uint32_t colour = 0xFF000000u;
    EXPECT_TRUE(DescNode::ParseColor("255, 128, 0", colour));
    // Three numbers fill the lower three bytes, first number highest, and leave the top byte as
    // the caller set it, here 0xFF. The next case keeps 0x12 in the same way.
    EXPECT_EQ(colour, 0xFFFF8000u);
    colour = 0x12000000u;
    EXPECT_TRUE(DescNode::ParseColor("1, 2, 3", colour));
    EXPECT_EQ(colour, 0x12010203u);
    EXPECT_TRUE(DescNode::ParseColor("256, 257, -1, 128", colour));
    // A fourth number sets the top byte: 128 is 0x80. Each number is reduced to its low eight
    // bits, so 256 gives 00, 257 gives 01 and -1 gives FF.
    EXPECT_EQ(colour, 0x800001FFu);
    colour = 5;
    // Any count but three or four is refused with the colour unchanged.
    EXPECT_FALSE(DescNode::ParseColor("1, 2", colour));
    EXPECT_FALSE(DescNode::ParseColor("1, 2, 3, 4, 5", colour));
    EXPECT_EQ(colour, 5u);

    Rect rect{9, 9, 9, 9};
    EXPECT_TRUE(DescNode::ParseRect("1, 2.5, 3, 4", rect));
    // The order is x0, y0, x1, y1. Three numbers are refused below without touching x0.
    EXPECT_EQ(rect.y0, 2.5f);
    EXPECT_EQ(rect.y1, 4.0f);
    EXPECT_FALSE(DescNode::ParseRect("1, 2, 3", rect));
    EXPECT_EQ(rect.x0, 1.0f);

    std::vector<Point> points;
    // Five numbers make two points; the one left over is ignored.
    DescNode::ParsePointList("1, 2, 3, 4, 5", points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].x, 3.0f);
    EXPECT_EQ(points[1].y, 4.0f);

    std::vector<Color> colours;
    // A colour takes four numbers, each divided by 255, so 51 becomes 0.2. The two left over do
    // not make a second colour.
    DescNode::ParseColorList("255, 0, 51, 255, 1, 2", colours);
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_FLOAT_EQ(colours[0].r, 1.0f);
    EXPECT_FLOAT_EQ(colours[0].b, 0.2f);

    std::string narrow;
    DescNode::ParseWideString(u"J\u00f6rg", narrow);
    EXPECT_EQ(narrow, "J?rg");
}

TEST(WideDescNode, NarrowsKeysTagsAndSectionsAndParsesNumbers)
{
    // Keys, tags and section names are stored narrow, with "?" for a character outside ASCII,
    // while string values stay wide. Lookups must use the narrowed name, as "N?me" does.
    WideDescNode node(u"[S\u00e9ction]\nN\u00e4me=Gr\u00fc\u00df // c\nn= -42x\n"
                      u"big=-99999999999\nhuge=99999999999999999999\nempty=\n"
                      u"<P\u00e9>\r\n{\r\nid=7\r\n}\r\n");
    EXPECT_EQ(node.Sections, (std::vector<std::string>{"[S?ction]"}));
    // Stops the test before Pairs[0] is read from an empty list.
    ASSERT_FALSE(node.Pairs.empty());
    EXPECT_EQ(node.Pairs[0].first, "N?me");
    std::u16string name;
    EXPECT_TRUE(node.GetString("N?me", name));
    EXPECT_EQ(name, u"Gr\u00fc\u00df ");

    int32_t n = 0;
    EXPECT_TRUE(node.GetInt("n", n));
    EXPECT_EQ(n, -42);
    EXPECT_TRUE(node.GetInt("big", n));
    // The same text is clamped at 32 bits but fits in 64; only "huge" reaches the 64-bit limit.
    EXPECT_EQ(n, INT32_MIN);
    int64_t n64 = 0;
    EXPECT_TRUE(node.GetInt64("big", n64));
    EXPECT_EQ(n64, -99999999999LL);
    EXPECT_TRUE(node.GetInt64("huge", n64));
    EXPECT_EQ(n64, INT64_MAX);
    n = 5;
    EXPECT_FALSE(node.GetInt("empty", n));
    EXPECT_EQ(n, 5);

    std::string tag;
    WideDescNode block;
    ASSERT_TRUE(node.NextBlock(tag, block));
    EXPECT_EQ(tag, "<P?>");
    EXPECT_TRUE(block.GetInt("id", n));
    EXPECT_EQ(n, 7);
}

TEST(DescWriter, ExactOutputForEveryKindOfValue)
{
    DescWriter writer;
    // Calls can be chained because each Write method returns the writer.
    writer.WriteInt("i", -5)
        .WriteUInt("u", 4000000000u)
        .WriteInt64("l", -9000000000LL)
        .WriteBool("t", true)
        .WriteBool("f", false)
        .WriteString("s", "a b ")
        .WriteIntList("il", {1, -2})
        .WriteIntList("none", {})
        .WriteInt64List("ll", {5000000000LL})
        .WriteFloatPair("p", 3.0f, 0.5f);
    DescWriter block;
    writer.BeginBlock(block, "<Progress>");
    block.WriteInt("Id", 1);
    DescWriter inner;
    // Blocks nest through one writer per level and are ended from the inside out. Each level
    // indents by three spaces, so k=v, two levels down, gets six.
    block.BeginBlock(inner, "<Inner>");
    inner.WriteString("k", "v");
    block.EndBlock(inner);
    writer.EndBlock(block);
    EXPECT_EQ(writer.Text(), "i=-5\nu=4000000000\nl=-9000000000\nt=1\nf=0\ns=a b \n"
                             "il={ 1, -2 }\nnone={ }\nll={ 5000000000 }\np={ 3, 0.50 }\n"
                             "<Progress>\n{\n   Id=1\n   <Inner>\n   {\n      k=v\n   }\n}\n");

    // Only a value without a fractional part is written without decimals, one that rounds to a
    // whole number keeps its two.
    EXPECT_EQ(DescWriter::FormatFloatList(
                  {3.0f, 0.5f, 2.25f, -1.0f, 1.005f, 2.999f, -0.001f, -0.0f, 16777216.0f}),
              "{ 3, 0.50, 2.25, -1, 1.00, 3.00, -0.00, -0, 16777216 }");
    EXPECT_EQ(DescWriter::FormatUIntList({0u, 4294967295u}), "{ 0, 4294967295 }");
    // Items are written without quotes, so one with a blank does not survive reading: "b c" would
    // come back as two items.
    EXPECT_EQ(DescWriter::FormatStringList({"a", "b c"}), "{ a, b c }");
    EXPECT_EQ(DescWriter::FormatStringList({}), "{ }");
}

TEST(DescWriter, WrittenListsReadBackToTheSameValues)
{
    const std::vector<int32_t> ints{0, -1, INT32_MAX, INT32_MIN};
    const std::vector<int64_t> longs{INT64_MIN, 3};
    // Floats are written with at most two decimals, so these values were picked to survive that
    // exactly; 0.125 would not.
    const std::vector<float> floats{1.0f, 0.25f, -7.5f};
    DescWriter writer;
    DescWriter block;
    writer.BeginBlock(block, "<B>");
    block.WriteIntList("ints", ints).WriteInt64List("longs", longs).WriteIntList("empty", {});
    block.WriteList("floats", DescWriter::FormatFloatList(floats));
    writer.EndBlock(block);

    DescNode node(writer.Text());
    std::string tag;
    DescNode parsed;
    ASSERT_TRUE(node.NextBlock(tag, parsed));
    std::vector<int32_t> readInts;
    std::vector<float> readFloats;
    std::vector<int64_t> readLongs;
    std::string value;
    EXPECT_TRUE(parsed.GetIntList("ints", readInts));
    EXPECT_TRUE(parsed.GetFloatList("floats", readFloats));
    ASSERT_TRUE(parsed.GetString("longs", value));
    // The 64-bit list is fetched as a string first and then converted, the two steps that
    // GetIntList joins in one call.
    DescNode::ParseInt64List(value, readLongs);
    EXPECT_EQ(readInts, ints);
    EXPECT_EQ(readFloats, floats);
    EXPECT_EQ(readLongs, longs);
    // An empty list counts as present: GetIntList returns true and clears the old element, whereas
    // GetInt returns false for an empty value.
    readInts = {1};
    EXPECT_TRUE(parsed.GetIntList("empty", readInts));
    EXPECT_TRUE(readInts.empty());
}

// A value holding the format's own structure must come back as one value of its block, and
// the blocks after it must stay whole.
TEST(DescWriter, StringValuesCannotChangeTheStructure)
{
    struct ValueCase
    {
        const char* name;
        std::string value;
        // What reads back: leading blanks are never part of a value.
        std::string read;
    };
    // Control characters, DEL, braces and the second slash of "//" each become one blank, so the
    // length stays the same until the reader strips leading blanks. In "x}\n<Next>" the brace and
    // the line feed turn into two blanks, leaving the tag in the middle of a value, where it opens
    // nothing. The string with a NUL needs its explicit length of 6, or it would end at the NUL.
    const ValueCase cases[] = {
        {"plain", "a b", "a b"},
        {"closing brace and a new block", "x}\n<Next>\n{\nk=evil", "x  <Next>   k=evil"},
        {"opening brace", "{ 1, 2 }", "1, 2  "},
        {"carriage return and line feed", "a\r\nb", "a  b"},
        {"lone carriage return", "a\rb", "a b"},
        {"comment", "http://host//path", "http:/ host/ path"},
        {"tab, NUL and DEL", std::string("a\tb\0c\x7F", 6), "a b c "},
        {"bytes above 127 stay", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"blanks that lead after the replacement", "\x01\t{ x", "x"},
    };
    for (const ValueCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        DescWriter writer;
        DescWriter block;
        writer.BeginBlock(block, "<First>");
        block.WriteString("s", c.value);
        writer.EndBlock(block);
        writer.BeginBlock(block, "<Second>");
        block.WriteInt("n", 2);
        writer.EndBlock(block);

        const DescNode document(writer.Text());
        // A brace that got through would close the first block early or swallow the second,
        // changing this count. It also guards the indexing below.
        ASSERT_EQ(document.Blocks.size(), 2u) << writer.Text();
        EXPECT_EQ(document.Blocks[1].first, "<Second>");
        const DescNode first(document.Blocks[0].second);
        // Neither a block nor a second pair may have come out of the value.
        EXPECT_TRUE(first.Blocks.empty());
        ASSERT_EQ(first.Pairs.size(), 1u);
        EXPECT_EQ(first.Pairs[0], (std::pair<std::string, std::string>{"s", c.read}));

        WideDescWriter wide;
        WideDescWriter wideBlock;
        wide.BeginBlock(wideBlock, "<First>");
        // The same value goes in once already widened and once narrow. Both must be cleaned alike
        // and read back as the widened form of the expected text.
        wideBlock.WriteString("s", StringToWide(c.value)).WriteNarrowString("t", c.value);
        wide.EndBlock(wideBlock);
        const WideDescNode wideDocument(wide.Text());
        ASSERT_EQ(wideDocument.Blocks.size(), 1u);
        const WideDescNode wideFirst(wideDocument.Blocks[0].second);
        ASSERT_EQ(wideFirst.Pairs.size(), 2u);
        EXPECT_EQ(wideFirst.Pairs[0].second, StringToWide(c.read));
        EXPECT_EQ(wideFirst.Pairs[1].second, StringToWide(c.read));
    }
}

TEST(WideDescWriter, WidensKeysAndTagsAndKeepsWideValues)
{
    WideDescWriter writer;
    WideDescWriter block;
    writer.BeginBlock(block, "<UserPlayer>");
    block.WriteString("Name", u"Zo\u00eb").WriteNarrowString("Id", "p1").WriteInt("Level", 12);
    block.WriteInt64("Time", 1700000000123LL);
    writer.EndBlock(block);
    // Appends the text as it is, without indentation or line end, so the expected output stops
    // right after the x.
    writer.WriteNarrow("x");
    EXPECT_EQ(writer.Text(), u"<UserPlayer>\n{\n   Name=Zo\u00eb\n   Id=p1\n   Level=12\n"
                             u"   Time=1700000000123\n}\nx");
}

} // namespace
} // namespace Engine
