#pragma once
// Whether a value of a desc text is whole in the form the writers give it: an integer as an
// optional "-" and digits within its type's range, a number as that with an optional "." and
// digits, a flag as "0", "1", "false" or "true". Leading zeros pass; blanks, signs the writers
// never write, exponents and any other character do not.

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

namespace Engine::DescValueForm
{

template <typename Int, typename CharT> bool IsInteger(std::basic_string_view<CharT> value)
{
    std::string ascii;
    for (const CharT unit : value)
    {
        if (unit != CharT('-') && (unit < CharT('0') || unit > CharT('9')))
        {
            return false;
        }
        ascii.push_back(static_cast<char>(unit));
    }
    Int parsed{};
    const char* end = ascii.data() + ascii.size();
    const auto [stop, error] = std::from_chars(ascii.data(), end, parsed);
    return !ascii.empty() && error == std::errc() && stop == end;
}

inline bool IsNumber(std::string_view value)
{
    const auto digits = [](std::string_view part)
    { return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos; };
    if (value.starts_with('-'))
    {
        value.remove_prefix(1);
    }
    const size_t point = value.find('.');
    return point == std::string_view::npos
               ? digits(value)
               : digits(value.substr(0, point)) && digits(value.substr(point + 1));
}

inline bool IsFlag(std::string_view value)
{
    return value == "0" || value == "1" || value == "false" || value == "true";
}

} // namespace Engine::DescValueForm
