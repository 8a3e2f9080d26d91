#pragma once

#include <cstdint>

// Recency, frequency and monetary data saved as "rfm.txt". Declared for start and exit; the
// profile fills it in.
class RfmData
{
public:
    static void AddActivation(int64_t seconds);
    static void CountPlayingDay();
    static void Save();
    // Whether the player has made a payment before.
    static bool HasPaid();
};
