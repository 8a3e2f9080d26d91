#pragma once

#include "game/scenes/ButtonWithText.h"

// A text button whose labels are fitted once to the first rects they were given and then
// stretched in width and height as the rects change (while the button animates).
class ButtonWithNonUniformText : public virtual ButtonWithText
{
public:
    ButtonWithNonUniformText(int controlId, BaseScene* ownerScene,
                             const Engine::Point& normalCentre, const Engine::Point& normalSize,
                             Engine::Texture* normalTexture, const Engine::Point& pressedCentre,
                             const Engine::Point& pressedSize, Engine::Texture* pressedTexture);

    void SetLabelRects(int label, const Engine::Rect& normal, const Engine::Rect& pressed) override;
    void Draw() override;

    // The first rects ever given, per label: normal, pressed.
    Engine::Rect FirstRects[2][2];
};
