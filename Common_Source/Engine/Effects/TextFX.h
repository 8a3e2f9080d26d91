#pragma once

#include "Engine/Effects/BezierSplineFX.h"

#include <string>

namespace Engine
{
// A text moving along a path, scaling over its life and fading to its end colour over the last
// 30 % of it.
class TextFX : public BezierSplineFX
{
public:
    void Draw() override;

    float CurrentTextScale() const;
    Color CurrentColor() const;

    std::u16string Text;
    // An index into the font list.
    int FontIndex = 3;
    Color StartColor = ColorWhite;
    Color EndColor = ColorWhite;
    float StartTextScale = 1.0f;
    float EndTextScale = 1.0f;

protected:
    // Selects the font with the colour and the outline (off for size 0) and draws the text
    // centred, deferred when the effect is; nothing without a font of that index.
    void DrawText(int font, Point point, float scale, const Color& color, const Color& outline,
                  float outlineSize) const;
};
} // namespace Engine
