/*
 * Checks how StringTable turns text into keys and values, first from strings in memory and then
 * from files written to the test's folders. The table is static and keeps its entries between
 * loads, so the fixture clears it before and after each test. File tests write their files first,
 * then call FileSystem::Init, then load by bare name; the order of those loads decides which value
 * a repeated key ends with.
 */
#include "support/FileSystemTest.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Files/TextCodec.h"
#include "Engine/Strings/StringTable.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{

class StringTableTest : public Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        StringTable::Clear();
    }

    void TearDown() override
    {
        StringTable::Clear();
        FileSystemTest::TearDown();
    }

    void PutTable(const std::string& relative, const std::u16string& text)
    {
        Put(relative, EncodeWideText(text, false));
    }
};

TEST_F(StringTableTest, LineGrammar)
{
    // Blanks around the key and before the value are dropped, but those after the value stay. A //
    // cuts the rest of the line, even inside a URL, and a brace value runs over several lines with
    // each \r\n turned into \n.
    StringTable::LoadText(u"  title = Quillstream  \r\n"
                          u"url=see http://x\r\n"
                          u"block= /* gone */ kept\r\n"
                          u"multi={\r\n   first\r\n   second\r\n} rest of line ignored\r\n"
                          u"after=1\r\n"
                          u"empty=   \r\n"
                          u"no equals here\r\n"
                          u" = blank key\r\n"
                          u"wide\u00e9=x\r\n"
                          u"last=no line end");
    // A line with a blank key is stored under the empty string, and a key character outside the
    // narrow range becomes a question mark.
    const std::pair<const char*, std::u16string> cases[] = {
        {"title", u"Quillstream  "},
        {"url", u"see http:"},
        {"block", u"kept"},
        {"multi", u"\n   first\n   second\n"},
        {"after", u"1"},
        {"empty", u""},
        {"", u"blank key"},
        {"wide?", u"x"},
        {"last", u"no line end"},
    };
    for (const auto& [key, text] : cases)
    {
        EXPECT_EQ(StringTable::GetOrEmpty(key), text) << key;
    }
    // For an unknown key Get answers with the key itself and GetOrEmpty with nothing. Title is
    // unknown because keys are case-sensitive.
    EXPECT_EQ(StringTable::Get("abc"), u"abc");
    EXPECT_EQ(StringTable::GetOrEmpty("abc"), u"");
    EXPECT_EQ(StringTable::Get("Title"), u"Title");
}

TEST_F(StringTableTest, LoneCarriageReturnsEndLinesAndAnUnclosedBraceRunsToTheEnd)
{
    // Inside braces a lone \r is kept as it is, unlike the \r\n pairs, which become \n.
    StringTable::LoadText(u"a=1\rb=2\rc={x\ry");
    EXPECT_EQ(StringTable::Get("a"), u"1");
    EXPECT_EQ(StringTable::Get("b"), u"2");
    EXPECT_EQ(StringTable::Get("c"), u"x\ry");
}

TEST_F(StringTableTest, FilesLoadedLaterWinAndTheLanguageVariantIsRead)
{
    PutTable("data/strings.txt", u"play=Play\nquit=Quit\nquit=Exit\n");
    PutTable("data/boosters.txt", u"play=Go\n");
    PutTable("data/tutorial_fr.txt", u"hint=Astuce\n");
    PutTable("user/tutorial.txt", u"hint=Hint\n");
    FileSystem::Init();
    FileSystem::LanguageSuffix = "fr";
    // boosters.txt comes last, so its play replaces the one from strings.txt; within one file the
    // later quit wins too. With the suffix fr, tutorial.txt is read from data/tutorial_fr.txt even
    // though the user folder holds a plain tutorial.txt. No achievements.txt exists, and the loads
    // after it still work.
    for (const char* file : {"strings.txt", "achievements.txt", "tutorial.txt", "boosters.txt"})
    {
        StringTable::Load(file);
    }
    EXPECT_EQ(StringTable::Get("play"), u"Go");
    EXPECT_EQ(StringTable::Get("quit"), u"Exit");
    EXPECT_EQ(StringTable::Get("hint"), u"Astuce");
}

TEST_F(StringTableTest, BigEndianAndScrambledLookingFilesAreReadPlain)
{
    std::string bigEndian = "\xFE\xFF";
    for (const char16_t unit : std::u16string(u"k=\u00e9t\u00e9\n"))
    {
        bigEndian.push_back(static_cast<char>(unit >> 8));
        bigEndian.push_back(static_cast<char>(unit & 0xFF));
    }
    Put("data/strings.txt", bigEndian);
    // This file holds a byte order mark and no text. Loading it, and then a missing file, must
    // leave the entry for k untouched.
    Put("data/alchemy.txt", "\xFF\xFE");
    FileSystem::Init();
    StringTable::Load("strings.txt");
    StringTable::Load("alchemy.txt");
    StringTable::Load("missing.txt");
    EXPECT_EQ(StringTable::Get("k"), u"\u00e9t\u00e9");
}

} // namespace
} // namespace Engine
