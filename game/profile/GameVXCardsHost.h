#pragma once

#include "Engine/Services/VXCardsHost.h"

#include <cstdint>
#include <functional>
#include <string>

// The game's side of the promotion cards: names the offers and grants each card's reward with
// a message box. The cards service calls it; none exists on this platform.
class GameVXCardsHost : public Engine::VXCardsHost
{
public:
    static constexpr int32_t ShopCard = 37627;
    static constexpr int32_t DiamondsCard = 38925;
    static constexpr int32_t InstallCard = 70554;
    static constexpr int32_t BoosterCard = 72232;
    static constexpr int32_t LivesCard = 80295;

    void ParseOffers(const std::string& json) override;
    void OnOfferSelected(int32_t offerId) override;
    void OnOfferActivated(const std::string& offerId) override;

    // Applies the card's reward n times where it scales, once per matching offer, then saves.
    void GrantCard(int32_t cardId, int32_t n);
    static void ShowMessage(int32_t cardId, int32_t first, int32_t second, bool unlocked);

    bool ShopCardGranted = false;
    // Opens the shop over the map; set by the shop dialog.
    std::function<void()> OpenShop;

private:
    void ApplyCard(int32_t cardId, int32_t n, bool unlocked);
};

GameVXCardsHost& TheGameVXCardsHost();
