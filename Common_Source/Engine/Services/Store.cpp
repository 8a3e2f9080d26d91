/*
 * Keeps the products a provider reports in two lists, split by id. A refresh empties both and asks
 * the provider, whose answers come back through AddProduct.
 */
#include "Engine/Services/Store.h"

#include "Engine/Core/StringUtils.h"

#include <algorithm>

namespace Engine::Store
{

std::unique_ptr<StoreProvider> Provider;
std::vector<ProductInfo> Products;
std::vector<ProductInfo> Offers;

void RefreshProducts()
{
    Products.clear();
    Offers.clear();
    if (Provider)
    {
        Provider->GetProductIds();
    }
}

void AddProduct(const std::string& id, const std::string& title, const std::string& price)
{
    const bool offer =
        id.find("Offer") != std::string::npos || id.find("offer") != std::string::npos;
    std::vector<ProductInfo>& list = offer ? Offers : Products;
    // Finds the first entry whose id is not smaller, so inserting there keeps the order; a
    // repeated id goes in before its equal.
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&id](const ProductInfo& p) { return !(p.id < id); });
    list.insert(at, ProductInfo{id, Utf8ToWide(title), Utf8ToWide(price), 0});
}

void Update()
{
    if (Provider)
    {
        Provider->Update();
    }
}

} // namespace Engine::Store
