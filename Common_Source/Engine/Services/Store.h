#pragma once
// The store's products and its platform provider.

#include "Engine/Services/StoreProvider.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

struct ProductInfo
{
    std::string id;
    std::u16string title;
    std::u16string price;
    int flag = 0;
};

// The store: the platform provider (never set on this platform) and the products it offers,
// each list sorted by id in byte order.
namespace Store
{

extern std::unique_ptr<StoreProvider> Provider;
extern std::vector<ProductInfo> Products;
extern std::vector<ProductInfo> Offers; // ids containing "Offer" or "offer"

// Empties both lists and asks the provider, when there is one, for its products.
void RefreshProducts();
// Files a product; title and price come as UTF-8.
void AddProduct(const std::string& id, const std::string& title, const std::string& price);
// Once per frame: the provider's own update, when there is one.
void Update();

} // namespace Store

} // namespace Engine
