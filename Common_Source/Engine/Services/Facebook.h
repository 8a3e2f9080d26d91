#pragma once

#include "Engine/Services/FacebookImpl.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{

// The social host: callbacks of the platform social object, which the game's host overrides.
// The host that exists is the one IsSocialLoggedIn asks.
class Facebook
{
public:
    Facebook();
    Facebook(const Facebook&) = delete;
    Facebook& operator=(const Facebook&) = delete;
    virtual ~Facebook();

    virtual void OnLoggedIn();
    virtual void OnUserInfo(const std::string& json);
    virtual void OnFriendsList(const std::string& json);
    virtual void OnPictureLoaded(const std::string& friendId, const uint8_t* bytes,
                                 uint32_t length);
    virtual void OnEvent4(const std::string& argument);
    virtual void OnEvent5(const std::string& argument);
    virtual void OnEvent6();
    virtual void OnEvent7(const std::string& argument);
    virtual void OnEvent8(const std::string& argument);

    // The social host in existence (the newest of those alive), or null.
    static Facebook* Instance();
    // Destroys the platform object, if any (the exit sequence).
    void DeleteImpl();

    std::unique_ptr<FacebookImpl> Impl;
};

// True only when a platform social object exists and reports a log-in.
bool IsSocialLoggedIn();

} // namespace Engine
