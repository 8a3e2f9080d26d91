#include "Engine/Platform/MessageBoxLayout.h"

#include <algorithm>
#include <cstdint>

namespace Engine::MessageBoxLayout
{
namespace
{
// Far wider than any glyph; it keeps the sums of a font's garbled metrics in range.
constexpr int kMaxAdvance = 1 << 16;

// One line of the text: [begin, end) is written, the next line starts at `next`.
struct Span
{
    size_t begin = 0;
    size_t end = 0;
    size_t next = 0;
    int64_t width = 0;
    // No line comes after this one.
    bool last = false;
};

class Wrapper
{
public:
    Wrapper(std::u16string_view text, int64_t maxWidth, const std::function<int(char16_t)>& advance)
        : text_(text), maxWidth_(maxWidth), advance_(advance)
    {
    }

    // The line that starts at `start`: one pass over the characters it takes, and those after
    // its last space are the only ones the next line reads again.
    Span LineAt(size_t start) const
    {
        int64_t width = 0;
        size_t lastSpace = std::u16string_view::npos;
        int64_t widthAtSpace = 0;
        size_t at = start;
        for (; at < text_.size() && text_[at] != u'\n'; ++at)
        {
            const int64_t w = Advance(text_[at]);
            if (width + w > maxWidth_)
            {
                return BreakAt(start, at, width, lastSpace, widthAtSpace, w);
            }
            if (text_[at] == u' ')
            {
                lastSpace = at;
                widthAtSpace = width;
            }
            width += w;
        }
        const bool last = at == text_.size();
        return Span{start, at, last ? at : at + 1, width, last};
    }

private:
    int64_t Advance(char16_t unit) const { return std::clamp(advance_(unit), 0, kMaxAdvance); }

    // The line is too wide from the character at `at` on.
    Span BreakAt(size_t start, size_t at, int64_t width, size_t lastSpace, int64_t widthAtSpace,
                 int64_t atWidth) const
    {
        // A space just after what fits ends the line too; a space ends it only after a word.
        if (text_[at] == u' ' && at > start)
        {
            return Continued(Span{start, at, at + 1, width});
        }
        if (lastSpace != std::u16string_view::npos && lastSpace > start)
        {
            return Continued(Span{start, lastSpace, lastSpace + 1, widthAtSpace});
        }
        if (at == start)
        {
            return Continued(Span{start, at + 1, at + 1, atWidth});
        }
        return Continued(Span{start, at, at, width});
    }

    // A line broken to fit: when nothing of its paragraph is left, the next line is the next
    // paragraph's, and when nothing at all is left, there is none.
    Span Continued(Span span) const
    {
        if (span.next >= text_.size())
        {
            span.last = true;
        }
        else if (text_[span.next] == u'\n')
        {
            ++span.next;
        }
        return span;
    }

