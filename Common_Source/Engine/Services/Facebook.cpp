#include "Engine/Services/Facebook.h"

#include <vector>

namespace Engine
{

namespace
{
// Every host alive, oldest first: the newest is the one in existence, and a host that goes away
// hands over to the one before it instead of leaving none.
std::vector<Facebook*> live;
} // namespace

Facebook::Facebook()
{
    live.push_back(this);
}

Facebook::~Facebook()
{
    std::erase(live, this);
}

void Facebook::OnLoggedIn()
{
}
void Facebook::OnUserInfo(const std::string&)
{
}
void Facebook::OnFriendsList(const std::string&)
{
}
void Facebook::OnPictureLoaded(const std::string&, const uint8_t*, uint32_t)
{
}
void Facebook::OnEvent4(const std::string&)
{
}
void Facebook::OnEvent5(const std::string&)
{
}
void Facebook::OnEvent6()
{
}
void Facebook::OnEvent7(const std::string&)
{
}
void Facebook::OnEvent8(const std::string&)
{
}

Facebook* Facebook::Instance()
{
    return live.empty() ? nullptr : live.back();
}

void Facebook::DeleteImpl()
{
    Impl.reset();
}

bool IsSocialLoggedIn()
{
    const Facebook* host = Facebook::Instance();
    return host != nullptr && host->Impl != nullptr && host->Impl->IsLoggedIn();
}

} // namespace Engine
