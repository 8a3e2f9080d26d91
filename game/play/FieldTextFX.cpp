/*
 * Draws one outlined text at the point, scale and colour its base class gives for the moment,
 * skipping it while the scale is zero or below.
 */
#include "game/play/FieldTextFX.h"

namespace
{

constexpr int kFieldFont = 0;

} // namespace

void FieldTextFX::Draw()
{
    const float scale = CurrentTextScale();
    if (scale <= 0.0f)
    {
        return;
    }
    const Engine::Color color = CurrentColor();
    // The outline fades with the text.
    Engine::Color outline = OutlineColor;
    outline.a = color.a;
    DrawText(kFieldFont, CurrentPoint(), scale, color, outline, OutlineSize);
}
