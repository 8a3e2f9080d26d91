// The message box's layout: its text breaks where a reader expects (at line breaks, after the last
// space that fits, inside a word only when the word alone is too wide: a long path), and whatever
// the text and the screen, the box fits the screen with its button in sight, shows at most the
// caps of the text and says how much it left out for the log. A 20,000-error shader log once took
// minutes to lay out (every line measured the whole rest of the text again), and a text taller
// than the screen put the button out of sight or, past 65,535 pixels, showed an empty strip.

#include "Engine/Platform/MessageBoxLayout.h"

#include "support/MessageBoxLayoutOracle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{
namespace Layout = Engine::MessageBoxLayout;

std::string Narrow(std::u16string_view text)
{
    return std::string(text.begin(), text.end());
}

std::u16string Wide(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

constexpr char16_t kCombiningAcute = 0x0301;

// About the box's 14-pixel DejaVu: narrow spaces, wide characters beyond ASCII, and marks that
// stand on the character before them.
int Advance(char16_t unit)
{
    if (unit == u' ')
    {
        return 4;
    }
    if (unit == kCombiningAcute)
    {
        return 0;
    }
    return unit < 0x80 ? 7 : 13;
}

Layout::Font BoxFont(int* calls = nullptr)
{
    Layout::Font font;
    font.advance = [calls](char16_t unit)
    {
        if (calls != nullptr)
        {
            ++*calls;
        }
        return Advance(unit);
    };
    font.ascent = 13;
    font.descent = 3;
    return font;
}

std::u16string Repeated(std::u16string_view piece, size_t times)
{
    std::u16string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
    {
        text += piece;
    }
    return text;
}

// A driver's log of that many errors, each on a line of its own, or as the start failure tells
// it: all on one line.
std::u16string ShaderLog(int errors, bool oneLine)
{
    std::u16string log = u"shader \"default_fs.glsl\" failed to compile: ";
    for (int i = 0; i < errors; ++i)
    {
        log += Wide("0:" + std::to_string(i + 5) + "(2): error: `u" + std::to_string(i) +
                    "' undeclared");
        log += oneLine ? u' ' : u'\n';
    }
    return log;
}

std::u16string NoteFor(std::u16string_view text, size_t hiddenFrom)
{
    return Layout::CutNote(Layout::CountCharacters(text.substr(hiddenFrom)));
}

// Where the line after the first `lines` lines of the text starts.
size_t AfterLines(std::u16string_view text, int lines)
{
    size_t at = 0;
    for (int i = 0; i < lines; ++i)
    {
        at = text.find(u'\n', at) + 1;
    }
    return at;
}

TEST(MessageBoxLayout, WrapsAtSpacesAndBreaksOnlyAWordTooWideAlone)
{
    const auto characters = [](char16_t) { return 1; };
    struct Case
    {
        std::u16string text;
        int width;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {u"short", 10, {u"short"}},
        {u"", 10, {u""}},
        {u"one two three", 7, {u"one two", u"three"}},
        {u"one two three", 8, {u"one two", u"three"}},
        {u"a\nb c\n", 10, {u"a", u"b c", u""}},
        {u"no data at /a/very/long/path", 10, {u"no data at", u"/a/very/lo", u"ng/path"}},
        {u"abc", 0, {u"a", u"b", u"c"}},
        // A space that ends a line leaves no empty line after it.
        {u"ab \nc", 2, {u"ab", u"c"}},
        {u"ab ", 2, {u"ab"}},
        {u" abc", 2, {u" a", u"bc"}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Layout::WrapLines(c.text, c.width, characters), c.lines)
            << Narrow(c.text) << " in " << c.width;
    }
}

struct Screen
{
    int width;
    int height;
};

constexpr Screen kFullHd{1920, 1080};

TEST(MessageBoxLayout, FitsTheScreenShowsTheButtonAndCapsTheText)
{
    const std::u16string shortText = u"no data folder at /opt/quillstream/data";
    const std::u16string longLine = Repeated(u"word ", 400);
    const std::u16string manyLines = ShaderLog(20000, false);
    const std::u16string oneLineLog = ShaderLog(20000, true);
    // Lines that fit a small screen's width.
    const std::u16string shortLines = Repeated(u"error: `u' undeclared\n", 20000);
    // Lines that fill the width, each with a space that does not fit before its line break.
    const std::u16string fullLines = Repeated(Repeated(u"x", 80) + u" \n", 2000);
    const std::u16string word = Repeated(u"x", 100000);
    // As wide as nothing: only the cap of characters ends it.
    const std::u16string marks = u"e" + Repeated(std::u16string(1, kCombiningAcute), 100000);
    // Each character two units: a cut never splits one.
    const std::u16string pairs = Repeated(u"\U0001F600", 2000);
    struct Case
    {
        const char* name;
        const std::u16string& text;
        Screen screen;
        bool cut;
        // -1: any number.
        int lines;
        // The last line, when the case knows it.
        std::optional<std::u16string> last;
    };
    const std::u16string empty;
    // 80 characters of 7 pixels fill the 560 pixels of a line.
    const Case cases[] = {
        {"short text", shortText, kFullHd, false, 1, shortText},
        {"a line far wider than the screen", longLine, kFullHd, false, 24, std::nullopt},
        {"20,000 lines", manyLines, kFullHd, true, Layout::kMaxShownLines,
         NoteFor(manyLines, AfterLines(manyLines, Layout::kMaxShownLines - 1))},
        {"20,000 errors on one line", oneLineLog, kFullHd, true, Layout::kMaxShownLines,
         std::nullopt},
        {"a word of 100,000 characters", word, kFullHd, true, Layout::kMaxShownLines,
         Layout::CutNote(word.size() - 80 * (Layout::kMaxShownLines - 1))},
        {"a word of 100,000 marks of no width", marks, kFullHd, true, 2,
         Layout::CutNote(marks.size() - Layout::kMaxShownCharacters)},
        {"characters of two units", pairs, kFullHd, true, Layout::kMaxShownLines, std::nullopt},
        {"full lines that end in a space", fullLines, kFullHd, true, Layout::kMaxShownLines,
         NoteFor(fullLines, AfterLines(fullLines, Layout::kMaxShownLines - 1))},
        {"empty text", empty, kFullHd, false, 1, u""},
        // (200 - 3 margins - the button) / 18 pixels a line.
        {"a small screen",
         shortLines,
         {320, 200},
         true,
         6,
         NoteFor(shortLines, AfterLines(shortLines, 5))},
        {"a screen of few lines", manyLines, {1024, 300}, true, 12, std::nullopt},
        // The note takes lines of its own on a narrow screen.
        {"a narrow screen", word, {120, 800}, true, Layout::kMaxShownLines, std::nullopt},
        {"a tiny screen", shortText, {40, 20}, true, 0, std::nullopt},
        {"a screen of one pixel", manyLines, {1, 1}, true, 0, std::nullopt},
    };
    const Layout::Font font = BoxFont();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::optional<Layout::Layout> layout =
            Layout::LayOut(c.text, font, c.screen.width, c.screen.height, {});
        ASSERT_TRUE(layout);
        EXPECT_EQ(Engine::Testing::MessageBoxLayoutFault(c.text, font, c.screen.width,
                                                         c.screen.height, *layout),
                  "");
        EXPECT_EQ(layout->cut, c.cut);
        if (c.lines >= 0)
        {
            EXPECT_EQ(layout->lines.size(), static_cast<size_t>(c.lines));
        }
        if (c.last && !layout->lines.empty())
        {
            EXPECT_EQ(Narrow(layout->lines.back()), Narrow(*c.last));
        }
        if (c.screen.width >= 320 && c.screen.height >= 200)
        {
            // The label fits its button, and some of the text shows.
            EXPECT_LE(static_cast<int>(Layout::kButtonLabel.size()) * 7 +
                          2 * Layout::kButtonPadding,
                      layout->button.width);
            EXPECT_FALSE(layout->lines.empty());
        }
    }
}

