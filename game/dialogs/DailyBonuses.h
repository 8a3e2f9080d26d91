#pragma once

// The daily bonus calendar. Declared for the frame loop; the daily bonus dialog fills it in.
class DailyBonuses
{
public:
    static void CheckDue();
};
