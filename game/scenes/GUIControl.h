#pragma once

#include "Engine/Core/Geometry.h"

#include <string>

namespace Engine
{
class DescNode;
class Texture;
} // namespace Engine

// One named rectangle of a scene's layout file, in screen pixels after scaling.
struct GUIControl
{
    // Name, texture and rect from a "<GUIControl>" block; colours back at their defaults.
    void Load(const Engine::DescNode& block, float scale);
    // Colour, outline colour and outline offset from a colour-file block; a key left out takes
    // its default.
    void LoadColors(const Engine::DescNode& block);

    // The texture on a quad of the control's size centred at the point, white at that alpha.
    void Draw(float alpha, const Engine::Point& centre) const;
    // The texture stretched over the rect.
    void DrawInRect(const Engine::Rect& rect, const Engine::Color& color) const;

    std::string Name;
    Engine::Texture* Texture = nullptr;
    Engine::Texture* HighResTexture = nullptr;
    Engine::Rect Rect;
    Engine::Color Color = Engine::ColorWhite;
    Engine::Color OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Percent; above 0 turns the text outline on.
    float OutlineOffset = 0.0f;
};

// Text helpers shared by the scenes and the widgets.
// Makes the font current in the colour; with the outline on, the next font of the list draws it.
void ApplyTextStyle(int font, const Engine::Color& color, bool outline,
                    const Engine::Color& outlineColor, float outlineOffset);
// min(rect height / text height, rect width / text width) at font scale 1; 0 without a font.
float FitTextScale(const std::u16string& text, const Engine::Rect& rect);
// The text at its fitting scale, vertically centred in the rect and horizontally centred or from
// its left edge; nothing when the scale is not above 0.
void DrawTextFittedInRect(const std::u16string& text, const Engine::Rect& rect,
                          bool centred = true);
// The text centred on the rect at the scale that fits the sample into it, so that a counter keeps
// its size as its digits change; nothing when the scale is not above 0.
void DrawTextFittedToSample(const std::u16string& text, const std::u16string& sample,
                            const Engine::Rect& rect);
