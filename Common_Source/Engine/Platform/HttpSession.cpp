#include "Engine/Platform/HttpSession.h"

namespace Engine
{
HttpSession::HttpSession(std::string userAgent, bool asynchronous)
    : m_UserAgent(std::move(userAgent)), m_Asynchronous(asynchronous)
{
}

HttpSession::~HttpSession()
{
    Close();
}
} // namespace Engine

namespace Engine
{
HttpSession& TheHttpSession()
{
    static HttpSession session("RVEngine/1.0", true);
    return session;
}
} // namespace Engine
