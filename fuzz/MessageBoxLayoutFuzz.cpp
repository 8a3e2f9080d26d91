// Lays out arbitrary text for the message box on screens and fonts of every size and holds each
// layout to the oracle of the layout's tests: the box inside the screen, its button visible, every
// line inside the box, the text capped and the cap said. The characters measured stay within a
// fixed bound however long the text (the layout once measured the whole rest of the text for each
// line), a termination asked for ends the layout, and the text for SDL's box keeps the caps.
// Input: screen width and height (two bytes each), ascent, descent, the ask of the termination
// (0 for none), how many times the text repeats, sixteen advances, then the text in UTF-16LE.
// Fuzz seeds: fuzz/corpus/message-box

#include "Engine/Platform/MessageBoxLayout.h"
#include "tests/support/MessageBoxLayoutOracle.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace
{
namespace Layout = Engine::MessageBoxLayout;

constexpr size_t kHeader = 8 + 16;
// Two passes over the part shown, the note laid out again for each line it may take, the label.
constexpr int kMaxMeasured =
    2 * static_cast<int>(Layout::kMaxShownCharacters) + 2 * Layout::kMaxShownLines * 64 + 16;

int Side(const uint8_t* bytes)
{
    return 1 + (bytes[0] | (bytes[1] << 8)) % 4096;
}

void CheckCappedText(const std::u16string& text)
{
    const std::u16string capped = Layout::CappedText(text);
    if (capped == text)
    {
        return;
    }
    const size_t note = capped.rfind(u"\n... ");
    if (note == std::u16string::npos || note > Layout::kMaxShownCharacters ||
        text.compare(0, note, capped, 0, note) != 0)
    {
        __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kHeader)
    {
        return 0;
    }
    const int screenWidth = Side(data);
    const int screenHeight = Side(data + 2);
    const int stopAt = data[6];
    const int repeats = 1 + data[7] % 16;
    int advances[16];
    for (int i = 0; i < 16; ++i)
    {
        advances[i] = data[8 + i] % 64;
    }
    std::u16string piece;
    for (size_t at = kHeader; at + 1 < size; at += 2)
    {
        piece += static_cast<char16_t>(data[at] | (data[at + 1] << 8));
    }
    std::u16string text;
    for (int i = 0; i < repeats; ++i)
    {
        text += piece;
    }

    int measured = 0;
    Layout::Font font;
    font.advance = [&](char16_t unit)
    {
        ++measured;
        return advances[unit % 16];
    };
    font.ascent = data[4] % 64;
    font.descent = data[5] % 64;
    int asks = 0;
    const auto stop = [&] { return ++asks == stopAt; };

    const std::optional<Layout::Layout> layout =
        Layout::LayOut(text, font, screenWidth, screenHeight, stop);
    if (layout.has_value() == (stopAt != 0 && asks == stopAt) || measured > kMaxMeasured)
    {
        __builtin_trap();
    }
    if (layout &&
        !Engine::Testing::MessageBoxLayoutFault(text, font, screenWidth, screenHeight, *layout)
             .empty())
    {
        __builtin_trap();
    }
    CheckCappedText(text);
    return 0;
}
