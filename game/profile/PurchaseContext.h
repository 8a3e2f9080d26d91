#pragma once

#include "game/values/LevelId.h"

#include <cstdint>

// What a purchase event reports: filled by every purchase site just before it starts.
struct PurchaseContext
{
    LevelId Level;
    // 0 shop, 1 special offer.
    int32_t Source = 0;
    // The number of recorded payments + 1.
    int32_t PurchaseNumber = 0;
};

extern PurchaseContext ThePurchaseContext;
