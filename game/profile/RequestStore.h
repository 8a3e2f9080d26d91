#pragma once

#include "game/profile/GameRequest.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

// The requests the user can make to each installed friend, and the messages received.
class RequestStore
{
public:
    using List = std::vector<std::unique_ptr<GameRequest>>;

    // The lists the messages dialog shows by selector.
    static constexpr int SendLifeSelector = 0;
    static constexpr int AskLifeSelector = 1;
    static constexpr int InboxSelector = 2;

    // One "sendlife" and one "asklife" entry for every installed friend.
    static void BuildFriendEntries();
    // The request already held under that id, or a new one. A received message (local false)
    // is taken only when it is addressed to the user by an installed friend; else none.
    static GameRequest* Add(bool local, const std::string& id, const std::string& from,
                            const std::string& to, const std::string& type);
    // Inbox first, then the send-life and the ask-life entries.
    static GameRequest* FindById(const std::string& id);
    // The list of a selector; the inbox for any other value.
    static List& ListFor(int selector);
    // Marks a received message as acted on, by its id; false when it already was, so a
    // message presented again grants nothing.
    static bool Consume(const std::string& id);
    static void Clear();

    static List Inbox;
    static List SendLifeEntries;
    static List AskLifeEntries;
    // The ids of the received messages acted on this session.
    static std::set<std::string> Consumed;
};
