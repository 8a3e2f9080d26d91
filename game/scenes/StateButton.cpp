/*
 * Flips its highlighted flag when a touch both starts and ends inside it. OnTouchDown records the
 * start in Pressed, and OnTouchUp checks it before toggling and playing the click.
 */
#include "game/scenes/StateButton.h"

StateButton::StateButton(int controlId, BaseScene* ownerScene, const Engine::Point& normalCentre,
                         const Engine::Point& normalSize, Engine::Texture* normalTexture,
                         const Engine::Point& pressedCentre, const Engine::Point& pressedSize,
                         Engine::Texture* pressedTexture)
    : Button(controlId, ownerScene, normalCentre, normalSize, normalTexture, pressedCentre,
             pressedSize, pressedTexture)
{
}

bool StateButton::OnTouchDown(float x, float y)
{
    Pressed = Contains({x, y});
    // False even for a hit, so the press is not claimed here.
    return false;
}

bool StateButton::OnTouchMove(float x, float y)
{
    // Calls the GUIElement version directly, passing over any handling in Button.
    return GUIElement::OnTouchMove(x, y);
}

bool StateButton::OnTouchUp(float x, float y)
{
    // The pressed flag stays: the next press that reaches the button sets it anew.
    if (!Pressed || !Contains({x, y}))
    {
        return false;
    }
    Highlighted = !Highlighted;
    PlayClickSound();
    return true;
}