    std::u16string_view text_;
    int64_t maxWidth_;
    const std::function<int(char16_t)>& advance_;
};

// At most `count` lines from the start of the text; none more once `stop` answers true.
std::vector<Span> Wrap(std::u16string_view text, int maxWidth,
                       const std::function<int(char16_t)>& advance, size_t count,
                       const std::function<bool()>& stop, bool& stopped)
{
    const Wrapper wrapper(text, maxWidth, advance);
    std::vector<Span> spans;
    size_t start = 0;
    while (spans.size() < count)
    {
        if (stop && stop())
        {
            stopped = true;
            return spans;
        }
        spans.push_back(wrapper.LineAt(start));
        if (spans.back().last)
        {
            break;
        }
        start = spans.back().next;
    }
    return spans;
}

std::u16string_view ShownPart(std::u16string_view text)
{
    size_t size = std::min(text.size(), kMaxShownCharacters);
    // A character is not split from its second half.
    if (size < text.size() && size > 0 && text[size - 1] >= 0xD800 && text[size - 1] < 0xDC00)
    {
        --size;
    }
    return text.substr(0, size);
}

int TextWidth(std::u16string_view text, const std::function<int(char16_t)>& advance)
{
    int64_t width = 0;
    for (char16_t unit : text)
    {
        width += std::clamp(advance(unit), 0, kMaxAdvance);
    }
    return static_cast<int>(std::min<int64_t>(width, kMaxAdvance));
}

// What the text has room for on the screen.
struct Room
{
    int margin = 0;
    int width = 0;
    int lines = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
};

Room RoomOnScreen(const Font& font, int lineHeight, int screenWidth, int screenHeight)
{
    Room room;
    room.buttonWidth =
        std::max(kButtonMinWidth, TextWidth(kButtonLabel, font.advance) + 2 * kButtonPadding);
    room.buttonHeight = lineHeight + kButtonPadding;
    // A screen too small for the margins goes without them; the button takes what there is.
    const bool roomy = screenWidth >= room.buttonWidth + 2 * kMargin &&
                       screenHeight >= room.buttonHeight + 3 * kMargin;
    room.margin = roomy ? kMargin : 0;
    room.buttonWidth = std::min(room.buttonWidth, screenWidth);
    room.buttonHeight = std::min(room.buttonHeight, screenHeight);
    room.width = std::min(kMaxTextWidth, screenWidth - 2 * room.margin);
    const int height = screenHeight - 3 * room.margin - room.buttonHeight;
    room.lines = std::clamp(height / lineHeight, 0, kMaxShownLines);
    return room;
}

// Lines of the text that fit the room, and whether they hold all of it.
struct Lines
{
    std::vector<std::u16string> texts;
    int64_t widest = 0;
    bool cut = false;
};

void Append(std::u16string_view text, const std::vector<Span>& spans, size_t count, Lines& lines)
{
    for (size_t i = 0; i < count; ++i)
    {
        lines.texts.emplace_back(text.substr(spans[i].begin, spans[i].end - spans[i].begin));
        lines.widest = std::max(lines.widest, spans[i].width);
    }
}

// The first lines of the text, then the note of how much is left out, in as few lines of the room
// as the note needs.
Lines CutLines(std::u16string_view text, const std::vector<Span>& spans, const Font& font,
               const Room& room)
{
    Lines lines;
    lines.cut = true;
    bool stopped = false;
    for (int noteLines = 1; noteLines <= room.lines; ++noteLines)
    {
        const size_t kept = std::min(spans.size(), static_cast<size_t>(room.lines - noteLines));
        const size_t hiddenFrom = kept == 0 ? 0 : spans[kept - 1].next;
        const std::u16string note = CutNote(CountCharacters(text.substr(hiddenFrom)));
        const std::vector<Span> noteSpans =
            Wrap(note, room.width, font.advance, static_cast<size_t>(noteLines) + 1, {}, stopped);
        if (noteSpans.size() <= static_cast<size_t>(noteLines) || noteLines == room.lines)
        {
            Append(text, spans, kept, lines);
            Append(note, noteSpans, std::min(noteSpans.size(), static_cast<size_t>(noteLines)),
                   lines);
            return lines;
        }
    }
    return lines;
}

Lines LinesInRoom(std::u16string_view text, const Font& font, const Room& room,
                  const std::function<bool()>& stop, bool& stopped)
{
    const std::u16string_view shown = ShownPart(text);
    const std::vector<Span> spans =
        Wrap(shown, room.width, font.advance, static_cast<size_t>(room.lines) + 1, stop, stopped);
    Lines lines;
    if (stopped)
    {
        return lines;
    }
    if (shown.size() < text.size() || spans.size() > static_cast<size_t>(room.lines))
    {
        lines = CutLines(text, spans, font, room);
    }
    else
    {
        Append(shown, spans, spans.size(), lines);
    }
    // Only a character wider than the room can make a line wider: such a screen shows no text.
    if (lines.widest > room.width)
    {
        lines = Lines{{}, 0, true};
    }
    return lines;
}
} // namespace

std::optional<Layout> LayOut(std::u16string_view text, const Font& font, int screenWidth,
                             int screenHeight, const std::function<bool()>& stop)
{
    Layout layout;
    layout.ascent = std::clamp(font.ascent, 0, kMaxAdvance);
    layout.lineHeight = layout.ascent + std::clamp(font.descent, 0, kMaxAdvance) + kLineGap;

    // The room the screen leaves for the text, then the lines that fit it.
    const Room room = RoomOnScreen(font, layout.lineHeight, screenWidth, screenHeight);
    bool stopped = false;
    Lines lines = LinesInRoom(text, font, room, stop, stopped);
    if (stopped)
    {
        return std::nullopt;
    }
    layout.lines = std::move(lines.texts);
    layout.cut = lines.cut;

    // The box around the lines and the button below them, in the middle of the screen.
    const int textHeight = static_cast<int>(layout.lines.size()) * layout.lineHeight;
    const int textWidth = static_cast<int>(lines.widest);
    layout.box.width = std::max(textWidth, room.buttonWidth) + 2 * room.margin;
    layout.box.height = 3 * room.margin + textHeight + room.buttonHeight;
    layout.box.x = (screenWidth - layout.box.width) / 2;
    layout.box.y = (screenHeight - layout.box.height) / 2;
    layout.text = Rect{room.margin, room.margin, layout.box.width - 2 * room.margin, textHeight};
    layout.button = Rect{(layout.box.width - room.buttonWidth) / 2,
                         layout.box.height - room.margin - room.buttonHeight, room.buttonWidth,
                         room.buttonHeight};
    return layout;
}

std::vector<std::u16string> WrapLines(std::u16string_view text, int maxWidth,
                                      const std::function<int(char16_t)>& advance)
{
    bool stopped = false;
    const std::vector<Span> spans = Wrap(text, maxWidth, advance, SIZE_MAX, {}, stopped);
    std::vector<std::u16string> lines;
    lines.reserve(spans.size());
    for (const Span& span : spans)
    {
        lines.emplace_back(text.substr(span.begin, span.end - span.begin));
    }
    return lines;
}

std::u16string CappedText(std::u16string_view text)
{
    const std::u16string_view shown = ShownPart(text);
    size_t end = shown.size();
    int lines = 0;
    for (size_t at = 0; at < shown.size();)
    {
        const size_t lineBreak = shown.find(u'\n', at);
        if (lineBreak == std::u16string_view::npos)
        {
            break;
        }
        if (++lines == kMaxShownLines)
        {
            end = lineBreak;
            break;
        }
        at = lineBreak + 1;
    }
    // The line break after the last line shown is no character left out.
    const size_t hiddenFrom = end < text.size() && text[end] == u'\n' ? end + 1 : end;
    if (hiddenFrom >= text.size())
    {
        return std::u16string(text);
    }
    return std::u16string(text.substr(0, end)) + u"\n" +
           CutNote(CountCharacters(text.substr(hiddenFrom)));
}

std::u16string CutNote(size_t hiddenCharacters)
{
    const std::string count = std::to_string(hiddenCharacters);
    return u"... " + std::u16string(count.begin(), count.end()) + u" more characters in the log";
}

size_t CountCharacters(std::u16string_view text)
{
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char16_t unit) { return unit < 0xDC00 || unit > 0xDFFF; }));
}
} // namespace Engine::MessageBoxLayout
