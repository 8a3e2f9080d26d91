#pragma once

#include "Engine/Effects/FX.h"

#include <cstdint>

// One of the ten diamond flights of a tutorial grant; its amount reaches the purse when it lands.
class ShopDiamondFlyFX : public Engine::FX
{
public:
    explicit ShopDiamondFlyFX(int32_t amount) : Amount(amount) {}
    void OnFinish() override;

    int32_t Amount = 0;
};
