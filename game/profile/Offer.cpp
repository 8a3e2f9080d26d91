/*
 * Covers one special offer from its description to the price shown. Read takes the fixed values,
 * while ReadState and WriteState carry the counters that change in play; the availability test
 * joins both with the last open level and the other offers. OldPriceText works the price before
 * the discount out of the store's text and leaves the rest of that text, such as a currency sign,
 * in place.
 */
#include "game/profile/Offer.h"

#include "Engine/Core/NumberText.h"
#include "game/map/LevelPacks.h"
#include "game/profile/SaveLimits.h"
#include "game/profile/SpecialOffers.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int64_t kHour = 3600;
// Prices beyond this many cents are not prices.
constexpr double kMaxCents = 1e15;
// The saved state's keys after the name.
constexpr const char* kCountKey = "CurrentCount";
constexpr const char* kStateKey = "State";
constexpr const char* kFailsKey = "CurrentFailsNum";

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Cents must not be negative. 1005 with a comma gives "10,05"; the two fraction digits are
// appended one by one so that a leading zero is kept.
std::u16string CentsText(int64_t cents, char16_t separator)
{
    const int64_t fraction = cents % 100;
    std::u16string text = Engine::StringToWide(std::to_string(cents / 100));
    text.push_back(separator);
    text.push_back(static_cast<char16_t>(u'0' + fraction / 10));
    text.push_back(static_cast<char16_t>(u'0' + fraction % 10));
    return text;
}
} // namespace

void Offer::Read(const Engine::DescNode& section)
{
    section.GetString(NameKey, Name);
    section.GetInt("StartType", StartType);
    section.GetInt("TotalCount", TotalCount);
    section.GetStringList("InactiveOffers", InactiveOffers);
    std::vector<int32_t> level;
    if (section.GetIntList("Level", level) && !level.empty())
    {
        // A list with just a number means a Match3 level; a second entry gives the kind.
        Level = LevelId{level[0], level.size() > 1 ? level[1] : int32_t{LevelKind::Match3}};
    }
    // Hours; no length outlasts the range of saved times.
    if (section.GetInt64("OfferTime", OfferTime))
    {
        // Clamped while still in hours, so the product can neither overflow nor pass MaxTime. 2
        // hours become 7200 seconds.
        OfferTime = std::clamp<int64_t>(OfferTime, 0, SaveLimits::MaxTime / kHour) * kHour;
    }
    if (section.GetInt64("CooldownTime", CooldownTime))
    {
        CooldownTime = std::clamp<int64_t>(CooldownTime, 0, SaveLimits::MaxTime / kHour) * kHour;
    }
    section.GetInt("Discount", Discount);
    section.GetInt("Diamonds", Diamonds);
    section.GetStringList("ProductIds", ProductIds);
    section.GetFloat("DebugPrice", DebugPrice);
    section.GetInt("TotalFailsNum", TotalFailsNum);
}

void Offer::ReadState(const Engine::DescNode& block)
{
    block.GetInt(kCountKey, CurrentCount);
    block.GetInt(kStateKey, State);
    // Only a fails count that was really read is held to its range; otherwise the field keeps its
    // value.
    if (block.GetInt(kFailsKey, CurrentFailsNum))
    {
        CurrentFailsNum =
            SaveLimits::Held(block, kFailsKey, CurrentFailsNum, 0, SaveLimits::MaxCount);
    }
}

void Offer::WriteState(Engine::DescWriter& writer) const
{
    // ReadState does not read the name back; it is there to tell whose state the block holds.
    writer.WriteString(NameKey, Name);
    writer.WriteInt(kCountKey, CurrentCount);
    writer.WriteInt(kStateKey, State);
    writer.WriteInt(kFailsKey, CurrentFailsNum);
}

bool Offer::IsAvailable() const
{
    LevelId lastOpen;
    LevelPacks::LastOpenLevel(lastOpen);
    return IsAvailableAt(lastOpen);
}

// Every condition must hold: the offer is open, no offer listed in InactiveOffers is active, the
// last open level lies strictly beyond Level, and enough fails have been counted. With Level at
// 20, having 20 as the last open level is not enough, while 21 of the same kind is.
bool Offer::IsAvailableAt(const LevelId& lastOpen) const
{
    if (State != 0)
    {
        return false;
    }
    if (!InactiveOffers.empty() && SpecialOffers::AnyActive(InactiveOffers))
    {
        return false;
    }
    // With no open level at all no offer is available.
    if (lastOpen.number == -1 || lastOpen <= Level)
    {
        return false;
    }
    return CurrentFailsNum >= TotalFailsNum;
}

bool Offer::MatchesProduct(std::string_view product) const
{
    if (ProductIds.empty())
    {
        return false;
    }
    if (product == Name)
    {
        return true;
    }
    for (const std::string& id : ProductIds)
    {
        if (product == id)
        {
            return true;
        }
    }
    return false;
}

std::u16string Offer::GetOldPriceText() const
{
    if (StoreProductId.empty())
    {
        return std::u16string();
    }
    return OldPriceText(StorePrice, Discount);
}

std::u16string OldPriceText(const std::u16string& price, int32_t discount)
{
    const size_t first = price.find_first_of(u"0123456789");
    // A discount of 100 would divide by zero further down, and a larger one would give a negative
    // price.
    if (first == std::u16string::npos || discount >= 100)
    {
        return std::u16string();
    }
    const size_t last = price.find_last_of(u"0123456789");
    // Any comma makes the comma the decimal mark. "4,99" is therefore parsed as 4.99, and the old
    // price gets its comma back.
    const char16_t separator = price.find(u',') != std::u16string::npos ? u',' : u'.';

    // 1. The number: digits and separators in order, read with the text's decimal mark.
    std::string number;
    for (char16_t c : price)
    {
        if (IsDigit(c) || c == u',' || c == u'.')
        {
            number.push_back(c == separator ? '.' : static_cast<char>(c));
        }
    }
    // 2. Both steps round to the nearest cent, so that 4.99 at 50 % gives 9.99.
    const double value = Engine::ParseDouble(number) * 100.0;
    // Written as a negated comparison so that a NaN is refused as well; llround has no defined
    // result for NaN or for values beyond its range.
    if (!(value < kMaxCents))
    {
        return std::u16string();
    }
    const int64_t cents = std::llround(value);
    // The price paid is (100 - discount) percent of the old one, so 399 cents at 30 % give 39900 /
    // 70 = 570.
    int64_t old = std::llround(static_cast<double>(cents) * 100.0 / (100.0 - discount));
    // 3. A price ending in 9 keeps the 9 in its old price.
    if (cents % 10 == 9)
    {
        // Only the last digit changes: 570 becomes 579, since the 399 it came from ends in 9.
        old = old / 10 * 10 + 9;
    }
    // 4. and 5. The number in the text gives way to the old price.
    std::u16string result = price;
    // Both positions were found in price and still fit, because result is an unchanged copy. Text
    // before the first and after the last digit survives.
    result.replace(first, last + 1 - first, CentsText(old, separator));
    return result;
}
