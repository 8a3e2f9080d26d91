#pragma once

#include <cstddef>
#include <cstdint>

// Recency, frequency and monetary data saved as "rfm.txt". Declared for start, exit and
// purchases; the profile fills it in.
class RfmData
{
public:
    static void AddActivation(int64_t seconds);
    static void CountPlayingDay();
    static void Save();
    // The number of recorded payments.
    static size_t PaymentCount();
    // Whether the player has made a payment before.
    static bool HasPaid();
};
