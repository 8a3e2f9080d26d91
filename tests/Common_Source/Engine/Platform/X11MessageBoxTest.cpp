// The message box's text breaks where a reader expects: at line breaks, after the last space that
// fits, and inside a word only when the word alone is too wide (a long path).
#include "Engine/Platform/X11MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace
{
TEST(X11MessageBox, WrapsAtSpacesAndBreaksOnlyAWordTooWideAlone)
{
    const auto characters = [](std::u16string_view piece)
    { return static_cast<int>(piece.size()); };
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
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Engine::X11MessageBox::WrapLines(c.text, c.width, characters), c.lines)
            << std::string(c.text.begin(), c.text.end()) << " in " << c.width;
    }
}
} // namespace
