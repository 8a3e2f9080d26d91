#pragma once

#include "Engine/Effects/FX.h"

#include <cstdint>

// A diamond destroyed on the board flying to the diamonds counter; one diamond reaches the purse
// when it lands. The last of a burst to land lets the counter close.
class DiamondFlyFX : public Engine::FX
{
public:
    void Start() override;
    void OnFinish() override;
};

// Board diamonds started and not yet landed.
extern int32_t FlyingDiamondCount;

// Adds the diamonds to the purse and to the lifetime count of diamonds earned.
void EarnDiamonds(int32_t amount);
