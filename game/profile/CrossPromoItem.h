#pragma once

#include "Engine/Desc/DescNode.h"

#include <cstdint>
#include <string>

// One promoted application of "crosspromo.desc".
class CrossPromoItem
{
public:
    // Missing keys leave the field empty or 0.
    void Read(const Engine::DescNode& block);

    int32_t AppId = 0;
    std::string Icon;
    std::string IconHL;
    // Web address without its scheme.
    std::string URL;
    // Weight in the random pick.
    int32_t Chance = 0;
};
