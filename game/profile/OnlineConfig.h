#pragma once

#include <string>

// Addresses and identities of the online services. None is built into the program: each stays
// empty until a deployment supplies it, and a request whose setting is empty is not built.
struct OnlineConfig
{
    // Host name of the cloud table service account.
    std::string StorageHost;
    // Shared-access query string of the "QSRequests" table, without the leading "?".
    std::string RequestsTableQuery;
    // Host of the remote configuration endpoint.
    std::string ConfigHost;
    // Host of the level-share pages.
    std::string SharingHost;
    // Identity of the social application, for a platform social object that needs one.
    std::string SocialAppId;
    std::string SocialNamespace;
};

OnlineConfig& TheOnlineConfig();
