/*
 * Runs the cycle of timed special offers: one offer starts, expires, rests, and then another may
 * start. The cycle's state is two indices into the vector behind Instance(), one for the current
 * offer and one for the resting offer, each with a start time. StartSessionOffer and OnLevelFailed
 * pick an offer through ChooseOffer, and Update moves it from current to resting and then to none.
 * Load must come before ReadState, because saved offers are looked up by name in the loaded list.
 * Starting, expiring and ending a rest each save the settings.
 */
#include "game/profile/SpecialOffers.h"

#include "Engine/Core/Saturating.h"
#include "Engine/Platform/Clock.h"
#include "game/map/LevelPacks.h"
#include "game/profile/Analytics.h"
#include "game/profile/RfmData.h"
#include "game/profile/SaveLimits.h"
#include "game/profile/Settings.h"
#include "game/profile/Statistics.h"
#include "game/values/DescFile.h"

int32_t SpecialOffers::CurrentOffer = SpecialOffers::None;
int64_t SpecialOffers::CurrentOfferStartTime = 0;
int32_t SpecialOffers::CooldownOffer = SpecialOffers::None;
int64_t SpecialOffers::CooldownStartTime = 0;
// Starts true so that UpdateStoreData does its search; it turns false once no offer lacks a
// product id, and Clear sets it again.
bool SpecialOffers::StoreDataMissing = true;
std::vector<StoreProduct> SpecialOffers::StoreOffers;

namespace
{
constexpr int32_t kStartAtSession = 1;
constexpr int32_t kStartAfterFail = 2;
constexpr int32_t kSourceSpecialOffer = 1;
// Offered from the third game session on.
constexpr const char* kLateSessionOffer = "offersp";
// A section of "offers.desc", and an offer's state in the saved block.
constexpr const char* kOfferTag = "<Offer>";

// The saved block's two offers, each by its name and with its start time, in the order they are
// written.
struct NamedOffer
{
    const char* nameKey;
    const char* startKey;
    int32_t* offer;
    int64_t* start;
};
// ReadState and WriteState both go through these pointers to the static members, so the keys read
// and the keys written cannot drift apart.
const NamedOffer kNamedOffers[] = {
    {"CurrentOffer", "CurrentOfferStartTime", &SpecialOffers::CurrentOffer,
     &SpecialOffers::CurrentOfferStartTime},
    {"CooldownOffer", "CooldownStartTime", &SpecialOffers::CooldownOffer,
     &SpecialOffers::CooldownStartTime},
};

// Offers are saved by name because an index holds only for the list now loaded. None becomes the
// empty string, which IndexOf turns back into None.
std::string NameAt(int32_t index)
{
    return index == SpecialOffers::None
               ? std::string()
               : SpecialOffers::Instance()[static_cast<size_t>(index)].Name;
}

// The saved differences are taken in 32 bits (valid until 2038).
bool IsOver(int64_t start, int64_t length, int64_t now)
{
    return static_cast<int32_t>(start + length - now) <= 0;
}

void StartFirstAvailable(int32_t startType)
{
    // A resting offer blocks a start just as a current one does, so the two indices are not both
    // set by a start.
    if (SpecialOffers::CurrentOffer != SpecialOffers::None ||
        SpecialOffers::CooldownOffer != SpecialOffers::None)
    {
        return;
    }
    LevelId lastOpen;
    LevelPacks::LastOpenLevel(lastOpen);
    const int32_t chosen =
        SpecialOffers::ChooseOffer(startType, lastOpen, TheStatistics().CurrentGameSession);
    if (chosen == SpecialOffers::None)
    {
        return;
    }
    SpecialOffers::CurrentOffer = chosen;
    SpecialOffers::CurrentOfferStartTime = Engine::NowSeconds();
    Settings::Save();
}

// The index must be copied to the cool-down before it is reset. The rest counts from now, not from
// the moment the time ran out: an offer due to end at 4600 but first checked at 10000 rests from
// 10000.
void ExpireCurrent(int64_t now)
{
    SpecialOffers::CooldownOffer = SpecialOffers::CurrentOffer;
    SpecialOffers::CooldownStartTime = now;
    SpecialOffers::CurrentOffer = SpecialOffers::None;
    SpecialOffers::CurrentOfferStartTime = 0;
    Settings::Save();
}

void EndCooldown()
{
    SpecialOffers::CooldownOffer = SpecialOffers::None;
    SpecialOffers::CooldownStartTime = 0;
    Settings::Save();
}
} // namespace

