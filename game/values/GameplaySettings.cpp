#include "game/values/GameplaySettings.h"

#include "Engine/Desc/DescNode.h"
#include "game/values/DescFile.h"

#include <string_view>

namespace GameplaySettings
{

#define QS_DEFINE_GAMEPLAY_VALUE(kind, name, value) constinit Kinds::kind name = value;
QS_GAMEPLAY_VALUES(QS_DEFINE_GAMEPLAY_VALUE)
#undef QS_DEFINE_GAMEPLAY_VALUE

constinit int32_t LightningBonusIndex = 0;
constinit int32_t BombBonusIndex = 0;
constinit int32_t WildcardAtStartIndex = -1;
constinit int32_t LightningAtStartIndex = -1;
constinit int32_t BombAtStartIndex = -1;
constinit float ScoreMultiplier = 1.0f;

namespace
{

using Engine::DescNode;

// Scalars keep their value when the key is absent or empty; a present list key replaces its
// list, even with an empty one.
void ReadInt(const DescNode& document, std::string_view key, int32_t& value)
{
    document.GetInt(key, value);
}

void ReadFloat(const DescNode& document, std::string_view key, float& value)
{
    document.GetFloat(key, value);
}

void ReadIntList(const DescNode& document, std::string_view key, std::vector<int32_t>& value)
{
    document.GetIntList(key, value);
}

void ReadFloatList(const DescNode& document, std::string_view key, std::vector<float>& value)
{
    document.GetFloatList(key, value);
}

void ReadStringList(const DescNode& document, std::string_view key, std::vector<std::string>& value)
{
    document.GetStringList(key, value);
}

// Two numbers or more: number and kind; fewer keep the value. A fresh list each time, so one
// key never lends its numbers to another.
void ReadLevel(const DescNode& document, std::string_view key, LevelId& value)
{
    std::vector<int32_t> numbers;
    if (document.GetIntList(key, numbers) && numbers.size() >= 2)
    {
        value = LevelId{numbers[0], numbers[1]};
    }
}

// The idle animation is picked against running sums, so they are summed once at load.
void ReadWeights(const DescNode& document, std::string_view key, std::vector<int32_t>& value)
{
    if (!document.GetIntList(key, value))
    {
        return;
    }
    for (size_t i = 1; i < value.size(); ++i)
    {
        value[i] += value[i - 1];
    }
}

// Pairs of (number, kind) in file order; an odd number left at the end is ignored.
void ReadLevelList(const DescNode& document, std::string_view key, std::vector<LevelId>& value)
{
    std::vector<int32_t> numbers;
    if (!document.GetIntList(key, numbers))
    {
        return;
    }
    value.clear();
    for (size_t i = 0; i + 1 < numbers.size(); i += 2)
    {
        value.push_back(LevelId{numbers[i], numbers[i + 1]});
    }
}

template <typename T> void FreeList(std::vector<T>& list)
{
    std::vector<T>().swap(list);
}
void FreeList(int32_t&)
{
}
void FreeList(float&)
{
}
void FreeList(LevelId&)
{
}

// Element `index` of a list, or none (0) when the index lies outside it.
int32_t ElementAt(const std::vector<int32_t>& list, int64_t index)
{
    return index >= 0 && index < static_cast<int64_t>(list.size())
               ? list[static_cast<size_t>(index)]
               : 0;
}

} // namespace

void SetDefaults()
{
#define QS_RESET_GAMEPLAY_VALUE(kind, name, value) name = value;
    QS_GAMEPLAY_VALUES(QS_RESET_GAMEPLAY_VALUE)
#undef QS_RESET_GAMEPLAY_VALUE
}

void Load(const std::string& fileName)
{
    Read(DescNode(ReadScrambledText(fileName)));
}

void Read(const DescNode& document)
{
#define QS_READ_GAMEPLAY_VALUE(kind, name, value) Read##kind(document, #name, name);
    QS_GAMEPLAY_VALUES(QS_READ_GAMEPLAY_VALUE)
#undef QS_READ_GAMEPLAY_VALUE
}

void Release()
{
#define QS_FREE_GAMEPLAY_VALUE(kind, name, value) FreeList(name);
    QS_GAMEPLAY_VALUES(QS_FREE_GAMEPLAY_VALUE)
#undef QS_FREE_GAMEPLAY_VALUE
}

void ResetRunIndices()
{
    LightningBonusIndex = 0;
    BombBonusIndex = 0;
    WildcardAtStartIndex = -1;
    LightningAtStartIndex = -1;
    BombAtStartIndex = -1;
    ScoreMultiplier = 1.0f;
}

float GetBonusRefill(int32_t x)
{
    const size_t pairs = BonusRefill.size() / 2;
    float result = 0.0f;
    for (size_t i = 0; i < pairs; ++i)
    {
        if (BonusRefill[2 * i] > static_cast<float>(x))
        {
            break;
        }
        result = BonusRefill[2 * i + 1];
    }
    return result;
}

BonusKind GetLightningBonus(int32_t direction)
{
    const BonusKind line = UndirectedLineKind(ElementAt(LightningBonus, LightningBonusIndex));
    if (line == BonusKind::ColumnLine)
    {
        // A line along the chain's last step.
        return direction == 2 || direction == 3 ? BonusKind::RowLine : BonusKind::ColumnLine;
    }
    return line;
}

BonusKind GetBombBonus()
{
    switch (ElementAt(BombBonus, BombBonusIndex))
    {
    case BonusNumber(BonusKind::Plus):
        return BonusKind::Plus;
    case BonusNumber(BonusKind::Block):
        return BonusKind::Block;
    default:
        return BonusKind::None;
    }
}

BonusKind GetBonusForChip(int32_t direction)
{
    return direction >= 0 && direction <= 3 ? GetLightningBonus(direction) : GetBombBonus();
}

void SelectStartBonuses(const std::vector<int32_t>& boosterIds)
{
    for (const int32_t id : boosterIds)
    {
        if (id >= 10 && id <= 12)
        {
            LightningAtStartIndex = id - 10;
        }
        else if (id == 0)
        {
            LightningAtStartIndex = 1;
        }
        else if (id == 2)
        {
            WildcardAtStartIndex = 1;
        }
    }
}

void GetBoosterOffer(int32_t booster, std::vector<int32_t>& prices, std::vector<int32_t>& counts)
{
    if (booster > 12 || booster < 0)
    {
        return;
    }
    for (int32_t i = 0; i < BoosterOfferNumber; ++i)
    {
        const int64_t at = static_cast<int64_t>(booster) * BoosterOfferNumber + i;
        if (at >= static_cast<int64_t>(BoosterPrice.size()) ||
            at >= static_cast<int64_t>(BoosterNumberToBuy.size()))
        {
            return;
        }
        prices.push_back(BoosterPrice[static_cast<size_t>(at)]);
        counts.push_back(BoosterNumberToBuy[static_cast<size_t>(at)]);
    }
}

void CombineBonusCounts(std::array<int32_t, kBonusKindCount>& counters, int32_t& extra)
{
    extra = 0;
    for (const int32_t count : counters)
    {
        extra += count;
    }
    extra = extra > 2 ? extra - 2 : 0;
    int32_t& row = counters[BonusIndex(BonusKind::RowLine)];
    int32_t& column = counters[BonusIndex(BonusKind::ColumnLine)];
    int32_t& both = counters[BonusIndex(BonusKind::BothLines)];
    int32_t& plus = counters[BonusIndex(BonusKind::Plus)];
    int32_t& block = counters[BonusIndex(BonusKind::Block)];
    // Two lines, or any cross, make one cross.
    if (row + column > 1 || both > 0)
    {
        both = 1;
        row = 0;
        column = 0;
    }
    // Two plus bonuses make an area bonus.
    if (plus > 1)
    {
        block = 1;
        plus = 0;
    }
    // A line with a plus makes an area bonus.
    if (row + column + both > 0 && plus > 0)
    {
        block = 1;
        plus = 0;
    }
    // Two area bonuses make an area bonus and a cross.
    if (block > 1)
    {
        block = 1;
        both = 1;
    }
}

int32_t GetWheelSpinCost(int32_t spinsDone)
{
    return spinsDone <= 0 ? 0 : (spinsDone - 1) * WheelSpinCostIncPerSpin + WheelSpinCost;
}

int32_t GetDailyBonusBigRewardNum(int32_t day)
{
    for (size_t i = 0; i < DailyBonusBigRewardDay.size(); ++i)
    {
        if (DailyBonusBigRewardDay[i] == day)
        {
            return i < DailyBonusBigRewardNum.size() ? DailyBonusBigRewardNum[i] : 0;
        }
    }
    return 0;
}

} // namespace GameplaySettings
