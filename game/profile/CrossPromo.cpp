/*
 * Loads promoted items from a scrambled description file, requests the online configuration and
 * draws a weighted random selection to show. LoadDesc fills Items, which owns the records;
 * PickItems then fills Picked with pointers into them, and OpenItem takes an index into Picked.
 * Clear drops both lists together, while Init also resets the two flags.
 */
#include "game/profile/CrossPromo.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Platform/Random.h"
#include "Engine/Services/Network.h"
#include "game/profile/Analytics.h"
#include "game/profile/OnlineConfig.h"
#include "game/values/DescFile.h"

#include <algorithm>

int32_t CrossPromo::ItemOnScreenNum = 0;
std::string CrossPromo::Store;
std::string CrossPromo::GameId;
bool CrossPromo::Enabled = false;
bool CrossPromo::RatePromptAllowed = true;
std::vector<std::unique_ptr<CrossPromoItem>> CrossPromo::Items;
// Not owned. The pointers stay valid while Items grows, since the records live on the heap, but
// not once Items is cleared.
std::vector<const CrossPromoItem*> CrossPromo::Picked;

namespace
{
using Candidates = std::vector<const CrossPromoItem*>;

int64_t TotalChance(const Candidates& candidates)
{
    int64_t sum = 0;
    for (const CrossPromoItem* item : candidates)
    {
        sum += item->Chance;
    }
    return sum;
}

// The first candidate whose running total of chances passes r.
Candidates::iterator Draw(Candidates& candidates, int64_t r)
{
    int64_t total = 0;
    return std::find_if(candidates.begin(), candidates.end(),
                        [&](const CrossPromoItem* item)
                        {
                            total += item->Chance;
                            // With chances 5, 0 and 10 the totals run 5, 5, 15: r = 4 draws the
                            // first and r = 5 the third. An item of chance 0 is passed over
                            // because it does not raise the total.
                            return r < total;
                        });
}
} // namespace

void CrossPromo::Init()
{
    Clear();
    Enabled = false;
    RatePromptAllowed = true;
}

void CrossPromo::LoadDesc(const std::string& fileName)
{
    Engine::DescNode document(ReadScrambledText(fileName));
    document.GetInt("ItemOnScreenNum", ItemOnScreenNum);
    document.GetString("Store", Store);
    document.GetString("GameId", GameId);
    ForEachBlock(document, "<Item>",
                 [](const Engine::DescNode& block)
                 {
                     auto item = std::make_unique<CrossPromoItem>();
                     item->Read(block);
                     // Appends, so loading a second file without Clear keeps the earlier items.
                     Items.push_back(std::move(item));
                 });
    if (!Items.empty())
    {
        RequestConfig();
    }
}

std::string CrossPromo::ConfigAddress()
{
    const std::string& host = TheOnlineConfig().ConfigHost;
    if (host.empty())
    {
        // An empty address tells RequestConfig to send nothing.
        return std::string();
    }
    // Store and GameId come from the game's own data file and go as they are: the server
    // expects them so, and no outside input reaches them.
    return "http://" + host + "/inkwright/stats.php?cmd=get_config&store=" + Store +
           "&game_id=" + GameId + "&udid=temp&platform=Windows&version=1.1";
}

void CrossPromo::RequestConfig()
{
    const std::string address = ConfigAddress();
    if (!address.empty())
    {
        Engine::Network::SendRequest(address, std::string(), "get_config");
    }
}

void CrossPromo::PickItems()
{
    Picked.clear();
    Candidates candidates;
    for (const auto& item : Items)
    {
        candidates.push_back(item.get());
    }
    // The negative case is cut to 0 before the cast, which would otherwise turn it into a huge
    // count. Three items and an ItemOnScreenNum of 5 give 3 picks.
    const size_t picks = std::min(Items.size(), static_cast<size_t>(std::max(0, ItemOnScreenNum)));
    for (size_t pick = 0; pick < picks; ++pick)
    {
        const int64_t sum = TotalChance(candidates);
        // Happens when the remaining items all have chance 0; it also keeps the modulo below from
        // dividing by zero. Fewer items than asked for are then picked.
        if (sum <= 0)
        {
            break;
        }
        const auto drawn = Draw(candidates, Engine::GameRand() % sum);
        if (drawn == candidates.end())
        {
            break;
        }
        // Governs the event alone; items are picked either way.
        if (Enabled)
        {
            const int32_t appId = (*drawn)->AppId;
            Analytics::ForEachListener([appId](AnalyticsListener& listener)
                                       { listener.OnCrossPromoShown(appId); });
        }
        Picked.push_back(*drawn);
        // Removed from the draw so that it cannot be picked twice; the next round sums the
        // remaining chances anew. This invalidates drawn, so it comes last.
        candidates.erase(drawn);
    }
}

std::u16string CrossPromo::ItemLink(const CrossPromoItem& item)
{
    return Engine::StringToWide("http://" + item.URL);
}

void CrossPromo::OpenItem(size_t index)
{
    // The index counts within the current selection, not within Items.
    if (index >= Picked.size())
    {
        return;
    }
    Analytics::OnCrossPromoOpened(Picked[index]->AppId);
    // Nothing here opens a web address; the link is only built.
    static_cast<void>(ItemLink(*Picked[index]));
}

void CrossPromo::Clear()
{
    Picked.clear();
    Items.clear();
    Store.clear();
    GameId.clear();
    ItemOnScreenNum = 0;
}
