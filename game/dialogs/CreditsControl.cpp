/*
 * Turns a text file into credits lines and keeps their place in a scrolling area. Load parses the
 * file into lines with fixed heights, dragging and ScrollBy change one shared offset, and Clamp
 * holds that offset within its limits. Update then turns the offset into line positions, so a
 * scroll shows in them after the next update.
 */
#include "game/dialogs/CreditsControl.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Files/FileNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Render/TextureManager.h"
#include "game/values/CellSize.h"
#include "game/values/ControlId.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{
constexpr float kPictureCells = 2.0f;
constexpr float kTextCells = 0.75f;
constexpr float kEmptyLineScale = 0.5f;

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

std::u16string Trimmed(const std::u16string& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsBlank(text[first]))
    {
        ++first;
    }
    while (last > first && IsBlank(text[last - 1]))
    {
        --last;
    }
    return text.substr(first, last - first);
}

// A decimal number at the start of the text, whatever the program's locale; 0 when there is none.
float LeadingNumber(const std::u16string& text)
{
    const std::string narrow = Engine::NarrowToAscii(text);
    float value = 0.0f;
    const std::from_chars_result result =
        std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    return result.ec == std::errc() && std::isfinite(value) ? value : 0.0f;
}

// The order of tests matters: a line that names a known picture becomes that picture, even if it
// was meant as text. Then come empty lines, lines with a size after a percent sign, and plain
// text.
CreditsLine MakeLine(const std::u16string& text)
{
    CreditsLine line;
    if (Engine::Texture* texture = Engine::TextureManager::GetTexture(Engine::NarrowToAscii(text)))
    {
        line.Texture = texture;
    }
    else if (text.empty())
    {
        line.Scale = kEmptyLineScale;
    }
    else if (text.front() == u'%')
    {
        // "%1.5 Art" has its blank at 4, giving scale 1.5 and text "Art". Without a blank the
        // position becomes the text length, so "%2" gives scale 2 and no text. A missing number
        // gives scale 0.
        const size_t blank = std::min(text.find(u' '), text.size());
        line.Scale = LeadingNumber(text.substr(1, blank - 1));
        line.Text = blank < text.size() ? Trimmed(text.substr(blank + 1)) : std::u16string();
    }
    else
    {
        line.Text = text;
    }
    return line;
}
} // namespace

// Offsets are measured from the top of the rectangle: startY 300 with a top of 200 gives 100.
CreditsControl::CreditsControl(BaseScene* scene, const Engine::Rect& rect, float startY)
    : GUIElement(ControlId::CreditsControl, scene, true), rect_(rect),
      scrollOffset_(startY - rect.y0), startOffset_(startY - rect.y0)
{
}

void CreditsControl::Load()
{
    std::u16string text;
    Engine::FileNode* node = Engine::FileSystem::Find(FileName);
    if (node == nullptr || !node->ReadWideText(text, false))
    {
        text.clear();
    }
    lines_ = BuildLines(std::move(text), rect_.x1 - rect_.x0);
    scrollOffset_ = startOffset_;
    Clamp();
    dragging_ = false;
    moved_ = false;
}

std::vector<CreditsLine> CreditsControl::BuildLines(std::u16string text, float width)
{
    // Lets files with CR LF line ends split like those with LF alone.
    std::erase(text, u'\r');
    std::vector<CreditsLine> lines;
    size_t start = 0;
    for (size_t end = text.find(u'\n'); end != std::u16string::npos;
         start = end + 1, end = text.find(u'\n', start))
    {
        CreditsLine line = MakeLine(text.substr(start, end - start));
        line.Width = width;
        line.Height = LineHeight(line);
        lines.push_back(std::move(line));
    }
    return lines;
}

void CreditsControl::SetRect(float startY, const Engine::Rect& rect)
{
    rect_ = rect;
    startOffset_ = startY - rect.y0;
    for (CreditsLine& line : lines_)
    {
        line.Width = rect.x1 - rect.x0;
        line.Height = LineHeight(line);
    }
}

void CreditsControl::Clamp()
{
    float total = 0.0f;
    for (const CreditsLine& line : lines_)
    {
        total += line.Height;
    }
    const float visible = rect_.y1 - rect_.y0;
    if (total > visible)
    {
        // With 1000 of lines, 400 visible and a start offset of 100, the offset stays between -600
        // and 100. At -600 the last line ends at the bottom edge. A list that fits is held at its
        // start instead.
        scrollOffset_ = std::max(visible - total, std::min(scrollOffset_, startOffset_));
    }
    else
    {
        scrollOffset_ = startOffset_;
    }
}

void CreditsControl::ScrollBy(float distance)
{
    scrollOffset_ += distance;
    Clamp();
}

void CreditsControl::Update()
{
    float y = rect_.y0 + scrollOffset_;
    for (CreditsLine& line : lines_)
    {
        line.Position = Engine::Point{rect_.x0, y};
        y += line.Height;
    }
}

bool CreditsControl::OnTouchDown(float x, float y)
{
    lastTouch_ = Engine::Point{x, y};
    // A drag must begin inside the area, edges included, but may then go on outside it.
    dragging_ = x >= rect_.x0 && x <= rect_.x1 && y >= rect_.y0 && y <= rect_.y1;
    moved_ = false;
    return false;
}

bool CreditsControl::OnTouchMove(float x, float y)
{
    if (dragging_ && (x != lastTouch_.x || y != lastTouch_.y))
    {
        scrollOffset_ += y - lastTouch_.y;
        Clamp();
        // Updated even when Clamp held the list back, so turning round at an end moves it at once.
        lastTouch_ = Engine::Point{x, y};
        moved_ = true;
    }
    return false;
}

bool CreditsControl::OnTouchUp(float, float)
{
    dragging_ = false;
    moved_ = false;
    return false;
}

float CreditsControl::LineHeight(const CreditsLine& line)
{
    return (line.Texture != nullptr ? kPictureCells : kTextCells) * CellSize;
}
