#pragma once

namespace Engine
{

struct ProductInfo;

// The platform's store for real-money purchases. None exists on this desktop platform.
class StoreProvider
{
public:
    virtual ~StoreProvider() = default;
    // Once per frame from the main loop.
    virtual void Update() = 0;
    // Asks for the products on sale; each arrives later through Store::AddProduct.
    virtual void GetProductIds() = 0;
    // Starts a purchase; the provider reports the result later.
    virtual void Purchase(const ProductInfo& product) = 0;
};

} // namespace Engine
