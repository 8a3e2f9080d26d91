/*
 * Loads one textured rectangle of a layout from a description block, draws it as a quad, and
 * offers free functions that style and fit text. The text helpers share the font manager's current
 * font, so ApplyTextStyle has to run before a fitted draw for the text to be measured and drawn in
 * the intended font. Both fitted draws get their scale from FitTextScale and treat 0 as nothing to
 * draw.
 */
#include "game/scenes/GUIControl.h"

#include "Engine/Desc/DescNode.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr Engine::Rect kFullUV{0.0f, 0.0f, 1.0f, 1.0f};

// 3 or 4 integers 0..255; anything else keeps the default.
Engine::Color ReadColor(const Engine::DescNode& block, const char* key,
                        const Engine::Color& fallback)
{
    const std::string* value = block.FindValue(key);
    uint32_t packed = 0xFF000000u;
    if (value == nullptr || !Engine::DescNode::ParseColor(*value, packed))
    {
        return fallback;
    }
    // The packed value holds alpha in the top byte, then red, green and blue, while the result
    // lists alpha last. For example 0xFF8000FF becomes red 128/255, about 0.5, green 0, blue 1 and
    // alpha 1.
    const auto channel = [&](int shift)
    { return static_cast<float>((packed >> shift) & 0xFFu) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

} // namespace

// Assigning a fresh control first drops everything a reused object held, colours included, so
// LoadColors must come after Load and not before it.
void GUIControl::Load(const Engine::DescNode& block, float scale)
{
    *this = GUIControl{};
    block.GetString("Name", Name);
    std::string textureName;
    block.GetString("Texture", textureName);
    if (!textureName.empty())
    {
        Texture = Engine::TextureManager::GetTexture(textureName);
        // The high-resolution name is built from the control's name and not from its texture's, so
        // Name has to be read first: a control "logo" asks for "logo_hr.png".
        HighResTexture = Engine::TextureManager::GetTexture(Name + "_hr.png");
    }
    const std::string* rect = block.FindValue("Rect");
    if (rect != nullptr && Engine::DescNode::ParseRect(*rect, Rect))
    {
        // Both corners are scaled, so position and size change together: at 0.5 the rect 100, 40,
        // 300, 80 becomes 50, 20, 150, 40.
        Rect = {Rect.x0 * scale, Rect.y0 * scale, Rect.x1 * scale, Rect.y1 * scale};
    }
}

void GUIControl::LoadColors(const Engine::DescNode& block)
{
    Color = ReadColor(block, "Color", Engine::ColorWhite);
    OutlineColor = ReadColor(block, "OutlineColor", {0.0f, 0.0f, 0.0f, 1.0f});
    OutlineOffset = 0.0f;
    block.GetFloat("OutlineOffsetPctg", OutlineOffset);
}

void GUIControl::Draw(float alpha, const Engine::Point& centre) const
{
    Engine::Graphics::BindTexture(Texture);
    // Only the extent of Rect is used here; its position is ignored in favour of the given centre.
    Engine::Graphics::DrawRect(centre, {Rect.x1 - Rect.x0, Rect.y1 - Rect.y0}, kFullUV,
                               {1.0f, 1.0f, 1.0f, alpha});
}

void GUIControl::DrawInRect(const Engine::Rect& rect, const Engine::Color& color) const
{
    Engine::Graphics::BindTexture(Texture);
    Engine::Graphics::DrawRect({(rect.x0 + rect.x1) * 0.5f, (rect.y0 + rect.y1) * 0.5f},
                               {rect.x1 - rect.x0, rect.y1 - rect.y0}, kFullUV, color);
}

void ApplyTextStyle(int font, const Engine::Color& color, bool outline,
                    const Engine::Color& outlineColor, float outlineOffset)
{
    Engine::FontManager::SetColor(font, color);
    Engine::Font* current = Engine::FontManager::Current();
    if (current == nullptr || !outline)
    {
        return;
    }
    // The outline font is the following entry of the font list. For the last font there is none,
    // for example font 3 of 4, and the outline font becomes null.
    const size_t next = static_cast<size_t>(Engine::FontManager::CurrentFont) + 1;
    current->OutlineEnabled = true;
    current->OutlineColor = outlineColor;
    current->ShadowPercent = outlineOffset;
    current->OutlineFont =
        next < Engine::FontManager::Fonts.size() ? Engine::FontManager::Fonts[next].get() : nullptr;
}

float FitTextScale(const std::u16string& text, const Engine::Rect& rect)
{
    const Engine::Font* font = Engine::FontManager::Current();
    if (font == nullptr)
    {
        return 0.0f;
    }
    const Engine::TextSize size = font->MeasureText(text, 1.0f);
    // Text without extent, such as an empty string, would lead to a division by zero below.
    if (size.width <= 0.0f || size.height <= 0.0f)
    {
        return 0.0f;
    }
    // The smaller ratio keeps both dimensions inside: text of 200 by 50 in a rect of 100 by 40
    // gives min(0.8, 0.5) = 0.5. The absolute values make the order of the corners irrelevant.
    return std::min(std::fabs(rect.y0 - rect.y1) / size.height,
                    std::fabs(rect.x0 - rect.x1) / size.width);
}

void DrawTextFittedInRect(const std::u16string& text, const Engine::Rect& rect, bool centred)
{
    const float scale = FitTextScale(text, rect);
    Engine::Font* font = Engine::FontManager::Current();
    if (scale <= 0.0f || font == nullptr)
    {
        return;
    }
    const float x = centred ? (rect.x0 + rect.x1) * 0.5f : rect.x0;
    font->DrawText(text, {x, (rect.y0 + rect.y1) * 0.5f}, scale, scale, centred, true, false);
}

void DrawTextFittedToSample(const std::u16string& text, const std::u16string& sample,
                            const Engine::Rect& rect)
{
    // The scale depends on the sample alone, so a text wider than the sample can reach beyond the
    // rect.
    const float scale = FitTextScale(sample, rect);
    Engine::Font* font = Engine::FontManager::Current();
    if (scale <= 0.0f || font == nullptr)
    {
        return;
    }
    font->DrawText(text, {(rect.x0 + rect.x1) * 0.5f, (rect.y0 + rect.y1) * 0.5f}, scale, scale,
                   true, true, false);
}
