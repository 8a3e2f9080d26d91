#pragma once

#include <string>
#include <vector>

// The in-app price strings asked for in the store's product request: one per diamond product
// of the gameplay settings, then one per special offer. Nothing fills them on this platform.
class InAppPrices
{
public:
    // Sizes both lists at start-up.
    static void Resize();
    // Empties the out list, then appends the non-empty entries of both lists in order.
    static void CollectNonEmpty(std::vector<std::string>& out);

    static std::vector<std::string> Products;
    static std::vector<std::string> Offers;
};
