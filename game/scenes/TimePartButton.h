#pragma once

#include "game/scenes/Button.h"

// A button that shows a progress: the base texture, then the normal texture as a pie sector
// covering the fraction.
class TimePartButton : public virtual Button
{
public:
    TimePartButton(int controlId, BaseScene* ownerScene, const Engine::Point& normalCentre,
                   const Engine::Point& normalSize, Engine::Texture* normalTexture,
                   const Engine::Point& pressedCentre, const Engine::Point& pressedSize,
                   Engine::Texture* pressedTexture);

    void Draw() override;

    float Fraction = 0.0f;
    Engine::Texture* BaseTexture = nullptr;
};
