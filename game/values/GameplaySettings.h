#pragma once

#include "game/values/BonusKind.h"
#include "game/values/LevelId.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class DescNode;
} // namespace Engine

// The game's tuning values from "gameplay.desc". Every value has a built-in default, so the
// game runs on defaults wherever the file is silent. One set for the whole run; other parts
// read the values directly.
//
// Each entry: value kind, name (also the key in the file), default. Entries are read in this
// order. Kinds: Int, Float, IntList, FloatList, StringList, Level (a LevelId written as two
// ints), Weights (an int list turned into running sums), LevelList (LevelIds written as a flat
// int list of pairs).
#define QS_GAMEPLAY_VALUES(X)                                                                      \
    X(IntList, ScorePerTile, {})                                                                   \
    X(Float, SecondKindScoreMultiplier, 1.0f)                                                      \
    X(Float, ExpertModeScoreMultiplier, 1.0f)                                                      \
    X(FloatList, BonusRefill, {})                                                                  \
    X(IntList, LightningBonus, {})                                                                 \
    X(IntList, BombBonus, {})                                                                      \
    X(IntList, WildcardAtStart, {})                                                                \
    X(IntList, LightningAtStart, {})                                                               \
    X(IntList, BombAtStart, {})                                                                    \
    X(Float, EndLevelBonusTimeStep, 2.0f)                                                          \
    X(Int, EndLevelBonusScoreStep, 1000)                                                           \
    X(Int, BoosterOfferNumber, 1)                                                                  \
    X(IntList, BoosterPrice, {})                                                                   \
    X(IntList, BoosterNumberToBuy, {})                                                             \
    X(IntList, BoosterUnlockLevel, {})                                                             \
    X(IntList, BoosterEarlyUnlockPrice, {})                                                        \
    X(IntList, BoosterRefillLevel, {})                                                             \
    X(IntList, BoosterRefillTime, {})                                                              \
    X(Int, ExtraTimeInGamePrice, 100)                                                              \
    X(Int, ExtraTimeLevelFailedPrice, 100)                                                         \
    X(Int, ExtraTimeValue, 15)                                                                     \
    X(Int, ExtraMovesInGamePrice, 100)                                                             \
    X(Int, ExtraMovesLevelFailedPrice, 100)                                                        \
    X(Int, ExtraMovesValue, 5)                                                                     \
    X(Int, LivesMaxValue, 5)                                                                       \
    X(Int, LivesRefillTime, 3600)                                                                  \
    X(Int, LivesFullRefillPrice, 100)                                                              \
    X(Float, RemotePushCooldown, 4.0f)                                                             \
    X(Float, SendLifeRequestCooldown, 1.0f)                                                        \
    X(Float, AskLifeRequestCooldown, 2.0f)                                                         \
    X(Float, AskLifeWhenFullRequestCooldown, 4.0f)                                                 \
    X(Float, SendBoosterRequestCooldown, 1.0f)                                                     \
    X(Int, PlayerSleepTime, 72)                                                                    \
    X(StringList, BoosterTutorialLevel, {})                                                        \
    X(Weights, ChipIdleAnimationWeights, {})                                                       \
    X(FloatList, InAppPrice, {})                                                                   \
    X(IntList, InAppValue, {})                                                                     \
    X(Int, DiamondsUnlockedLevel, 0)                                                               \
    X(Int, LivesUnlockedLevel, 0)                                                                  \
    X(Int, AlchemyLogUnlockedLevel, 0)                                                             \
    X(Int, EndLevelBonusScore, 0)                                                                  \
    X(Int, EndLevelBonusScoreAdd, 0)                                                               \
    X(Level, RateGameStartLevel, (LevelId{10, LevelKind::Match3}))                                 \
    X(Int, RateGameFrequency, 7)                                                                   \
    X(Level, SurveyGameStartLevel, (LevelId{30, LevelKind::Match3}))                               \
    X(Int, SurveyGameFrequency, 15)                                                                \
    X(Int, SurveyGameReward, 15)                                                                   \
    X(Level, FacebookConnectButtonStartLevel, (LevelId{3, LevelKind::Match3}))                     \
    X(Level, FacebookConnectSceneStartLevel, (LevelId{7, LevelKind::Match3}))                      \
    X(Int, FacebookConnectSceneFrequency, 3)                                                       \
    X(Int, FacebookConnectReward, 10)                                                              \
    X(Level, TutorialStartLevel, (LevelId{1, LevelKind::Match3}))                                  \
    X(Level, TutorialCompleteLevel, (LevelId{6, LevelKind::Match3}))                               \
    X(Level, FirstTimeLevelStartBoosterLevel, (LevelId{8, LevelKind::Match3}))                     \
    X(Int, WheelSpinCost, 5)                                                                       \
    X(Int, WheelSpinCostIncPerSpin, 3)                                                             \
    X(IntList, WheelReward, {})                                                                    \
    X(IntList, DailyBonusSequenceType, {})                                                         \
    X(IntList, DailyBonusSequenceNum, {})                                                          \
    X(IntList, DailyBonusBigRewardDay, {})                                                         \
    X(IntList, DailyBonusBigRewardType, {})                                                        \
    X(IntList, DailyBonusBigRewardNum, {})                                                         \
    X(Int, DailyBonusRestoreCost, 1)                                                               \
    X(Int, DailyBonusRestoreIncPerDay, 1)                                                          \
    X(Level, DailyBonusStartLevel, (LevelId{6, LevelKind::Match3}))                                \
    X(Level, VXCardsStartLevel, (LevelId{6, LevelKind::Match3}))                                   \
    X(FloatList, RFM_R, {})                                                                        \
    X(FloatList, RFM_F, {})                                                                        \
    X(FloatList, RFM_M, {})                                                                        \
    X(FloatList, RF_R, {})                                                                         \
    X(FloatList, RF_F, {})                                                                         \
    X(LevelList, MapAutoOpenNextLevel, {})                                                         \
    X(IntList, TotalPlayingTimeForAnalyticsEvent, {})                                              \
    X(Level, NotificationPermissionRequestAtLevel, (LevelId{-1, LevelKind::Match3}))               \
    X(Int, NotificationPermissionRequestFrequency, 0)

