#pragma once
// What every layout of the message box holds, whatever the text, the font and the screen: the box
// inside the screen; its button not empty, inside the box and below the text; every line within
// the text's area; the text capped, and when it is cut, the note of how much is left out as its
// last words with a count that adds up. Header-only: the layout's fuzz target checks it too.

#include "Engine/Platform/MessageBoxLayout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Testing
{
namespace MessageBoxOracle
{
inline bool Inside(const MessageBoxLayout::Rect& r, int width, int height)
{
    return r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 &&
           int64_t{r.x} + r.width <= width && int64_t{r.y} + r.height <= height;
}

inline std::u16string WithoutSpaces(std::u16string_view text)
{
    std::u16string kept;
    for (char16_t unit : text)
    {
        if (unit != u' ' && unit != u'\n')
        {
            kept += unit;
        }
    }
    return kept;
}

inline std::u16string Joined(const MessageBoxLayout::Layout& layout)
{
    std::u16string joined;
    for (const std::u16string& line : layout.lines)
    {
        joined += WithoutSpaces(line);
    }
    return joined;
}

// The note's words after its count, as Joined gives them.
inline std::u16string NoteEnding()
{
    const std::u16string note = WithoutSpaces(MessageBoxLayout::CutNote(0));
    return note.substr(note.find(u'0') + 1);
}

// "..." and a count, or a beginning of them: all a box too small for the whole note shows.
inline bool IsNoteBeginning(std::u16string_view joined)
{
    if (joined.substr(0, 3) != std::u16string_view(u"...").substr(0, joined.size()))
    {
        return false;
    }
    size_t at = std::min<size_t>(3, joined.size());
    while (at < joined.size() && joined[at] >= u'0' && joined[at] <= u'9')
    {
        ++at;
    }
    return NoteEnding().rfind(joined.substr(at), 0) == 0;
}

// The text of the box cut: its last lines are the note alone, the lines before it the text's
// beginning, and the note's count is what those lines leave of the text.
inline std::string CutFault(std::u16string_view text, const MessageBoxLayout::Layout& layout)
{
    const std::u16string joined = Joined(layout);
    if (joined.empty())
    {
        return "the cut text does not say so";
    }
    if (IsNoteBeginning(joined))
    {
        return "";
    }
    const std::u16string ending = NoteEnding();
    if (joined.size() < ending.size() || joined.substr(joined.size() - ending.size()) != ending)
    {
        return "the cut text does not say so";
    }
    size_t digits = joined.size() - ending.size();
    const size_t countEnd = digits;
    while (digits > 0 && joined[digits - 1] >= u'0' && joined[digits - 1] <= u'9')
    {
        --digits;
    }
    if (digits == countEnd || digits < 3 || joined.substr(digits - 3, 3) != u"...")
    {
        return "the note has no count";
    }
    const std::string count(joined.begin() + static_cast<std::ptrdiff_t>(digits),
                            joined.begin() + static_cast<std::ptrdiff_t>(countEnd));
    const std::u16string note = joined.substr(digits - 3);
    // The line the note starts on.
    size_t first = layout.lines.size();
    std::u16string suffix;
    while (first > 0 && suffix.size() < note.size())
    {
        --first;
        suffix = WithoutSpaces(layout.lines[first]) + suffix;
    }
    if (suffix != note)
    {
        return "the note does not start a line";
    }
    size_t shown = 0;
    for (size_t i = 0; i < first; ++i)
    {
        shown += MessageBoxLayout::CountCharacters(layout.lines[i]);
    }
    if (WithoutSpaces(text).rfind(joined.substr(0, digits - 3), 0) != 0)
    {
        return "the lines shown are not the text's beginning";
    }
    // Before what is hidden: the lines shown and after each at most the space it broke at and
    // the line break after that space, neither of which is written.
    const size_t total = MessageBoxLayout::CountCharacters(text);
    const size_t hidden = std::stoull(count);
    if (hidden == 0 || hidden + shown > total || hidden + shown + 2 * first < total)
    {
        return "the note counts " + count + " characters left out";
    }
    return "";
}
} // namespace MessageBoxOracle

// What is wrong with the layout of the text on a screen of that size; empty when nothing is.
inline std::string MessageBoxLayoutFault(std::u16string_view text,
                                         const MessageBoxLayout::Font& font, int screenWidth,
                                         int screenHeight, const MessageBoxLayout::Layout& layout)
{
    using namespace MessageBoxOracle;
    const MessageBoxLayout::Rect& box = layout.box;
    if (box.width <= 0 || box.height <= 0 || !Inside(box, screenWidth, screenHeight))
    {
        return "the box is not inside the screen";
    }
    const MessageBoxLayout::Rect& button = layout.button;
    if (button.width <= 0 || button.height <= 0 || !Inside(button, box.width, box.height))
    {
        return "the button is not visible in the box";
    }
    if (!Inside(layout.text, box.width, button.y))
    {
        return "the text is not inside the box above the button";
    }
    if (layout.lineHeight <= 0 ||
        int64_t{layout.lineHeight} * static_cast<int64_t>(layout.lines.size()) !=
            layout.text.height)
    {
        return "the lines do not fill the text's height";
    }
    if (layout.ascent != font.ascent || layout.lineHeight < font.ascent + font.descent)
    {
        return "the lines overlap";
    }
    size_t shown = 0;
    for (const std::u16string& line : layout.lines)
    {
        int64_t width = 0;
        for (char16_t unit : line)
        {
            width += font.advance(unit);
        }
        if (width > layout.text.width)
        {
            return "a line is wider than the text";
        }
        shown += line.size();
    }
    if (layout.lines.size() > static_cast<size_t>(MessageBoxLayout::kMaxShownLines) ||
        shown > MessageBoxLayout::kMaxShownCharacters + MessageBoxLayout::CutNote(SIZE_MAX).size())
    {
        return "more of the text is shown than the caps allow";
    }
    if (!layout.cut)
    {
        return WithoutSpaces(text) == Joined(layout)
                   ? ""
                   : std::string("the uncut text is not all shown");
    }
    return layout.lines.empty() ? "" : CutFault(text, layout);
}
} // namespace Engine::Testing
