#pragma once

// The booster inventory. Declared for the frame loop; the booster inventory fills it in.
class BoosterHost
{
public:
    static void CheckTimers();
};
