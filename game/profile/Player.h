#pragma once

#include <string>

// One person the game knows: the user or a friend. Declared with what the scores table needs;
// the players file fills in the rest.
class Player
{
public:
    // "OfflinePlayerId" for the offline user.
    std::string Id;
};