// However long the text, the layout reads no more than its part shown: each character measured
// at most twice. Measuring the whole rest of the text for each line made the 20,000-error log
// take minutes.
TEST(MessageBoxLayout, MeasuresOnlyThePartShownAndWrapsInLinearWork)
{
    const std::u16string texts[] = {ShaderLog(20000, false), ShaderLog(20000, true),
                                    Repeated(u"x", 100000), Repeated(u"a b ", 50000)};
    for (const std::u16string& text : texts)
    {
        SCOPED_TRACE(Narrow(text.substr(0, 40)));
        int calls = 0;
        ASSERT_TRUE(Layout::LayOut(text, BoxFont(&calls), kFullHd.width, kFullHd.height, {}));
        EXPECT_LE(calls, static_cast<int>(2 * Layout::kMaxShownCharacters + 1000));

        int wrapCalls = 0;
        const std::vector<std::u16string> lines = Layout::WrapLines(text, Layout::kMaxTextWidth,
                                                                    [&wrapCalls](char16_t unit)
                                                                    {
                                                                        ++wrapCalls;
                                                                        return Advance(unit);
                                                                    });
        EXPECT_GT(lines.size(), 1u);
        EXPECT_LE(wrapCalls, static_cast<int>(2 * text.size()));
    }
}

// A termination asked for while the box is laid out ends the layout at the next line: the start
// failure's box does not hold the program past a SIGTERM.
TEST(MessageBoxLayout, ATerminationAskedForDuringTheLayoutEndsIt)
{
    const std::u16string text = ShaderLog(100, false);
    struct Case
    {
        const char* name;
        // The ask that answers true; 0 for none.
        int stopAt;
        bool laidOut;
    };
    const Case cases[] = {
        {"before the first line", 1, false},
        {"at the tenth line", 10, false},
        {"never", 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int asks = 0;
        const auto stop = [&]
        {
            ++asks;
            return asks == c.stopAt;
        };
        const std::optional<Layout::Layout> layout =
            Layout::LayOut(text, BoxFont(), kFullHd.width, kFullHd.height, stop);
        EXPECT_EQ(layout.has_value(), c.laidOut);
        EXPECT_EQ(asks, c.laidOut ? Layout::kMaxShownLines + 1 : c.stopAt);
    }
}

// SDL's box lays itself out; it gets the text under the same caps.
TEST(MessageBoxLayout, TheTextForAnotherBoxIsCappedAlike)
{
    const std::u16string lines30 = Repeated(u"line\n", 30);
    const std::u16string lines40 = Repeated(u"line\n", 40);
    const std::u16string word = Repeated(u"x", 5000);
    struct Case
    {
        const char* name;
        std::u16string text;
        std::u16string capped;
    };
    const Case cases[] = {
        {"short", u"a\nb", u"a\nb"},
        {"as many lines as the cap and a line break", lines30, lines30},
        {"more lines", lines40, Repeated(u"line\n", 29) + u"line\n" + Layout::CutNote(5 * 10)},
        {"more characters", word, Repeated(u"x", 3000) + u"\n" + Layout::CutNote(2000)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Narrow(Layout::CappedText(c.text)), Narrow(c.capped));
    }
}
} // namespace
