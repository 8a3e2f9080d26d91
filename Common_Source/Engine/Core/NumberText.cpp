#include "Engine/Core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Engine
{

double ParseDouble(std::string_view text)
{
    // strtod needs a terminated string; the program never changes the C locale.
    const std::string terminated(text);
    return std::strtod(terminated.c_str(), nullptr);
}

std::string FormatFloat(float value)
{
    // A fraction, however small, keeps its two decimals: 2.999 is written 3.00.
    const int decimals = value == std::trunc(value) ? 0 : 2;
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
    {
        return "0";
    }
    return std::string(buffer, result.ptr);
}

} // namespace Engine
