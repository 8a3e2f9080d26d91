/*
 * Checks how a JSON text of offers is read into a host's list and when its listener is told.
 * Parsing adds to what is there: an offer whose id is already known overwrites its record, and
 * records the text doesn't mention stay. Wrong kinds of member fall back to defaults, and a text
 * that can't be used at all leaves the list alone.
 */
#include "Engine/Services/VXCardsHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class RecordingListener : public Engine::VXCardsListener
{
public:
    explicit RecordingListener(std::vector<std::string>& log) : log_(log) {}
    void OnOfferSelected(int32_t offerId) override
    {
        log_.push_back("selected " + std::to_string(offerId));
    }
    void OnOffersParsed() override { log_.push_back("parsed"); }

private:
    std::vector<std::string>& log_;
};

const char* const kTwoOffers = R"({"vx_user": true, "offers": [
    {"offer_id": 4, "name": "Caf\u00e9 cards", "start_time": 100, "end_time": 200,
     "timeToActivate": 30, "activations": [1, 2, 3], "show": false},
    {"offer_id": 9, "name": "Plain"}]})";

TEST(VXCardsHostTest, ReadsOffersAndKeepsOneRecordPerId)
{
    Engine::VXCardsHost host;
    host.ParseOffers(kTwoOffers);
    // Reading the same text twice must still leave two records, not four.
    host.ParseOffers(kTwoOffers);
    EXPECT_TRUE(host.IsVxUser);
    ASSERT_EQ(host.Offers.size(), 2u);
    const Engine::VXCardsOffer& first = host.Offers[0];
    EXPECT_EQ(first.offer_id, 4);
    EXPECT_EQ(first.name, u"Caf\u00E9 cards");
    EXPECT_EQ(first.start_time, 100);
    EXPECT_EQ(first.end_time, 200);
    EXPECT_FLOAT_EQ(first.timeToActivate, 30.0f);
    EXPECT_EQ(first.activations, 3);
    EXPECT_FALSE(first.show);
    EXPECT_TRUE(host.Offers[1].show); // "show" missing

    // A text without offer 9 keeps its record as it was; offer 4 is read again.
    host.ParseOffers(R"({"offers": [{"offer_id": 4, "show": true}]})");
    ASSERT_EQ(host.Offers.size(), 2u);
    EXPECT_FALSE(host.IsVxUser);
    // The new text gives offer 4 no name, so the old one is reset and not kept: a record is
    // replaced whole.
    EXPECT_EQ(host.Offers[0].name, u"");
    EXPECT_EQ(host.Offers[0].activations, 0);
    EXPECT_TRUE(host.Offers[0].show);
    EXPECT_EQ(host.Offers[1].name, u"Plain");
}

// Values are not converted: 1.5 doesn't become 1 and "2" doesn't become 2. Even timeToActivate,
// held as a float, takes 30 but not 2.5. For "show" the default is true, so the number 1 leaves it
// true.
TEST(VXCardsHostTest, MembersOfTheWrongKindReadAsDefaults)
{
    Engine::VXCardsHost host;
    host.ParseOffers(R"({"vx_user": "yes", "offers": [
        {"offer_id": "7", "name": 5, "start_time": 1.5, "end_time": "2",
         "timeToActivate": 2.5, "activations": 3, "show": 1},
        42,
        {"offer_id": 4294967296}]})");
    EXPECT_FALSE(host.IsVxUser);
    // The string id, the bare number and the id beyond 32 bits all read as id 0: one record.
    ASSERT_EQ(host.Offers.size(), 1u);
    const Engine::VXCardsOffer& offer = host.Offers[0];
    EXPECT_EQ(offer.offer_id, 0);
    EXPECT_EQ(offer.name, u"");
    EXPECT_EQ(offer.start_time, 0);
    EXPECT_EQ(offer.end_time, 0);
    EXPECT_FLOAT_EQ(offer.timeToActivate, 0.0f);
    EXPECT_EQ(offer.activations, 0);
    EXPECT_TRUE(offer.show);
}

TEST(VXCardsHostTest, UnreadableTextsChangeNothingButTheListenerHears)
{
    std::vector<std::string> log;
    Engine::VXCardsHost host;
    host.Listener = std::make_unique<RecordingListener>(log);
    host.ParseOffers(kTwoOffers);
    // Nothing at all, a cut-off text, an array and a string at the top, and offers that are not an
    // array.
    for (const char* text : {"", "{\"offers\": [", "[1, 2]", "\"offers\"", "{\"offers\": {}}"})
    {
        SCOPED_TRACE(text);
        host.ParseOffers(text);
        EXPECT_EQ(host.Offers.size(), 2u);
    }
    host.OnOfferSelected(9);
    host.OnOfferActivated("9");
    // One "parsed" for the good text and one for each of the five bad ones. The activation with
    // "9" reaches no method of this listener, so it leaves no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"parsed", "parsed", "parsed", "parsed", "parsed",
                                             "parsed", "selected 9"}));
}

} // namespace
