#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A recorded payment. Only a store provider would add one; here they come from the file.
struct Payment
{
    int64_t Time = 0;
    float Value = 0.0f;
    // Not in the file; kept with the record for whoever recorded it.
    uint32_t Tag = 0;
};

// Recency, frequency and monetary data saved as "rfm.txt": the program starts of the last 180
// days, the payments and the number of playing days.
class RfmData
{
public:
    static constexpr int64_t KeepSeconds = 15552000;

    // A program start, before the loader reads the file.
    static void AddActivation(int64_t seconds);
    // Appends the file's lists to what is held, then normalises, counts and saves. Times are
    // held to 0 up to SaveLimits::MaxTime, payment values to 0 up to MaxPaymentValue.
    static void Load();
    // Only the first part of Load: the file's lists appended to what is held.
    static void Read();
    // Normalises, prunes and writes "rfm.txt", scrambled.
    static void Save();
    // One more playing day when the last two starts fall on different days of the month.
    static void CountPlayingDay();
    // Sorted; starts under 60 s after the last kept one and repeated payments dropped.
    static void Normalize();
    static void PruneOld();
    static void Clear();

    static size_t PaymentCount();
    static bool HasPaid();

    static int32_t PlayingDay;
    static std::vector<int64_t> Activations;
    static std::vector<Payment> Payments;
};
