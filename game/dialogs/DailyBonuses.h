#pragma once
// The daily bonus calendar: one record per day of the cycle that "gameplay.desc" configures,
// kept in the "<DailyBonuses>" block of "settings.txt". A day becomes available on its local
// calendar day (never by 24-hour spans), is claimed in the daily bonus dialog, and a claim re-times
// the days after it; after the last day a new cycle begins. Nothing expires.

#include "game/dialogs/DailyBonus.h"

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"

#include <cstdint>
#include <string_view>
#include <vector>

class DailyBonuses
{
public:
    // What SecondsToNext answers when no day is scheduled (356 days, as it always was).
    static constexpr int32_t NoneScheduledSeconds = 30758400;
    // A stored "Number" is taken within 0 up to the larger of this and the configured cycle.
    static constexpr int32_t MinStoredDays = 31;

    // Position i is day i + 1 of the cycle.
    static std::vector<DailyBonus>& List();

    // A new cycle from the gameplay settings, day 1 due now (or tomorrow); the main loop checks
    // on its next frame.
    static void Schedule(bool save, bool fromTomorrow);
    // Called while the settings file is read, before the progress and the purses: it changes
    // the list without writing, and the save that follows the start-up read writes it.
    static void Load(const Engine::DescNode& block);
    static void Save(Engine::DescWriter& writer, std::string_view tag);
    // Adds its block to the settings file's (the composition root, at start).
    static void RegisterSettingsBlock();
    // Makes the first scheduled day that has come available, unless an earlier one still is;
    // saves only when it changed something.
    static void CheckDue();
    static bool IsBigRewardAvailable();
    // Grants the available day (and the second reward of a big day), marks it claimed, re-times
    // the days after it from now or starts a new cycle from tomorrow after the last, and saves.
    static void Claim();
    // The claimed day becomes done and the file is saved.
    static void FinishClaim();
    // Seconds from now to the nearest scheduled due time; may be 0 or below.
    static int32_t SecondsToNext();
    // One reward by kind; does not save. Lives may pass their maximum.
    static void Grant(int32_t type, int32_t amount);
    // The days from position `first` on fall due one, two, ... days from now; saves.
    static void Reschedule(unsigned first);

    // The position of the first record in that state, or -1.
    static int FindFirst(int32_t state);
    // Whether day `day` (from 1) is listed in "DailyBonusBigRewardDay".
    static bool IsBigDay(int day);
    // The kind of the big day's second reward: "DailyBonusBigRewardType" at the day's place in
    // "DailyBonusBigRewardDay", 0 when either list lacks it.
    static int32_t BigRewardType(int day);
};
