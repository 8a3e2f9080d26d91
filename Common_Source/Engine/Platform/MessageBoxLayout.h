#pragma once
// Where the message box puts its lines and its button: a pure function of the text, the font's
// metrics and the screen's size, with nothing of X inside, so that it is tested and fuzzed alone.
// However long the text, the box fits the screen, its button shows, and the work is linear in the
// part of the text shown.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::MessageBoxLayout
{
// The most of the text the box shows. The whole text is in the log; a box that shows less says
// so on its last line (`CutNote`).
inline constexpr size_t kMaxShownCharacters = 3000;
inline constexpr int kMaxShownLines = 30;

inline constexpr int kMargin = 16;
inline constexpr int kMaxTextWidth = 560;
inline constexpr int kButtonMinWidth = 88;
inline constexpr int kButtonPadding = 12;
// Between one line's descent and the next line's ascent.
inline constexpr int kLineGap = 2;
inline constexpr std::u16string_view kButtonLabel = u"OK";

// In pixels: on the screen for the box, in the box for what is inside it.
struct Rect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What the layout needs of the font. The box's fonts have no kerning: a piece of text is as wide
// as its characters' advances added up.
struct Font
{
    std::function<int(char16_t)> advance;
    int ascent = 0;
    int descent = 0;
};

struct Layout
{
    // As drawn, top to bottom, each within `text`'s width.
    std::vector<std::u16string> lines;
    // Less than the whole text is shown.
    bool cut = false;
    int ascent = 0;
    int lineHeight = 0;
    Rect box;
    Rect text;
    Rect button;
};

// The box for the text on a screen of that size; nothing once `stop` answers true, which it is
// asked before each line.
std::optional<Layout> LayOut(std::u16string_view text, const Font& font, int screenWidth,
                             int screenHeight, const std::function<bool()>& stop);

// The text's lines as the box writes them: broken at each line break and, to stay within
// maxWidth, after the last space that fits (that space is not written); a word wider than
// maxWidth alone is broken after its last character that fits, and a character wider than
// maxWidth stands alone.
std::vector<std::u16string> WrapLines(std::u16string_view text, int maxWidth,
                                      const std::function<int(char16_t)>& advance);

// The text capped alike for a box that lays itself out (SDL's): its first lines up to the caps,
// then the note on a line of its own when that is not all.
std::u16string CappedText(std::u16string_view text);

// The last line of a box whose text was cut: how many characters of it only the log holds.
std::u16string CutNote(size_t hiddenCharacters);

// Characters as a reader counts them: a surrogate pair is one.
size_t CountCharacters(std::u16string_view text);
} // namespace Engine::MessageBoxLayout
