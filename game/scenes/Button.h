#pragma once

#include "Engine/Core/Geometry.h"
#include "game/scenes/GUIElement.h"

namespace Engine
{
class Texture;
}

// A push button with a normal and a highlighted look. A click needs the press inside the button
// and the release inside its normal rect.
class Button : public GUIElement
{
public:
    Button(int controlId, BaseScene* ownerScene, const Engine::Point& normalCentre,
           const Engine::Point& normalSize, Engine::Texture* normalTexture,
           const Engine::Point& pressedCentre, const Engine::Point& pressedSize,
           Engine::Texture* pressedTexture);

    // The current state's rect: the pressed geometry while highlighted.
    Engine::Rect GetRect() const;
    Engine::Rect GetNormalRect() const;
    // Borders count as inside.
    bool Contains(const Engine::Point& point) const;

    void Draw() override;
    bool OnTouchDown(float x, float y) override;
    bool OnTouchMove(float x, float y) override;
    bool OnTouchUp(float x, float y) override;

    Engine::Point NormalCentre;
    Engine::Point PressedCentre;
    // Width and height.
    Engine::Point NormalSize;
    Engine::Point PressedSize;
    Engine::Texture* NormalTexture;
    Engine::Texture* PressedTexture;
    Engine::Color Color = Engine::ColorWhite;
    bool Pressed = false;
    bool Highlighted = false;
    Engine::Texture* BackgroundTexture = nullptr;
    Engine::Rect BackgroundRect;
};

// The rect of a centre and a size.
Engine::Rect RectAround(const Engine::Point& centre, const Engine::Point& size);
// Borders count as inside.
bool RectContains(const Engine::Rect& rect, const Engine::Point& point);
// The click sound of every button.
void PlayClickSound();
