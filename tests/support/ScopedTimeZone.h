#pragma once
// Sets TZ for the life of the object and puts the previous zone back, so local-calendar tests
// run the same on every machine.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace Engine::Testing
{
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
        {
            saved_ = old;
        }
        Set(zone);
    }

    ~ScopedTimeZone()
    {
        if (saved_)
        {
            setenv("TZ", saved_->c_str(), 1);
        }
        else
        {
            unsetenv("TZ");
        }
        tzset();
    }

    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    static void Set(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

// Central Europe, with its clock changes (last Sunday of March and of October).
inline constexpr const char* kZoneWithClockChanges = "CET-1CEST,M3.5.0,M10.5.0/3";
} // namespace Engine::Testing
