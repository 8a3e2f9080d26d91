#pragma once

#include "game/profile/BoosterSlot.h"

#include <array>
#include <string_view>

// The booster inventory: the 13 boosters, their unlocks and their free refills over time.
// Every operation taking an id does nothing (and answers 0 or false) for an id above 12.
class BoosterHost
{
public:
    static constexpr int BoosterCount = 13;

    // The records, id = index.
    static std::array<BoosterSlot, BoosterCount>& Slots();
    // None for an id outside 0..12.
    static BoosterSlot* Find(int id);

    // Does not save.
    static void Add(int id, int amount);
    // The caller saves.
    static void Use(int id);
    static bool IsUnlocked(int id);
    static int32_t GetTimeLeft(int id);
    static float GetTimeLeftFraction(int id);
    // Once per frame: grants finished refills and saves once when any was granted.
    static void CheckTimers();
    // Starts refills for empty boosters whose refill level is passed, stops the others.
    static void UpdateTimers();
    // One free in-level action among the unlocked ones; false when none is unlocked.
    static bool GiveRandom();

    static void Save(Engine::DescWriter& writer, std::string_view tag);
    static void Read(const Engine::DescNode& block);
    // Adds its block to the settings file's (the composition root, at start).
    static void RegisterSettingsBlock();
};