namespace GameplaySettings
{

// The C++ type of each value kind.
namespace Kinds
{
using Int = int32_t;
using Float = float;
using IntList = std::vector<int32_t>;
using FloatList = std::vector<float>;
using StringList = std::vector<std::string>;
using Level = LevelId;
using Weights = std::vector<int32_t>;
using LevelList = std::vector<LevelId>;
} // namespace Kinds

#define QS_DECLARE_GAMEPLAY_VALUE(kind, name, value) extern Kinds::kind name;
QS_GAMEPLAY_VALUES(QS_DECLARE_GAMEPLAY_VALUE)
#undef QS_DECLARE_GAMEPLAY_VALUE

// Run-time selections, not in the file. An index of -1, or one past the end of its list,
// selects nothing.
extern int32_t LightningBonusIndex;
extern int32_t BombBonusIndex;
extern int32_t WildcardAtStartIndex;
extern int32_t LightningAtStartIndex;
extern int32_t BombAtStartIndex;
// The board cells multiply the period of a timed object by it.
extern float ScoreMultiplier;

// Every value of the file back to its default.
void SetDefaults();
// Reads the named desc file (language variant first); a missing file leaves every value.
void Load(const std::string& fileName);
// Reads the top-level keys of a parsed document over the current values.
void Read(const Engine::DescNode& document);
// Frees the lists at exit.
void Release();
// The run-time indices back to 0, 0, -1, -1, -1 and the factor to 1.0.
void ResetRunIndices();

// The share of a bonus that a chain of x cells earns, from the (threshold, value) pairs.
float GetBonusRefill(int32_t x);
// The line bonus kind for the chain's last step (0 up, 1 down, 2 left, 3 right, ...).
BonusKind GetLightningBonus(int32_t direction);
BonusKind GetBombBonus();
// Directions 0..3 give the line bonus, every other code the area bonus.
BonusKind GetBonusForChip(int32_t direction);
// Later ids in the list override earlier ones.
void SelectStartBonuses(const std::vector<int32_t>& boosterIds);
// Appends the purchase options of one booster; positions past either list are skipped.
void GetBoosterOffer(int32_t booster, std::vector<int32_t>& prices, std::vector<int32_t>& counts);
// Merges a chain's bonus counters per kind and gives the count of extra bonuses.
void CombineBonusCounts(std::array<int32_t, kBonusKindCount>& counters, int32_t& extra);
int32_t GetWheelSpinCost(int32_t spinsDone);
int32_t GetDailyBonusBigRewardNum(int32_t day);

} // namespace GameplaySettings
