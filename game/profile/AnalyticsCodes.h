#pragma once

// Why lives, diamonds or boosters were gained (the reason of the gain events).
enum class GainReason : int
{
    InApp = 0,
    Level = 1,
    Tutorial = 2,
    DailyBonus = 3,
    Achievement = 4,
    Wheel = 5,
    Survey = 6,
    VXCards = 7,
    VXCardsForInstall = 8,
    FBConnect = 9,
    BonusFromServer = 10,
    FromFriend = 11,
    Video = 12,
    Timer = 13,
    Buy = 14,
};

// Where diamonds or boosters were spent (the place of the spend events).
enum class SpendPlace : int
{
    Booster = 0,
    Tutorial = 1,
    RefillLives = 2,
    WheelOfFortune = 3,
    DailyBonus = 4,
    Level = 5,
};

// Item codes of the booster events beyond the booster types 0..12.
namespace AnalyticsItem
{
constexpr int ExtraMovesInGame = 15;
// Also the extra moves won on the wheel of fortune.
constexpr int ExtraMovesAfterLevel = 16;
} // namespace AnalyticsItem

// Rewarded-video placements, the same indices as the ad host's placement names.
namespace AdPlacement
{
constexpr int StartBonus = 0;
constexpr int AddLife = 1;
} // namespace AdPlacement
