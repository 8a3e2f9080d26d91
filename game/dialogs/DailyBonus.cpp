/*
 * Turns one calendar record into a saved line of four integers and back, and orders instants by
 * local day. Write and Read share the order type, amount, due time, state, so a change in one
 * needs the same change in the other. The conversion helpers hold each number to its range before
 * it reaches the record.
 */
#include "game/dialogs/DailyBonus.h"

#include "Engine/Platform/Clock.h"
#include "game/profile/SaveLimits.h"

#include <cstdint>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Type, amount, due time and state, as Write gives them.
constexpr size_t kItems = 4;

std::string KeyOf(int index)
{
    return "DailyBonus" + std::to_string(index);
}

// Written from 32 bits.
int32_t ToInt32(const Engine::DescNode& block, const std::string& key, int64_t value)
{
    return static_cast<int32_t>(SaveLimits::Held(block, key, value,
                                                 std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()));
}

// Year since 1900 x 1000 + day of the year, in the local calendar.
int64_t DayKey(int64_t seconds)
{
    // A day of the year is at most 365, below the factor 1000, so years can't overlap: 31 December
    // 2023 gives 123364 and 1 January 2024 gives 124000.
    const std::tm local = Engine::LocalTime(seconds);
    return static_cast<int64_t>(local.tm_year) * 1000 + local.tm_yday;
}
} // namespace

void DailyBonus::Read(const Engine::DescNode& block, int index)
{
    const std::string key = KeyOf(index);
    std::vector<int64_t> items;
    if (!block.GetInt64List(key, items))
    {
        return;
    }
    // A wrong count is reported but doesn't stop the reading; items past the fourth are ignored.
    if (items.size() != kItems)
    {
        block.FellBack("\"" + key + "\" holds " + std::to_string(items.size()) + " items");
    }
    if (!items.empty())
    {
        Type = ToInt32(block, key, items[0]);
    }
    if (items.size() > 1)
    {
        Amount = ToInt32(block, key, items[1]);
    }
    if (items.size() > 2)
    {
        Due = SaveLimits::Held(block, key, items[2], 0, SaveLimits::MaxTime);
    }
    if (items.size() > 3)
    {
        State = ToInt32(block, key, items[3]);
        // The claim was granted and saved; only its animation was cut short.
        if (State == Claimed)
        {
            State = Done;
        }
    }
}

void DailyBonus::Write(Engine::DescWriter& writer, int index) const
{
    writer.WriteInt64List(KeyOf(index), {Type, Amount, Due, State});
}

int DailyBonus::CompareDays(int64_t a, int64_t b)
{
    const int64_t keyA = DayKey(a);
    const int64_t keyB = DayKey(b);
    return keyA < keyB ? -1 : (keyA > keyB ? 1 : 0);
}
