/*
 * Checks how CreditsControl turns a credits text into lines and scrolls them inside a clip rect.
 * Some tests hand text straight to BuildLines and compare kind, text, scale and size; others put
 * bytes into data/ and go through Load, which brings in byte order, the language variant and the
 * missing file. The scrolling tests then send touches and ScrollBy to one list shorter than the
 * clip area and one taller. The fixture pins the global CellSize, from which the line heights
 * follow, and starts the file system again after a file is put.
 */
#include "game/dialogs/CreditsControl.h"

#include "Engine/Files/FileSystem.h"
#include "Engine/Files/TextCodec.h"
#include "Engine/Render/TextureManager.h"
#include "game/values/CellSize.h"
#include "support/FileSystemTest.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace
{
constexpr float kCell = 40.0f;

struct ExpectedLine
{
    bool picture;
    const char16_t* text;
    float scale;
};

// In a percent line the word right after the sign is used up as the number even when it is none:
// "%x Sound" gives "Sound" at scale 0. Spaces around the remaining text are dropped there, while a
// plain line keeps its leading space, and that space is enough to stop it matching a picture name.
struct ParseCase
{
    const char* name;
    const char16_t* text;
    std::vector<ExpectedLine> lines;
};

const ParseCase kParseCases[] = {
    {"each kind of line",
     u"Quillstream\n%1.5 Game design\n\ncredits_logo.png\n%0.8   Ada Brimlow  \n",
     {{false, u"Quillstream", 1.0f},
      {false, u"Game design", 1.5f},
      {false, u"", 0.5f},
      {true, u"", 1.0f},
      {false, u"Ada Brimlow", 0.8f}}},
    {"carriage returns are dropped",
     u"Art\r\n\r\n%2 Music\r\n",
     {{false, u"Art", 1.0f}, {false, u"", 0.5f}, {false, u"Music", 2.0f}}},
    {"no final line feed: the tail is left out", u"Art\nMusic", {{false, u"Art", 1.0f}}},
    {"nothing but a tail", u"Art", {}},
    {"empty", u"", {}},
    {"a percent sign without a number",
     u"%x Sound\n%\n% Text\n",
     {{false, u"Sound", 0.0f}, {false, u"", 0.0f}, {false, u"Text", 0.0f}}},
    {"a scale that is no finite number",
     u"%inf Huge\n%1e40 Huge\n",
     {{false, u"Huge", 0.0f}, {false, u"Huge", 0.0f}}},
    {"a picture name must match the whole line",
     u" credits_logo.png\ncredits_logo\n",
     {{false, u" credits_logo.png", 1.0f}, {false, u"credits_logo", 1.0f}}},
    {"text outside ASCII is kept",
     u"Ren\u00e9e \u00c5berg\n",
     {{false, u"Ren\u00e9e \u00c5berg", 1.0f}}},
};

class CreditsControlTest : public Engine::Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        Engine::FileSystem::Init();
        // CellSize is a global, so its value is kept here and put back in TearDown; otherwise
        // later tests would measure with 40.
        savedCell = CellSize;
        CellSize = kCell;
        // Gives the picture rows a texture of that name to match; "credits_logo" without its
        // ending has none and stays text.
        Engine::TextureManager::GetOrCreate("credits_logo.png");
    }

    void TearDown() override
    {
        Engine::TextureManager::DeleteAll();
        CellSize = savedCell;
        FileSystemTest::TearDown();
    }

    void PutCredits(const std::string& name, const std::string& bytes)
    {
        Put("data/" + name, bytes);
        Engine::FileSystem::Init();
    }

    float savedCell = 0.0f;
};

TEST_F(CreditsControlTest, LinesFollowTheirKind)
{
    for (const ParseCase& c : kParseCases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<CreditsLine> lines = CreditsControl::BuildLines(c.text, 300.0f);
        // Must stop the test on a mismatch, because the loop indexes both lists by the same i.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
        {
            SCOPED_TRACE(i);
            const ExpectedLine& expected = c.lines[i];
            EXPECT_EQ(lines[i].Texture != nullptr, expected.picture);
            EXPECT_EQ(lines[i].Text, expected.text);
            EXPECT_FLOAT_EQ(lines[i].Scale, expected.scale);
            EXPECT_FLOAT_EQ(lines[i].Width, 300.0f);
            // Whatever the scale: two cells for a picture, three quarters for a text.
            EXPECT_FLOAT_EQ(lines[i].Height, expected.picture ? 2 * kCell : 0.75f * kCell);
        }
    }
}

