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

    bool IsOpen() const { return open_; }
    const std::string& UserAgent() const { return userAgent_; }
    bool IsAsynchronous() const { return asynchronous_; }
    void Close() { open_ = false; }

private:
    std::string userAgent_;
    bool asynchronous_;
    bool open_ = true;
};

// The session opened at start ("RVEngine/1.0", asynchronous) and closed at exit.
HttpSession& TheHttpSession();
} // namespace Engine
