/*
 * Draws labels that stretch with their rects instead of being refitted at each size. SetLabelRects
 * keeps the first usable rects apart from the current ones, and Draw fits the text to the first,
 * then scales each axis by how far the current rect has grown or shrunk.
 */
#include "game/scenes/ButtonWithNonUniformText.h"

#include "Engine/Fonts/FontManager.h"

#include <algorithm>
#include <cmath>

namespace
{

// All four edges at zero mean that no first rect has been stored yet.
bool IsEmpty(const Engine::Rect& r)
{
    return r.x0 == 0.0f && r.y0 == 0.0f && r.x1 == 0.0f && r.y1 == 0.0f;
}

float Width(const Engine::Rect& r)
{
    return std::fabs(r.x1 - r.x0);
}

float Height(const Engine::Rect& r)
{
    return std::fabs(r.y1 - r.y0);
}

} // namespace

ButtonWithNonUniformText::ButtonWithNonUniformText(int controlId, BaseScene* ownerScene,
                                                   const Engine::Point& normalCentre,
                                                   const Engine::Point& normalSize,
                                                   Engine::Texture* normalTexture,
                                                   const Engine::Point& pressedCentre,
                                                   const Engine::Point& pressedSize,
                                                   Engine::Texture* pressedTexture)
    : Button(controlId, ownerScene, normalCentre, normalSize, normalTexture, pressedCentre,
             pressedSize, pressedTexture)
{
}

void ButtonWithNonUniformText::SetLabelRects(int label, const Engine::Rect& normal,
                                             const Engine::Rect& pressed)
{
    if (label < 0 || label > 1)
    {
        return;
    }
    // The base keeps the latest rects. The first normal and pressed rects are stored separately,
    // and an all-zero rect leaves its place open for a later call.
    ButtonWithText::SetLabelRects(label, normal, pressed);
    if (IsEmpty(FirstRects[label][0]))
    {
        FirstRects[label][0] = normal;
    }
    if (IsEmpty(FirstRects[label][1]))
    {
        FirstRects[label][1] = pressed;
    }
}

void ButtonWithNonUniformText::Draw()
{
    // Calls the plain button's Draw, because ButtonWithText::Draw would also draw the labels,
    // fitted in its own way.
    Button::Draw();
    for (int i = 0; i < 2; ++i)
    {
        const Label& label = Labels[i];
        if (label.Text.empty())
        {
            continue;
        }
        ApplyLabelStyle(label);
        const Engine::Rect& first = FirstRects[i][Highlighted ? 1 : 0];
        const Engine::Rect& current = Highlighted ? label.PressedRect : label.NormalRect;
        Engine::Font* font = Engine::FontManager::Current();
        // The first rect's width and height are divisors below, so an empty one skips the label.
        if (font == nullptr || Width(first) <= 0.0f || Height(first) <= 0.0f)
        {
            continue;
        }
        const Engine::TextSize size = font->MeasureText(label.Text, 1.0f);
        if (size.width <= 0.0f || size.height <= 0.0f)
        {
            continue;
        }
        // A first rect of 100 by 20 and a text measuring 200 by 20 give t = min(1, 0.5) = 0.5. If
        // the current rect is 150 by 20, scaleX is 0.75 and scaleY stays 0.5, so the text widens
        // without growing taller.
        const float t = std::min(Height(first) / size.height, Width(first) / size.width);
        const float scaleX = Width(current) * t / Width(first);
        const float scaleY = Height(current) * t / Height(first);
        if (scaleX > 0.0f && scaleY > 0.0f)
        {
            font->DrawText(label.Text,
                           {(current.x0 + current.x1) * 0.5f, (current.y0 + current.y1) * 0.5f},
                           scaleX, scaleY, true, true, false);
        }
    }
}
