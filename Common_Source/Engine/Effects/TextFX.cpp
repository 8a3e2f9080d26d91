/*
 * Draws a text whose scale and colour follow the progress of its effect. Draw works out both for
 * the current moment and passes them with the current path point to DrawText, which sets the
 * colour on the font and draws through it. The scale changes over the whole life, while the colour
 * holds its start value first and blends only near the end.
 */
#include "Engine/Effects/TextFX.h"

#include "Engine/Fonts/FontManager.h"

namespace Engine
{
namespace
{

constexpr float kFadeStart = 0.7f;

bool SameColor(const Color& a, const Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

void TextFX::Draw()
{
    const float scale = CurrentTextScale();
    // A text that shrinks to 0 or below is not drawn at all.
    if (scale > 0.0f)
    {
        DrawText(FontIndex, CurrentPoint(), scale, CurrentColor(), Color{}, 0.0f);
    }
}

float TextFX::CurrentTextScale() const
{
    if (StartTextScale == EndTextScale)
    {
        return StartTextScale;
    }
    return StartTextScale + (EndTextScale - StartTextScale) * Progress();
}

Color TextFX::CurrentColor() const
{
    const float progress = Progress();
    if (SameColor(StartColor, EndColor) || progress <= kFadeStart)
    {
        return StartColor;
    }
    // Stretches the last part of the life to 0..1: a progress of 0.85 gives 0.15 / 0.3 = 0.5, an
    // even mix of both colours.
    const float k = (progress - kFadeStart) / (1.0f - kFadeStart);
    auto mix = [k](float a, float b) { return a * (1.0f - k) + b * k; };
    return Color{mix(StartColor.r, EndColor.r), mix(StartColor.g, EndColor.g),
                 mix(StartColor.b, EndColor.b), mix(StartColor.a, EndColor.a)};
}

void TextFX::DrawText(int font, Point point, float scale, const Color& color, const Color& outline,
                      float outlineSize) const
{
    FontManager::SetColor(font, color);
    // No font of that index: the current one belongs to someone else.
    Font* current = FontManager::CurrentFont == font ? FontManager::Current() : nullptr;
    if (current == nullptr)
    {
        return;
    }
    if (outlineSize > 0.0f)
    {
        // The outline is the next font's face; the size drops its shadow by that percentage
        // of a line.
        const size_t next = static_cast<size_t>(font) + 1;
        current->OutlineEnabled = true;
        current->OutlineColor = outline;
        current->ShadowPercent = outlineSize;
        // The last font of the list has no successor, so its outline face is null.
        current->OutlineFont =
            next < FontManager::Fonts.size() ? FontManager::Fonts[next].get() : nullptr;
    }
    current->DrawText(Text, point, scale, scale, true, true, Deferred);
}
} // namespace Engine
