#pragma once
// One day of the daily bonus calendar: its reward, the instant whose local calendar day it falls
// due on, and how far the player has got with it; and the reward kinds.

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"

#include <cstdint>

// The reward kinds, as "gameplay.desc" and the save hold them. 0, 3 and anything outside 0..8
// grant nothing; 4..8 are the in-game actions, booster id = kind - 1.
enum DailyBonusType : int32_t
{
    DailyBonusNothing = 0,
    DailyBonusLives = 1,
    DailyBonusDiamonds = 2,
    DailyBonusNothingToo = 3,
    DailyBonusFirstAction = 4,
    DailyBonusLastAction = 8,
    // Kinds 0..8 have a picture.
    DailyBonusTypeCount = 9,
};

class DailyBonus
{
public:
    // Stored as these numbers; a stored Claimed reads back as Done.
    enum StateId : int32_t
    {
        Scheduled = 0,
        Available = 1,
        Claimed = 2,
        Done = 3,
    };

    // The line "DailyBonus" + index. A missing line or an empty list leaves the record; a line
    // with fewer than four numbers leaves the rest. The due time is held to the saved-time range,
    // the others to 32 bits.
    void Read(const Engine::DescNode& block, int index);
    // "DailyBonus" + index = { type, amount, due, state }.
    void Write(Engine::DescWriter& writer, int index) const;
    // Orders two instants by their local calendar day: -1, 0 or 1.
    static int CompareDays(int64_t a, int64_t b);

    int32_t Type = DailyBonusNothing;
    int32_t Amount = 0;
    // Seconds since 1970 (UTC).
    int64_t Due = 0;
    int32_t State = Scheduled;
};
