#pragma once

#include "game/profile/CrossPromoItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Promoted applications: a weighted pick of them at every map showing, and the remote
// configuration request. Nothing turns the map's display of the pick on here.
class CrossPromo
{
public:
    static void Init();
    // Items in file order; when there are any, the configuration is requested.
    static void LoadDesc(const std::string& fileName);
    static void RequestConfig();
    // The configuration address; empty while no configuration host is set.
    static std::string ConfigAddress();
    // Up to ItemOnScreenNum items, drawn without replacement by their Chance.
    static void PickItems();
    static void OpenItem(size_t index);
    // "http://" + URL, one code unit per byte.
    static std::u16string ItemLink(const CrossPromoItem& item);
    static void Clear();

    static int32_t ItemOnScreenNum;
    static std::string Store;
    static std::string GameId;
    // While set, the map shows the pick and each pick is reported.
    static bool Enabled;
    static bool RatePromptAllowed;
    static std::vector<std::unique_ptr<CrossPromoItem>> Items;
    // Points into Items, in pick order.
    static std::vector<const CrossPromoItem*> Picked;
};
