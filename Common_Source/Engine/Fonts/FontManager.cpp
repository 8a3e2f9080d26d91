/*
 * Keeps the loaded fonts in one static list and selects the one in use by index. LoadFonts fills
 * the list and selects index 0, SetColor moves the selection, and FitText and ClearCurrentBatches
 * act on the font that Current() then returns. Current() checks the index against the list, so -1
 * or an index past the end gives null, which its callers here test for.
 */
#include "Engine/Fonts/FontManager.h"

#include "Engine/Platform/Termination.h"

#include <algorithm>

namespace Engine
{

std::vector<std::unique_ptr<Font>> FontManager::Fonts;
int FontManager::CurrentFont = -1;
bool FontManager::Loaded = false;

namespace
{

// The tighter side decides: a size of 200 by 20 measured at scale 1 in a rectangle of 100 by 40
// gives min(2, 0.5) = 0.5.
float FittingScale(const TextSize& size, const Rect& rect)
{
    return std::min((rect.y1 - rect.y0) / size.height, (rect.x1 - rect.x0) / size.width);
}

} // namespace

void FontManager::LoadFonts(const std::vector<std::string>& fileNames)
{
    for (const std::string& name : fileNames)
    {
        // The program is ending: the fonts not read yet are not needed.
        if (Termination::Requested())
        {
            break;
        }
        Fonts.push_back(std::make_unique<Font>(name));
    }
    Loaded = true;
    CurrentFont = 0;
}

void FontManager::SetColor(int index, const Color& color)
{
    if (index < 0 || static_cast<size_t>(index) >= Fonts.size())
    {
        return;
    }
    CurrentFont = index;
    Fonts[static_cast<size_t>(index)]->Color = color;
    Fonts[static_cast<size_t>(index)]->OutlineEnabled = false;
}

void FontManager::ClearAllBatches()
{
    for (const std::unique_ptr<Font>& font : Fonts)
    {
        font->ClearDeferredBatches();
    }
}

void FontManager::ClearCurrentBatches()
{
    if (Font* font = Loaded ? Current() : nullptr)
    {
        font->ClearDeferredBatches();
    }
}

std::u16string& FontManager::FitText(std::u16string& out, const std::u16string& text,
                                     const std::u16string& sample, const Rect& rect, float& scale)
{
    scale = 100.0f;
    out = text;
    const Font* font = Current();
    if (font == nullptr)
    {
        return out;
    }
    const float minimum = FittingScale(font->MeasureText(sample, 1.0f), rect);
    size_t length = text.size();
    for (;; --length)
    {
        scale = FittingScale(font->MeasureText(std::u16string_view(text).substr(0, length), 1.0f),
                             rect);
        // The test for length 0 ends the loop whatever the scale is, so the unsigned length is not
        // decremented below zero.
        if (scale >= minimum || length == 0)
        {
            break;
        }
    }
    // A text that fits without only its last unit is shown whole.
    if (length + 1 < text.size())
    {
        // With 10 units, stopping at 9 keeps all 10, while stopping at 8 gives 8 units and the
        // dots.
        out = text.substr(0, length) + u"...";
    }
    return out;
}

void FontManager::DeleteAll()
{
    Fonts.clear();
    CurrentFont = -1;
    Loaded = false;
}

Font* FontManager::Current()
{
    if (CurrentFont < 0 || static_cast<size_t>(CurrentFont) >= Fonts.size())
    {
        return nullptr;
    }
    return Fonts[static_cast<size_t>(CurrentFont)].get();
}

} // namespace Engine
