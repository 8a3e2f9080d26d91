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

// Diamonds flying to the counter opened for them, started and not yet landed: board diamonds,
// and the flights of a tutorial's grant in a scene that shows no counter of its own.
extern int32_t FlyingDiamondCount;

// One of those diamonds has landed; the last lets the counter close after its current loop.
void LandOnOpenedCounter();

// Adds the diamonds to the purse and to the lifetime count of diamonds earned.
void EarnDiamonds(int32_t amount);
