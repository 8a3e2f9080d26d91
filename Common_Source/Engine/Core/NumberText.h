#pragma once
// Numbers read and written the way the C runtime does it in the C locale, for narrow and UTF-16
// text alike: leading white space is skipped, a number is read up to the first character that
// cannot continue it, text that is not a number gives 0, and values out of range saturate.

#include "Engine/Core/StringUtils.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace Engine
{

template <typename Int, typename CharT> Int ParseDecimal(std::basic_string_view<CharT> text)
{
    size_t at = 0;
    while (at < text.size() && IsWhiteSpace(text[at]))
    {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == CharT('-') || text[at] == CharT('+')))
    {
        negative = text[at] == CharT('-');
        ++at;
    }
    // Accumulate towards the sign so that the most negative value fits.
    constexpr Int kMax = std::numeric_limits<Int>::max();
    constexpr Int kMin = std::numeric_limits<Int>::min();
    Int value = 0;
    for (; at < text.size() && text[at] >= CharT('0') && text[at] <= CharT('9'); ++at)
    {
        const Int digit = static_cast<Int>(text[at] - CharT('0'));
        if (negative)
        {
            if (value < (kMin + digit) / 10)
            {
                return kMin;
            }
            value = value * 10 - digit;
        }
        else
        {
            if (value > (kMax - digit) / 10)
            {
                return kMax;
            }
            value = value * 10 + digit;
        }
    }
    return value;
}

inline int32_t ParseInt32(std::string_view text)
{
    return ParseDecimal<int32_t>(text);
}

inline int64_t ParseInt64(std::string_view text)
{
    return ParseDecimal<int64_t>(text);
}

template <typename Int> std::string FormatDecimal(Int value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// As atof: decimal or hexadecimal fractions, exponents, "inf" and "nan".
double ParseDouble(std::string_view text);

// Fixed point: no decimals when the value has no fractional part, else two.
std::string FormatFloat(float value);

} // namespace Engine
