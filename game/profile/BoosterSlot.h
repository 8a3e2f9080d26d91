#pragma once

#include "game/profile/GameTimer.h"

#include <cstdint>

// One booster of the inventory: how many the player owns, whether it was ever received or
// unlocked early by purchase, and the timer of its free refill.
class BoosterSlot
{
public:
    // Reads the line "Booster" + index; a missing key or an empty list leaves the record. The
    // count is held to 0 up to SaveLimits::MaxCount.
    void Read(const Engine::DescNode& block, int index);
    // "Booster" + id = { count, received, bought unlock, low 32 bits of the refill start }.
    void Write(Engine::DescWriter& writer) const;
    // Samples the clock; true when a running refill of this period (minutes) has completed, in
    // which case one booster is added, however many periods have passed.
    bool CheckExpiry(int32_t periodMinutes);
    // Starts the timer when it is stopped and schedules the "_ready" notification.
    void StartRefill(int32_t periodMinutes);
    // Stops the timer and cancels the "_ready" notification.
    void StopRefill();
    int32_t TimeLeft(int32_t periodMinutes) const;
    float TimeLeftFraction(int32_t periodMinutes) const;
    // Only the in-level actions 3..7 have a "_ready" notification: id + 4.
    bool HasNotification() const { return Id >= 3 && Id <= 7; }

    int32_t Id = 0;
    int32_t Count = 0;
    bool Received = false;
    bool BoughtUnlock = false;
    GameTimer RefillTimer;
};
