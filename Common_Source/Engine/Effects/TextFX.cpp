#include "Engine/Effects/TextFX.h"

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
    const float k = (progress - kFadeStart) / (1.0f - kFadeStart);
    auto mix = [k](float a, float b) { return a * (1.0f - k) + b * k; };
    return Color{mix(StartColor.r, EndColor.r), mix(StartColor.g, EndColor.g),
                 mix(StartColor.b, EndColor.b), mix(StartColor.a, EndColor.a)};
}

void TextFX::DrawText(int, Point, float, const Color&, const Color&, float) const
{
}
} // namespace Engine
