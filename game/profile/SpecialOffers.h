#pragma once

#include "game/profile/Offer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A product record of the store's offer list.
struct StoreProduct
{
    std::string Id;
    std::u16string Title;
    std::u16string Price;
    uint8_t Flag = 0;
};

// The special offers of "offers.desc": at most one is current at a time; when its time is
// over it rests for its cool-down before another may start.
class SpecialOffers
{
public:
    static constexpr int32_t None = -1;

    // Appends one offer per "<Offer>" section of the file.
    static void Load(const std::string& fileName);
    static void ReadState(const Engine::DescNode& block);
    static void WriteState(Engine::DescWriter& writer, std::string_view tag);
    // Adds its block to the settings file's (the composition root, at start).
    static void RegisterSettingsBlock();
    // Once per frame: store data, expiry and the end of the cool-down.
    static void Update();
    static void OnLevelPassed();
    static void OnLevelFailed();
    static void StartSessionOffer();
    static void StartFailOffer();
    // The first offer of that start type (1 session start, 2 failed level) that is available
    // with this last open level and game-session counter; None when there is none.
    static int32_t ChooseOffer(int32_t startType, const LevelId& lastOpen, int32_t gameSession);
    // Copies the store's data into every offer still without it.
    static void UpdateStoreData(const std::vector<StoreProduct>& products);
    static std::string GetCurrentName();
    static std::u16string GetCurrentPriceText();
    static std::u16string GetCurrentOldPriceText();
    static void BuyCurrent(const LevelId& level);
    // Some open offer matches one of the names or product ids.
    static bool AnyActive(const std::vector<std::string>& products);
    // Exact name, first match; None for an empty or unknown name.
    static int32_t IndexOf(std::string_view name);
    static std::vector<Offer>& Instance();
    static Offer* Current();
    // Back to no offers and no state.
    static void Clear();

    static int32_t CurrentOffer;
    static int64_t CurrentOfferStartTime;
    static int32_t CooldownOffer;
    static int64_t CooldownStartTime;
    static bool StoreDataMissing;
    // The store's offer products; no store fills it on this platform.
    static std::vector<StoreProduct> StoreOffers;
};
