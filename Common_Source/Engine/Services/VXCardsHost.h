#pragma once
// The cross-promotion cards host and the offers it reads.

#include "Engine/Services/VXCardsListener.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

struct VXCardsOffer
{
    int32_t offer_id = 0;
    std::u16string name;
    int32_t start_time = 0;
    int32_t end_time = 0;
    float timeToActivate = 0.0f;
    int activations = 0; // entries of the offer's "activations" array
    bool show = true;
};

// Cross-promotion cards: the offers read from the promotion service's JSON text.
class VXCardsHost
{
public:
    VXCardsHost() = default;
    VXCardsHost(const VXCardsHost&) = delete;
    VXCardsHost& operator=(const VXCardsHost&) = delete;
    virtual ~VXCardsHost() = default;

    // Updates the offers named in the text and adds new ones; offers it does not name stay as
    // they were. A text that does not parse changes nothing. The listener is told either way.
    virtual void ParseOffers(const std::string& json);
    virtual void OnOfferSelected(int32_t offerId);
    virtual void OnOfferActivated(const std::string& offerId);

    std::unique_ptr<VXCardsListener> Listener;
    std::vector<VXCardsOffer> Offers;
    bool IsVxUser = false;

private:
    VXCardsOffer& FindOrAddOffer(int32_t offerId);
};

} // namespace Engine
