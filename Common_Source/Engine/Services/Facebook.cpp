#include "Engine/Services/Facebook.h"

namespace Engine
{

namespace
{
Facebook* current = nullptr;
} // namespace

Facebook::Facebook()
{
    current = this;
}

Facebook::~Facebook()
{
    if (current == this)
    {
        current = nullptr;
    }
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
    return current;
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
