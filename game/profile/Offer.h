#pragma once

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"
#include "game/values/LevelId.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One time-limited store bundle of "offers.desc", with its saved counters and the store data
// matched to it.
class Offer
{
public:
    // Names the offer in its section and in its saved state.
    static constexpr const char* NameKey = "Name";

    // The keys of one "<Offer>" section; the two times come in hours.
    void Read(const Engine::DescNode& section);
    void ReadState(const Engine::DescNode& block);
    void WriteState(Engine::DescWriter& writer) const;

    // Against the last open level of the level packs.
    bool IsAvailable() const;
    bool IsAvailableAt(const LevelId& lastOpen) const;
    // The product id is one of ours or our name; an offer without product ids never matches.
    bool MatchesProduct(std::string_view product) const;
    // The store price before the discount; empty without store data.
    std::u16string GetOldPriceText() const;

    std::string Name;
    int32_t StartType = 1;
    int32_t TotalCount = 99;
    std::vector<std::string> InactiveOffers;
    LevelId Level;
    // Seconds.
    int64_t OfferTime = 0;
    int64_t CooldownTime = 0;
    int32_t Discount = 0;
    int32_t Diamonds = 0;
    std::vector<std::string> ProductIds;
    float DebugPrice = 0.0f;
    int32_t TotalFailsNum = 0;
    int32_t CurrentCount = 0;
    // 0 open; any other value makes the offer unavailable and inactive.
    int32_t State = 0;
    std::string StoreProductId;
    std::u16string StoreTitle;
    std::u16string StorePrice;
    uint8_t StoreFlag = 0;
    int32_t CurrentFailsNum = 0;
};

// The old price of a store price text at a discount in percent: the number in the text is
// replaced by the undiscounted price, with the text's decimal separator. Empty when the text
// holds no digits or the discount leaves no price (100 % or more).
std::u16string OldPriceText(const std::u16string& price, int32_t discount);
