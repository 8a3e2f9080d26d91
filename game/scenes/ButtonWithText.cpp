/*
 * Adds up to two text labels on top of a plain button. SetLabelRects stores where each label goes
 * in either state, and Draw paints the button first, then styles and fits each label that has
 * text, using the rect of the current state.
 */
#include "game/scenes/ButtonWithText.h"

#include "game/scenes/BaseScene.h"
#include "game/scenes/GUIControl.h"

ButtonWithText::ButtonWithText(int controlId, BaseScene* ownerScene,
                               const Engine::Point& normalCentre, const Engine::Point& normalSize,
                               Engine::Texture* normalTexture, const Engine::Point& pressedCentre,
                               const Engine::Point& pressedSize, Engine::Texture* pressedTexture)
    : Button(controlId, ownerScene, normalCentre, normalSize, normalTexture, pressedCentre,
             pressedSize, pressedTexture)
{
}

void ButtonWithText::SetLabelRects(int label, const Engine::Rect& normal,
                                   const Engine::Rect& pressed)
{
    // Any index other than 0 or 1 is ignored, as Labels holds two entries.
    if (label < 0 || label > 1)
    {
        return;
    }
    Labels[label].NormalRect = normal;
    Labels[label].PressedRect = pressed;
}

void ButtonWithText::ApplyLabelStyle(const Label& label) const
{
    const std::string& name = Highlighted ? label.PressedStyle : label.NormalStyle;
    const GUIControl* style =
        OwnerScene != nullptr && !name.empty() ? OwnerScene->FindControl(name) : nullptr;
    // Without an owner scene, a style name or a matching control, the label's own font and colour
    // apply. A found control replaces both: font 0 is used with the control's colour and outline.
    if (style == nullptr)
    {
        ApplyTextStyle(label.Font, label.Color, false, {}, 0.0f);
        return;
    }
    ApplyTextStyle(0, style->Color, true, style->OutlineColor, style->OutlineOffset);
}

void ButtonWithText::Draw()
{
    Button::Draw();
    for (const Label& label : Labels)
    {
        if (label.Text.empty())
        {
            continue;
        }
        ApplyLabelStyle(label);
        const Engine::Rect& r = Highlighted ? label.PressedRect : label.NormalRect;
        DrawTextFittedInRect(label.Text, r);
    }
}
