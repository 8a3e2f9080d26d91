/*
 * Shows the current special offer with its countdown, prices and discount, and starts its
 * purchase. The scene keeps no copy of the offer: drawing, the timer and the closing check each
 * ask SpecialOffers::Current again, and a null answer means the offer is over. Update then closes
 * the dialog, and Draw and SecondsLeft cope with null for any frame in between. A touch release
 * goes through OnTouchUp to OnButton, which buys, and then to the closing checks.
 */
#include "game/dialogs/SpecialOfferScene.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Platform/Clock.h"
#include "Engine/Services/Network.h"
#include "Engine/Strings/StringTable.h"
#include "game/dialogs/DialogNames.h"
#include "game/dialogs/StoreDialogNames.h"
#include "game/profile/Analytics.h"
#include "game/profile/Offer.h"
#include "game/profile/SpecialOffers.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/ResourceBar.h"
#include "game/values/ControlId.h"

#include <algorithm>

namespace N = OfferNames;

SpecialOfferScene::SpecialOfferScene() : DialogScene(SceneId::SpecialOffer)
{
    DescNames.push_back("common2");
    DescNames.push_back("resources");
    DescNames.push_back("specialoffer");
    LayoutName = N::Skeleton;
}

SpecialOfferScene& TheSpecialOfferScene()
{
    // Built on the first call and kept until the program ends, so button pointers carry over
    // between stays unless ForgetButtons clears them.
    static SpecialOfferScene scene;
    return scene;
}

// Buttons are made only with create true; places, pictures and the price label are set again on
// every call.
void SpecialOfferScene::LayOutButtons(bool create)
{
    const Engine::Point none;
    if (create)
    {
        CloseButton =
            CreateButton(ControlId::Close, DialogNames::Close, DialogNames::CloseHl, "", none);
        BuyButton = CreateButtonWithText(ControlId::Buy, N::Buy, N::BuyHl, "", none);
    }
    PlaceButton(CloseButton, DialogNames::Close, DialogNames::CloseHl, none);
    PlaceButton(BuyButton, N::Buy, N::BuyHl, none);
    SetButtonTextures(BuyButton, DialogNames::Green, DialogNames::GreenHl);
    // Every time: the store's price may arrive while the dialog is open.
    SetButtonLabel(BuyButton, SpecialOffers::GetCurrentPriceText(), N::BuyText, N::BuyHlText, 0,
                   none);
}

void SpecialOfferScene::Update()
{
    DialogScene::Update();
    // An offer can end while the dialog is open, and without this check the player would be left
    // with an empty dialog and a buy button.
    if (SpecialOffers::Current() == nullptr)
    {
        OnBack();
    }
}

int32_t SpecialOfferScene::SecondsLeft(int64_t now)
{
    const Offer* offer = SpecialOffers::Current();
    if (offer == nullptr)
    {
        return 0;
    }
    const int32_t start = static_cast<int32_t>(SpecialOffers::CurrentOfferStartTime);
    // Start plus duration minus now, in unsigned arithmetic so a sum past the int32_t limit wraps
    // instead of overflowing. With start 2147483000, duration 1000 and now 2147483500 the sum does
    // not fit, yet the result is still 500.
    const int32_t left = static_cast<int32_t>(static_cast<uint32_t>(start) +
                                              static_cast<uint32_t>(offer->OfferTime) -
                                              static_cast<uint32_t>(static_cast<int32_t>(now)));
    // A finished offer gives 0, not a negative time: start 1000, duration 3600 and now 5000 make
    // -400.
    return std::max(left, 0);
}

void SpecialOfferScene::DiscountLines(int32_t discount, std::u16string& first,
                                      std::u16string& second)
{
    first = Engine::StringTable::Get("specialoffer_discount1");
    second = Engine::StringTable::Get("specialoffer_discount2");
    const std::u16string number = Engine::StringToWide(std::to_string(discount));
    for (std::u16string* line : {&first, &second})
    {
        // The number goes into the first line that holds "%i", and the search stops there, so a
        // translation may put it in either line. For a discount of 50, lines "Only now" and "%i
        // off" become "Only now" and "50 off". With no marker both stay as they are.
        if (const size_t at = line->find(u"%i"); at != std::u16string::npos)
        {
            line->replace(at, 2, number);
            return;
        }
    }
}

void SpecialOfferScene::Draw(const float*)
{
    DrawControl(DialogNames::MountMedium);
    DrawControl(DialogNames::MountRibbon);
    for (const char* decoration : N::Decorations)
    {
        DrawTextureAt(decoration, LayoutAnimation, LayoutOffset, nullptr);
    }
    // Fetched once and used for both blocks below, so the badge belongs to the same offer as the
    // name and prices.
    const Offer* offer = SpecialOffers::Current();
    if (offer != nullptr)
    {
        const std::string& name = offer->Name;
        DrawTextFitted(Engine::StringTable::Get(N::NamePrefix + name + N::NameSuffix),
                       DialogNames::Header, true, false);
        DrawControl(N::ImagePrefix + name);
        DrawTextFitted(Engine::StringToWide(std::to_string(offer->Diamonds)), N::Amount, true,
                       true);
        DrawTextFitted(Engine::StringTable::Get("specialoffer_timer"), N::TimerHeader, true, false);
        std::u16string left;
        Engine::FormatSeconds(SecondsLeft(Engine::NowSeconds()), left);
        DrawTextFitted(left, N::TimerText, true, false);
        DrawTextFitted(Engine::StringTable::Get("specialoffer_old_price"), N::OldPriceHeader, true,
                       false);
        DrawTextFitted(SpecialOffers::GetCurrentOldPriceText(), N::OldPriceText, true, false);
        DrawControl(N::RedLine);
    }
    ResourceBar::Draw(false, this, false);
    GUIButtonManager::DrawSceneControls(this, 0);
    if (offer != nullptr)
    {
        // Drawn after the controls so that the badge and its two lines lie on top of them.
        DrawControl(N::Badge);
        std::u16string first;
        std::u16string second;
        DiscountLines(offer->Discount, first, second);
        DrawTextFitted(first, N::DiscountText, true, true);
        DrawTextFitted(second, N::DiscountText2, true, true);
    }
}

void SpecialOfferScene::OnTouchUp(float x, float y)
{
    GUIElement* clicked = GUIButtonManager::Release(x, y);
    OnButton(clicked);
    // The null test matters because CloseButton can be null too, and two nulls would compare equal
    // and close the dialog.
    if (clicked != nullptr && clicked == CloseButton)
    {
        OnBack();
    }
    CloseOnTouchOutside({x, y});
}

bool SpecialOfferScene::OnButton(GUIElement* clicked)
{
    // The network is checked last, so it is asked only for a real click on the buy button; without
    // a connection no purchase starts.
    if (clicked != nullptr && clicked == BuyButton && Engine::Network::CheckAvailable())
    {
        SpecialOffers::BuyCurrent(GetCurrentLevelId());
    }
    return false;
}

void SpecialOfferScene::ForgetButtons()
{
    // Makes the comparison in OnButton fail until the next layout creates the button again.
    BuyButton = nullptr;
}
