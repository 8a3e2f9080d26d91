#pragma once

#include <array>
#include <cstdint>
#include <string>

// Request type names; the index is the type.
inline constexpr std::array<const char*, 3> RequestTypeNames = {"sendlife", "asklife",
                                                                "sendbooster"};

// from + "_" + to + "_" + the current time in seconds.
std::string MakeRequestId(const std::string& from, const std::string& to);

// One request the user can make, or one message received from a friend.
class GameRequest
{
public:
    static constexpr int32_t SendLife = 0;
    static constexpr int32_t AskLife = 1;
    static constexpr int32_t SendBooster = 2;
    static constexpr int32_t UnknownType = 3;

    GameRequest(std::string id, std::string from, std::string to, std::string type);

    // The index of Type among the names, UnknownType when it is none of them.
    int32_t TypeIndex() const;
    // Sends From and To as a new message of that type and starts its cool-down.
    void Dispatch(int32_t type) const;
    // Acts on the request, then saves the settings and the statistics. A received message acts
    // once: presented again, by the same id, it grants nothing.
    void Accept() const;
    // A message may act on the user only when it is addressed to the user and comes from an
    // installed friend.
    bool IsFromFriendToUser() const;

    // A received message's partition key, a local entry's request id, or empty.
    std::string Id;
    std::string From;
    std::string To;
    std::string Type;

private:
    void ReceiveLife() const;
};