TEST_F(CreditsControlTest, TheScaleIsReadTheSameInAnyLocale)
{
    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the buffer the returned
    // pointer refers to.
    const std::string restore = saved != nullptr ? saved : "C";
    // German writes the decimal sign as a comma, so a parser that follows the locale would stop at
    // the point and read "1.25" as 1. When the locale is not installed, setlocale returns null and
    // changes nothing, hence the second choice.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
    {
        std::setlocale(LC_NUMERIC, "C.UTF-8");
    }
    const std::vector<CreditsLine> lines = CreditsControl::BuildLines(u"%1.25 Title\n", 10.0f);
    // Restored before the assertions, since a failing ASSERT returns at once and would leave the
    // changed locale to the tests that follow.
    std::setlocale(LC_NUMERIC, restore.c_str());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0].Scale, 1.25f);
}

struct FileCase
{
    const char* name;
    std::string bytes;
    size_t lines;
};

// Writes each code unit as two bytes, so 'A' (0x0041) becomes 41 00 in little-endian order and 00
// 41 in big-endian order. The mark is optional because the reader has to cope without it.
std::string Utf16(const std::u16string& text, bool bigEndian, bool mark)
{
    std::string bytes;
    if (mark)
    {
        bytes += bigEndian ? std::string("\xFE\xFF", 2) : std::string("\xFF\xFE", 2);
    }
    for (char16_t c : text)
    {
        const char low = static_cast<char>(c & 0xFF);
        const char high = static_cast<char>(c >> 8);
        // The braces build a string of exactly these two characters, zero bytes included. With
        // parentheses the first one would be taken as a repeat count.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST_F(CreditsControlTest, TheFileIsReadInEveryByteOrderAndNeverDescrambled)
{
    const std::u16string text = u"Art\n%2 Music\n";
    // The text has 13 units, so with its mark it takes 28 bytes. One stray byte makes 29, and the
    // whole file then gives no lines rather than the two that could still be read.
    const FileCase cases[] = {
        {"little-endian with its mark", Utf16(text, false, true), 2},
        {"big-endian with its mark", Utf16(text, true, true), 2},
        {"no mark", Utf16(text, false, false), 2},
        {"the encoder's own output", Engine::EncodeWideText(text, false), 2},
        {"an odd byte count", Utf16(text, false, true) + "x", 0},
        {"too short", "A", 0},
    };
    for (const FileCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        PutCredits("credits.txt", c.bytes);
        CreditsControl control(nullptr, Engine::Rect{0, 100, 300, 400}, 120.0f);
        control.Load();
        ASSERT_EQ(control.Lines().size(), c.lines);
        if (c.lines == 2)
        {
            EXPECT_EQ(control.Lines()[1].Text, u"Music");
        }
    }
}

TEST_F(CreditsControlTest, TheLanguageVariantComesFirstAndAMissingFileGivesNoLines)
{
    CreditsControl control(nullptr, Engine::Rect{0, 100, 300, 400}, 120.0f);
    control.Load();
    EXPECT_TRUE(control.Lines().empty());

    PutCredits("credits.txt", Utf16(u"Plain\n", false, true));
    PutCredits("credits_de.txt", Utf16(u"Deutsch\nZwei\n", false, true));
    Engine::FileSystem::LanguageSuffix = "de";
    control.Load();
    // Two lines can only come from the German file, as the plain one holds a single line.
    ASSERT_EQ(control.Lines().size(), 2u);
    EXPECT_EQ(control.Lines()[0].Text, u"Deutsch");
}

// 0.75 cell = 30 per text line; the clip area is 300 high, lines start 20 below its top.
std::string TextLines(int count)
{
    std::u16string text;
    for (int i = 0; i < count; ++i)
    {
        text += u"Line\n";
    }
    return Utf16(text, false, true);
}

// Five lines take 150 of the 300 available, so there is nothing to scroll to and the offset stays
// at its start, 120 - 100 = 20, for drags both ways and for ScrollBy.
TEST_F(CreditsControlTest, AShortListNeverMoves)
{
    PutCredits("credits.txt", TextLines(5));
    CreditsControl control(nullptr, Engine::Rect{0, 100, 300, 400}, 120.0f);
    control.Load();
    EXPECT_FLOAT_EQ(control.ScrollOffset(), 20.0f);
    EXPECT_FALSE(control.OnTouchDown(50, 200));
    EXPECT_FALSE(control.OnTouchMove(50, 100));
    EXPECT_FLOAT_EQ(control.ScrollOffset(), 20.0f);
    EXPECT_FALSE(control.OnTouchMove(50, 390));
    EXPECT_FLOAT_EQ(control.ScrollOffset(), 20.0f);
    EXPECT_FALSE(control.OnTouchUp(50, 390));
    control.ScrollBy(-50.0f);
    EXPECT_FLOAT_EQ(control.ScrollOffset(), 20.0f);
}

TEST_F(CreditsControlTest, ATallListIsDraggedNoFurtherThanItsEnds)
{
    // 20 lines: 600 high in a 300 high area, so the offset stays within -300 .. 20.
    PutCredits("credits.txt", TextLines(20));
    CreditsControl control(nullptr, Engine::Rect{0, 100, 300, 400}, 120.0f);
    control.Load();
    struct Drag
    {
        float x;
        float y;
        float offset;
    };
    // Pressed inside (its border counts), dragged up by 100, past the bottom end, back down past
    // the start.
    control.OnTouchDown(300, 400);
    // Each move adds the distance from the previous one, not from the press: 400 to 300 turns 20
    // into -80, and the same point again adds nothing. The jump to -1000 is held at -300. Going
    // back by 100 then gives -200 at once, so the part beyond the end is not stored up.
    const Drag drags[] = {
        {300, 300, -80}, {300, 300, -80}, {250, -1000, -300}, {250, -900, -200}, {250, 2000, 20}};
    for (const Drag& d : drags)
    {
        SCOPED_TRACE(testing::Message() << d.x << "," << d.y);
        EXPECT_FALSE(control.OnTouchMove(d.x, d.y));
        EXPECT_FLOAT_EQ(control.ScrollOffset(), d.offset);
    }
    control.OnTouchUp(250, 2000);
    // After the release a move drags nothing.
    control.OnTouchMove(250, 0);
    EXPECT_FLOAT_EQ(control.ScrollOffset(), 20.0f);
    // A press outside the area does not drag either.
    control.OnTouchDown(301, 200);
    control.OnTouchMove(301, 0);
    EXPECT_FLOAT_EQ(control.ScrollOffset(), 20.0f);

    control.ScrollBy(-100.0f);
    control.Update();
    EXPECT_FLOAT_EQ(control.Lines()[0].Position.y, 100 - 80);
    EXPECT_FLOAT_EQ(control.Lines()[3].Position.y, 100 - 80 + 3 * 30);
    EXPECT_FLOAT_EQ(control.Lines()[3].Position.x, 0);
    control.ScrollBy(-1000.0f);
    control.Update();
    // Held at -300, the last line starts at 100 - 300 + 19 * 30 = 370 and ends on the clip's
    // bottom, 400.
    EXPECT_FLOAT_EQ(control.Lines().back().Position.y + control.Lines().back().Height, 400);

    // A new rect keeps the offset and sizes the lines to it; loading goes back to the start.
    control.SetRect(140.0f, Engine::Rect{10, 100, 210, 400});
    EXPECT_FLOAT_EQ(control.ScrollOffset(), -300.0f);
    // The start offset is the first argument less the new clip top, 140 - 100. Only Load applies
    // it to the scroll position.
    EXPECT_FLOAT_EQ(control.StartOffset(), 40.0f);
    EXPECT_FLOAT_EQ(control.Lines()[0].Width, 200.0f);
    control.Load();
    EXPECT_FLOAT_EQ(control.ScrollOffset(), 40.0f);
}
} // namespace
