#pragma once

#include "game/scenes/DialogScene.h"

#include <cstdint>
#include <string>

class ButtonWithNonUniformText;

// The current special offer: its title and picture, the diamonds, the time left, the price before
// the discount struck through, the discount badge and a buy button with the store's price. It goes
// back by itself as soon as no offer is current.
class SpecialOfferScene : public DialogScene
{
public:
    SpecialOfferScene();

    void Update() override;
    void Draw(const float* tint) override;
    // The resource bar's buttons are not offered the click.
    void OnTouchUp(float x, float y) override;

    // The seconds left of the current offer at `now` (seconds since 1970), not below 0; the
    // differences are taken in 32 bits, as the offer's own expiry takes them.
    static int32_t SecondsLeft(int64_t now);
    // The two badge lines: the discount replaces the first "%i" of the first line that has one.
    static void DiscountLines(int32_t discount, std::u16string& first, std::u16string& second);

    ButtonWithNonUniformText* BuyButton = nullptr;

protected:
    void LayOutButtons(bool create) override;
    bool OnButton(GUIElement* clicked) override;
    void ForgetButtons() override;
};

SpecialOfferScene& TheSpecialOfferScene();
