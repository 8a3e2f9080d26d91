/*
 * Turns promotion cards into rewards. Parsing names each offer and grants the ones that already
 * carry activations, and a later activation grants one more; both paths meet in GrantCard, which
 * applies the card for each matching offer and then saves the settings. Currency goes to the purse
 * and to the earned statistics, is reported to analytics and is shown in a message box with text
 * from the string table.
 */
#include "game/profile/GameVXCardsHost.h"

#include "Engine/Core/NumberText.h"
#include "Engine/Core/Saturating.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Platform/MessageBox.h"
#include "Engine/Strings/StringTable.h"
#include "game/profile/Analytics.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/Settings.h"
#include "game/profile/Statistics.h"
#include "game/values/GameplaySettings.h"

namespace
{

// Raises the balance and the earned total together so the two stay in step. The purse number
// indexes both arrays unchecked, so it must be a valid purse.
void AddToPurse(int32_t purse, int32_t amount)
{
    Engine::SaturatingRaise(Settings::Money[purse], amount);
    Engine::SaturatingRaise(TheStatistics().MoneyEarned[static_cast<size_t>(purse)], amount);
}

void Report(int32_t resource, int32_t amount, GainReason reason, const LevelId& level)
{
    Analytics::OnResourceGained(resource, amount, static_cast<int>(reason), level);
}

// At or beyond (DiamondsUnlockedLevel, 0).
bool DiamondsUnlocked(const LevelId& level)
{
    return level >= LevelId{GameplaySettings::DiamondsUnlockedLevel, LevelKind::Match3};
}

// The amount is granted only when positive, but reported and shown as it is.
void GrantScaled(int32_t cardId, int32_t purse, int32_t amount, bool unlocked, const LevelId& level)
{
    if (amount > 0)
    {
        AddToPurse(purse, amount);
    }
    Report(purse, amount, GainReason::VXCards, level);
    GameVXCardsHost::ShowMessage(cardId, amount, 0, unlocked);
}

void ReplaceFirst(std::u16string& text, int32_t value)
{
    // Fills one placeholder per call, so successive calls fill them from left to right. Text
    // without a placeholder stays as it is.
    const size_t at = text.find(u"%i");
    if (at != std::u16string::npos)
    {
        text.replace(at, 2, Engine::StringToWide(Engine::FormatDecimal(value)));
    }
}
} // namespace

GameVXCardsHost& TheGameVXCardsHost()
{
    static GameVXCardsHost host;
    return host;
}

void GameVXCardsHost::ParseOffers(const std::string& json)
{
    VXCardsHost::ParseOffers(json);
    for (size_t index = 0; index < Offers.size(); ++index)
    {
        Engine::VXCardsOffer& offer = Offers[index];
        offer.name = Engine::StringTable::Get("vxcards_" + Engine::FormatDecimal(offer.offer_id));
        // Activations already counted in the parsed data are granted at once: a diamonds card with
        // 3 activations gives 10 * 3 = 30 diamonds.
        if (offer.activations > 0)
        {
            GrantCard(offer.offer_id, offer.activations);
        }
    }
}

void GameVXCardsHost::OnOfferSelected(int32_t offerId)
{
    if (offerId == ShopCard && ShopCardGranted)
    {
        // Calling an empty std::function throws, so the handler is tested first.
        if (OpenShop)
        {
            OpenShop();
        }
        return;
    }
    VXCardsHost::OnOfferSelected(offerId);
}

void GameVXCardsHost::OnOfferActivated(const std::string& offerId)
{
    GrantCard(Engine::ParseInt32(offerId), 1);
}

void GameVXCardsHost::GrantCard(int32_t cardId, int32_t n)
{
    const bool unlocked = DiamondsUnlocked(GetCurrentLevelId());
    for (size_t index = 0; index < Offers.size(); ++index)
    {
        if (Offers[index].offer_id == cardId)
        {
            ApplyCard(cardId, n, unlocked);
        }
    }
    // Saved once after the loop rather than per offer, and also when no offer matched.
    Settings::Save();
}

void GameVXCardsHost::ApplyCard(int32_t cardId, int32_t n, bool unlocked)
{
    const LevelId level = GetCurrentLevelId();
    switch (cardId)
    {
    case ShopCard:
        ShopCardGranted = true;
        ShowMessage(cardId, 0, 0, unlocked);
        break;
    case DiamondsCard:
        GrantScaled(cardId, Settings::DiamondsPurse, 10 * n, unlocked, level);
        break;
    case InstallCard:
        // These amounts do not scale with n. Diamonds and lives are reported separately, under
        // different reasons, but share one message.
        AddToPurse(Settings::DiamondsPurse, 50);
        AddToPurse(Settings::LivesPurse, 5);
        Report(Settings::DiamondsPurse, 50, GainReason::VXCardsForInstall, level);
        Report(Settings::LivesPurse, 5, GainReason::VXCards, level);
        ShowMessage(cardId, 50, 5, unlocked);
        break;
    case BoosterCard:
        // The result of GiveRandom picks the text here, not the diamonds level: false shows the
        // "_locked" description.
        ShowMessage(cardId, 0, 0, BoosterHost::GiveRandom());
        break;
    case LivesCard:
        GrantScaled(cardId, Settings::LivesPurse, 2 * n, unlocked, level);
        break;
    default:
        break;
    }
}

// For the install card with 50 and 5 the key is "vxcards_70554_desc"; the first %i of its text
// becomes 50 and the next one 5. The second value is looked at only when the first is positive.
void GameVXCardsHost::ShowMessage(int32_t cardId, int32_t first, int32_t second, bool unlocked)
{
    const std::u16string caption = Engine::StringTable::Get("vxcards_message_header");
    std::string key = "vxcards_" + Engine::FormatDecimal(cardId) + "_desc";
    if (!unlocked)
    {
        key += "_locked";
    }
    std::u16string text = Engine::StringTable::Get(key);
    if (first > 0)
    {
        ReplaceFirst(text, first);
        if (second > 0)
        {
            ReplaceFirst(text, second);
        }
    }
    Engine::ShowWarningMessageBox(caption, text);
}
