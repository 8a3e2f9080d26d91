/*
 * Reads promotion offers from JSON text into a list keyed by offer id, and passes parse and
 * selection events to the listener if there is one. Members that are missing or of the wrong type
 * fall back to defaults, so a partial offer still fills a whole record.
 */
#include "Engine/Services/VXCardsHost.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Services/JsonToText.h"

#include <algorithm>

namespace Engine
{

namespace
{

// The check also covers the range: a number too large for an int gives 0 instead of making asInt
// throw.
int32_t IntOrZero(const Json::Value& value)
{
    return value.isInt() ? value.asInt() : 0;
}

// Overwrites the fields other than offer_id, so a member absent from a later text resets the old
// value instead of keeping it.
void ReadOffer(const Json::Value& element, VXCardsOffer& offer)
{
    const Json::Value& name = JsonMember(element, "name");
    offer.name = name.isString() ? Utf8ToWide(JsonToText(name)) : std::u16string();
    offer.start_time = IntOrZero(JsonMember(element, "start_time"));
    offer.end_time = IntOrZero(JsonMember(element, "end_time"));
    offer.timeToActivate = static_cast<float>(IntOrZero(JsonMember(element, "timeToActivate")));
    const Json::Value& activations = JsonMember(element, "activations");
    offer.activations = activations.isArray() ? static_cast<int>(activations.size()) : 0;
    const Json::Value& show = JsonMember(element, "show");
    // Clearing it takes an explicit false; a missing or non-boolean member counts as true.
    offer.show = show.isBool() ? show.asBool() : true;
}

} // namespace

// The reference points into Offers and may dangle once another offer is added, so use it up before
// the next call, as ParseOffers does.
VXCardsOffer& VXCardsHost::FindOrAddOffer(int32_t offerId)
{
    const auto found =
        std::find_if(Offers.begin(), Offers.end(),
                     [offerId](const VXCardsOffer& o) { return o.offer_id == offerId; });
    if (found != Offers.end())
    {
        return *found;
    }
    VXCardsOffer& added = Offers.emplace_back();
    added.offer_id = offerId;
    return added;
}

void VXCardsHost::ParseOffers(const std::string& json)
{
    Json::Value root;
    if (ParseJson(json, root))
    {
        const Json::Value& vxUser = JsonMember(root, "vx_user");
        IsVxUser = vxUser.isBool() && vxUser.asBool();
        const Json::Value& offers = JsonMember(root, "offers");
        if (offers.isArray())
        {
            for (const Json::Value& element : offers)
            {
                ReadOffer(element, FindOrAddOffer(IntOrZero(JsonMember(element, "offer_id"))));
            }
        }
    }
    if (Listener)
    {
        Listener->OnOffersParsed();
    }
}

void VXCardsHost::OnOfferSelected(int32_t offerId)
{
    if (Listener)
    {
        Listener->OnOfferSelected(offerId);
    }
}

void VXCardsHost::OnOfferActivated(const std::string&)
{
}

} // namespace Engine
