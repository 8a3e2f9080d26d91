#pragma once

#include "game/scenes/Button.h"

// A toggle: the highlighted flag is its on state. Its press never accepts, so the press also
// reaches the elements below it.
class StateButton : public virtual Button
{
public:
    StateButton(int controlId, BaseScene* ownerScene, const Engine::Point& normalCentre,
                const Engine::Point& normalSize, Engine::Texture* normalTexture,
                const Engine::Point& pressedCentre, const Engine::Point& pressedSize,
                Engine::Texture* pressedTexture);

    bool IsOn() const { return Highlighted; }
    void SetOn(bool on) { Highlighted = on; }

    bool OnTouchDown(float x, float y) override;
    bool OnTouchMove(float x, float y) override;
    bool OnTouchUp(float x, float y) override;
};
