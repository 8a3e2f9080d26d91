/*
 * Holds two lists of price strings, sized from the gameplay settings and the special offers, and
 * gathers their filled entries into one.
 */
#include "game/profile/InAppPrices.h"

#include "game/profile/SpecialOffers.h"
#include "game/values/GameplaySettings.h"

std::vector<std::string> InAppPrices::Products;
std::vector<std::string> InAppPrices::Offers;

void InAppPrices::Resize()
{
    Products.resize(GameplaySettings::InAppValue.size());
    Offers.resize(SpecialOffers::Instance().size());
}

void InAppPrices::CollectNonEmpty(std::vector<std::string>& out)
{
    // The out list must not be Products or Offers itself, since it is emptied before they are
    // read.
    out.clear();
    for (const std::vector<std::string>* list : {&Products, &Offers})
    {
        for (const std::string& entry : *list)
        {
            if (!entry.empty())
            {
                out.push_back(entry);
            }
        }
    }
}