// Pointers into this list, such as the one Current returns, must not be kept across Load or Clear,
// since growing or clearing the vector invalidates them.
std::vector<Offer>& SpecialOffers::Instance()
{
    static std::vector<Offer> offers;
    return offers;
}

Offer* SpecialOffers::Current()
{
    return CurrentOffer == None ? nullptr : &Instance()[static_cast<size_t>(CurrentOffer)];
}

void SpecialOffers::Clear()
{
    Instance().clear();
    CurrentOffer = None;
    CurrentOfferStartTime = 0;
    CooldownOffer = None;
    CooldownStartTime = 0;
    StoreDataMissing = true;
    StoreOffers.clear();
}

// Sections are added to what the list already holds, so loading again without Clear would list the
// offers twice.
void SpecialOffers::Load(const std::string& fileName)
{
    Engine::DescNode document(ReadScrambledText(fileName));
    ForEachBlock(document, kOfferTag,
                 [](const Engine::DescNode& section)
                 {
                     Offer offer;
                     offer.Read(section);
                     Instance().push_back(offer);
                 });
}

int32_t SpecialOffers::IndexOf(std::string_view name)
{
    // An empty name is how None is saved, so it must not match an offer that happens to have no
    // name.
    if (name.empty())
    {
        return None;
    }
    const std::vector<Offer>& offers = Instance();
    for (size_t i = 0; i < offers.size(); ++i)
    {
        if (offers[i].Name == name)
        {
            return static_cast<int32_t>(i);
        }
    }
    return None;
}

void SpecialOffers::ReadState(const Engine::DescNode& block)
{
    // A name the list no longer holds is none, and an offer's block naming it is skipped.
    for (const NamedOffer& named : kNamedOffers)
    {
        // The name goes into a local first, so the index changes only when GetString reports
        // success.
        std::string name;
        if (block.GetString(named.nameKey, name))
        {
            *named.offer = IndexOf(name);
        }
        if (block.GetInt64(named.startKey, *named.start))
        {
            *named.start =
                SaveLimits::Held(block, named.startKey, *named.start, 0, SaveLimits::MaxTime);
        }
    }

    ForEachBlock(block, kOfferTag,
                 [](const Engine::DescNode& child)
                 {
                     std::string offerName;
                     child.GetString(Offer::NameKey, offerName);
                     const int32_t index = IndexOf(offerName);
                     if (index != None)
                     {
                         Instance()[static_cast<size_t>(index)].ReadState(child);
                     }
                     else
                     {
                         child.Skip();
                     }
                 });
}

void SpecialOffers::WriteState(Engine::DescWriter& writer, std::string_view tag)
{
    Engine::DescWriter child;
    writer.BeginBlock(child, tag);
    for (const NamedOffer& named : kNamedOffers)
    {
        child.WriteString(named.nameKey, NameAt(*named.offer));
        child.WriteInt64(named.startKey, *named.start);
    }
    // One block is written for each loaded offer, so a saved block that ReadState skipped is gone
    // after the next save.
    for (const Offer& offer : Instance())
    {
        Engine::DescWriter offerWriter;
        child.BeginBlock(offerWriter, kOfferTag);
        offer.WriteState(offerWriter);
        child.EndBlock(offerWriter);
    }
    writer.EndBlock(child);
}

void SpecialOffers::Update()
{
    if (Instance().empty())
    {
        return;
    }
    const int64_t now = Engine::NowSeconds();
    // The two branches exclude each other, so an offer that expires in this call rests at least
    // until the next one, even with a cool-down of 0.
    if (const Offer* current = Current())
    {
        UpdateStoreData(StoreOffers);
        if (IsOver(CurrentOfferStartTime, current->OfferTime, now))
        {
            ExpireCurrent(now);
        }
    }
    else if (CooldownOffer != None)
    {
        const Offer& resting = Instance()[static_cast<size_t>(CooldownOffer)];
        if (IsOver(CooldownStartTime, resting.CooldownTime, now))
        {
            EndCooldown();
        }
    }
}

