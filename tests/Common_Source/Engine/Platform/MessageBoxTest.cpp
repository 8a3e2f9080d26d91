// A message box's text goes to the log whole, however long: the box shows only its beginning and
// points to the log for the rest, while a log message keeps only its first 1023 bytes. Long
// texts go in pieces that never split a UTF-8 character.

#include "Engine/Platform/MessageBox.h"

#include "Engine/Core/StringUtils.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::string WithoutLineBreaks(std::string text)
{
    std::erase(text, '\n');
    return text;
}

bool ValidUtf8(const std::string& text)
{
    return Engine::WideToUtf8(Engine::Utf8ToWide(text)) == text;
}

TEST(MessageBox, TheLogHoldsTheWholeTextInPiecesItKeeps)
{
    std::string longLine;
    while (longLine.size() < 5000)
    {
        longLine += "error: `é' undeclared, 中 ";
    }
    struct Case
    {
        const char* name;
        std::string text;
        // The log's lines, when the case knows them.
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a short text",
         "no data folder at /opt/q/data",
         {"Title: no data folder at /opt/q/data\n"}},
        {"lines", "one\ntwo", {"Title: one\n", "two\n"}},
        {"a line five times the log's buffer", longLine, {}},
        {"many lines", std::string(3000, 'a') + "\n" + longLine + "\nlast", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::u16string shown;
        Engine::SetMessageBoxHook([&](const std::u16string&, const std::u16string& text)
                                  { shown = text; });
        Engine::Testing::LogCapture log;
        Engine::ShowWarningMessageBox(u"Title", Engine::Utf8ToWide(c.text));
        Engine::SetMessageBoxHook({});

        EXPECT_EQ(shown, Engine::Utf8ToWide(c.text));
        std::string logged;
        for (const std::string& line : log.Lines)
        {
            EXPECT_LT(line.size(), 1023u);
            EXPECT_TRUE(ValidUtf8(line));
            logged += line;
        }
        EXPECT_EQ(WithoutLineBreaks(logged), WithoutLineBreaks("Title: " + c.text));
        if (!c.lines.empty())
        {
            EXPECT_EQ(log.Lines, c.lines);
        }
    }
}
} // namespace
