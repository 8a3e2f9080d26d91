#pragma once

#include "game/scenes/Button.h"

#include <string>

// A button with two text labels, each fitted into its rect of the current state.
class ButtonWithText : public virtual Button
{
public:
    struct Label
    {
        std::u16string Text;
        Engine::Rect NormalRect;
        Engine::Rect PressedRect;
        int Font = 0;
        Engine::Color Color = Engine::ColorWhite;
        // Names of the owner scene's layout controls whose colour, outline colour and outline
        // offset style the text, looked up at each draw: a later colour-file load restyles the
        // label, and a reload of the layout leaves nothing dangling. Empty: no style.
        std::string NormalStyle;
        std::string PressedStyle;
    };

    ButtonWithText(int controlId, BaseScene* ownerScene, const Engine::Point& normalCentre,
                   const Engine::Point& normalSize, Engine::Texture* normalTexture,
                   const Engine::Point& pressedCentre, const Engine::Point& pressedSize,
                   Engine::Texture* pressedTexture);

    virtual void SetLabelRects(int label, const Engine::Rect& normal, const Engine::Rect& pressed);
    void Draw() override;

    // Makes the label's font current with the style of the current state.
    void ApplyLabelStyle(const Label& label) const;

    Label Labels[2];

protected:
    // For the virtual bases: the Button part is built by the most derived class.
    ButtonWithText() : Button(0, nullptr, {}, {}, nullptr, {}, {}, nullptr) {}
};
