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
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (result.ec != std::errc())
    {
        return "0";
    }
    std::string text(buffer, result.ptr);
    // Whole as written: 2.999 comes out as 3, not 3.00, so that it reads back to what is
    // written again.
    if (text.ends_with(".00"))
    {
        text.resize(text.size() - 3);
    }
    return text;
}

} // namespace Engine
