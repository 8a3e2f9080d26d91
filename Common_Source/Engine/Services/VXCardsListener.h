#pragma once

#include <cstdint>

namespace Engine
{
// The platform's cross-promotion card view. None exists on this desktop platform.
class VXCardsListener
{
public:
    virtual ~VXCardsListener() = default;
    virtual void OnOfferSelected(int32_t offerId) = 0;
    virtual void OnOffersParsed() = 0;
};
} // namespace Engine
