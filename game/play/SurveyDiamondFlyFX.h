#pragma once

#include "Engine/Effects/FX.h"

#include <cstdint>

// A reward granted on the map or in the rate dialog flying to the diamonds counter; its amount
// reaches the purse when it lands.
class SurveyDiamondFlyFX : public Engine::FX
{
public:
    explicit SurveyDiamondFlyFX(int32_t amount) : Amount(amount) {}
    void OnFinish() override;

    int32_t Amount = 0;
};
