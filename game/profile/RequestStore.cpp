/*
 * Keeps the requests in three owning lists and the ids already acted on in a separate set. Add
 * looks the id up in all three lists before it files a new request by origin and type, and
 * BuildFriendEntries fills the two local lists through it. The pointers handed out survive growth
 * of a list, but not Clear.
 */
#include "game/profile/RequestStore.h"

#include "game/profile/Players.h"

RequestStore::List RequestStore::Inbox;
RequestStore::List RequestStore::SendLifeEntries;
RequestStore::List RequestStore::AskLifeEntries;
std::set<std::string> RequestStore::Consumed;

void RequestStore::BuildFriendEntries()
{
    const std::string user = Players::UserId();
    const char* sendLife = RequestTypeNames[GameRequest::SendLife];
    const char* askLife = RequestTypeNames[GameRequest::AskLife];
    const size_t count = Players::Installed.size();
    for (size_t index = 0; index < count; ++index)
    {
        const std::string friendId = Players::Installed[index]->Id;
        // The installed players include the user, who gets no entry to himself.
        if (friendId == user)
        {
            continue;
        }
        // The type is part of the id's input: were both ids equal, Add would return the first
        // entry and make no second.
        Add(true, MakeRequestId(user, friendId + sendLife), user, friendId, sendLife);
        Add(true, MakeRequestId(user, friendId + askLife), user, friendId, askLife);
    }
}

GameRequest* RequestStore::Add(bool local, const std::string& id, const std::string& from,
                               const std::string& to, const std::string& type)
{
    // A known id wins even when the other arguments differ.
    if (GameRequest* known = FindById(id))
    {
        return known;
    }
    auto request = std::make_unique<GameRequest>(id, from, to, type);
    if (!local && !request->IsFromFriendToUser())
    {
        return nullptr;
    }
    // A local request of any type but SendLife lands among the ask-life entries.
    List& list = !local                                          ? Inbox
                 : request->TypeIndex() == GameRequest::SendLife ? SendLifeEntries
                                                                 : AskLifeEntries;
    list.push_back(std::move(request));
    return list.back().get();
}

GameRequest* RequestStore::FindById(const std::string& id)
{
    for (List* list : {&Inbox, &SendLifeEntries, &AskLifeEntries})
    {
        for (const auto& request : *list)
        {
            if (request->Id == id)
            {
                return request.get();
            }
        }
    }
    return nullptr;
}

RequestStore::List& RequestStore::ListFor(int selector)
{
    switch (selector)
    {
    case SendLifeSelector:
        return SendLifeEntries;
    case AskLifeSelector:
        return AskLifeEntries;
    default:
        return Inbox;
    }
}

bool RequestStore::Consume(const std::string& id)
{
    // The insertion reports true only for an id not yet in the set.
    return Consumed.insert(id).second;
}

void RequestStore::Clear()
{
    Inbox.clear();
    SendLifeEntries.clear();
    AskLifeEntries.clear();
    Consumed.clear();
}
