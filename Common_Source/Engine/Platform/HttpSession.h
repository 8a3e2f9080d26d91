#pragma once

#include <string>

namespace Engine
{
// The program's one HTTP session. It is opened at start and closed at exit; no request is
// ever made through it on this platform.
class HttpSession
{
public:
    HttpSession(std::string userAgent, bool asynchronous);
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    bool IsOpen() const { return m_Open; }
    const std::string& UserAgent() const { return m_UserAgent; }
    bool IsAsynchronous() const { return m_Asynchronous; }
    void Close() { m_Open = false; }

private:
    std::string m_UserAgent;
    bool m_Asynchronous;
    bool m_Open = true;
};

// The session opened at start ("RVEngine/1.0", asynchronous) and closed at exit.
HttpSession& TheHttpSession();
} // namespace Engine