// Zeroing the count in every offer makes it a run of fails since the last passed level: fail,
// fail, pass, fail leaves 1.
void SpecialOffers::OnLevelPassed()
{
    for (Offer& offer : Instance())
    {
        offer.CurrentFailsNum = 0;
    }
    Settings::Save();
}

void SpecialOffers::OnLevelFailed()
{
    for (Offer& offer : Instance())
    {
        Engine::SaturatingIncrement(offer.CurrentFailsNum);
    }
    // The fails are counted first, so the availability check already runs with this fail included.
    StartFailOffer();
    // StartFailOffer saves only when it starts an offer; this call also saves the new counts when
    // none starts.
    Settings::Save();
}

void SpecialOffers::StartSessionOffer()
{
    StartFirstAvailable(kStartAtSession);
}

void SpecialOffers::StartFailOffer()
{
    StartFirstAvailable(kStartAfterFail);
}

// List order is the priority: the first offer that passes the checks wins, and later ones are not
// looked at.
int32_t SpecialOffers::ChooseOffer(int32_t startType, const LevelId& lastOpen, int32_t gameSession)
{
    const std::vector<Offer>& offers = Instance();
    for (size_t i = 0; i < offers.size(); ++i)
    {
        const Offer& offer = offers[i];
        if (offer.StartType != startType || !offer.IsAvailableAt(lastOpen))
        {
            continue;
        }
        // At start-up the counter still holds the earlier sessions: from the third start on.
        if (startType == kStartAtSession && offer.Name == kLateSessionOffer && gameSession <= 1)
        {
            continue;
        }
        return static_cast<int32_t>(i);
    }
    return None;
}

void SpecialOffers::UpdateStoreData(const std::vector<StoreProduct>& products)
{
    if (!StoreDataMissing)
    {
        return;
    }
    // A copy, so that the store may change its list meanwhile.
    const std::vector<StoreProduct> list = products;
    bool missing = false;
    for (Offer& offer : Instance())
    {
        // The empty id is tested before each product, so the first match wins and an offer filled
        // by an earlier call keeps its data.
        for (size_t i = 0; offer.StoreProductId.empty() && i < list.size(); ++i)
        {
            if (offer.MatchesProduct(list[i].Id))
            {
                offer.StoreProductId = list[i].Id;
                offer.StoreTitle = list[i].Title;
                offer.StorePrice = list[i].Price;
                offer.StoreFlag = list[i].Flag;
            }
        }
        // One offer without a product keeps the flag set, so the search is repeated on the next
        // call.
        missing = missing || offer.StoreProductId.empty();
    }
    StoreDataMissing = missing;
}

std::string SpecialOffers::GetCurrentName()
{
    const Offer* offer = Current();
    return offer != nullptr ? offer->Name : std::string();
}

std::u16string SpecialOffers::GetCurrentPriceText()
{
    const Offer* offer = Current();
    return offer != nullptr ? offer->StorePrice : std::u16string();
}

std::u16string SpecialOffers::GetCurrentOldPriceText()
{
    const Offer* offer = Current();
    return offer != nullptr ? offer->GetOldPriceText() : std::u16string();
}

void SpecialOffers::BuyCurrent(const LevelId& level)
{
    const Offer* offer = Current();
    if (offer == nullptr)
    {
        return;
    }
    // The context is filled in before OnPurchaseStarted, so it is in place when that call runs.
    // The purchase number counts this attempt: after 2 payments it is 3.
    ThePurchaseContext.Level = level;
    ThePurchaseContext.Source = kSourceSpecialOffer;
    ThePurchaseContext.PurchaseNumber = static_cast<int32_t>(RfmData::PaymentCount()) + 1;
    Analytics::OnPurchaseStarted(offer->StoreProductId);
    // The store provider would be asked to buy the product here; none exists on this desktop.
}

// Looks at the whole list, not just the current offer. An offer takes part only while its State is
// 0, and an empty product list gives false.
bool SpecialOffers::AnyActive(const std::vector<std::string>& products)
{
    for (const Offer& offer : Instance())
    {
        if (offer.State != 0)
        {
            continue;
        }
        for (const std::string& product : products)
        {
            if (offer.MatchesProduct(product))
            {
                return true;
            }
        }
    }
    return false;
}
