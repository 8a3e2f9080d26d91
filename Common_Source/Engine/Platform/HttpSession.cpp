/*
 * Stores the session's settings and closes it on destruction; the shared session is built on the
 * first call to TheHttpSession.
 */
#include "Engine/Platform/HttpSession.h"

namespace Engine
{
HttpSession::HttpSession(std::string userAgent, bool asynchronous)
    : userAgent_(std::move(userAgent)), asynchronous_(asynchronous)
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
