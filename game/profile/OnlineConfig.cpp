/*
 * Holds the program's one online configuration, created on first use.
 */
#include "game/profile/OnlineConfig.h"

OnlineConfig& TheOnlineConfig()
{
    static OnlineConfig config;
    return config;
}
