#pragma once

// Special offers and their expiry. Declared for the frame loop; the offers module fills it in.
class SpecialOffers
{
public:
    static void Update();
    static void OnLevelPassed();
    static void OnLevelFailed();
};
