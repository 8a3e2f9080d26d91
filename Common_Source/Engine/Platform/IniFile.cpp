/*
 * Looks up one integer in .ini text by scanning it line by line, remembering whether the current
 * section is the wanted one. IniReadInt only loads the file and passes its text on. Nothing is
 * cached, so each call reads and scans again.
 */
#include "Engine/Platform/IniFile.h"

#include "Engine/Platform/PlatformFileReader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace Engine
{
namespace
{
std::string Trim(const std::string& s)
{
    size_t begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
    {
        return {};
    }
    size_t end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y)
                      {
                          return std::tolower(static_cast<unsigned char>(x)) ==
                                 std::tolower(static_cast<unsigned char>(y));
                      });
}

// Accepts an optional sign and then digits, ignoring what follows: "12abc" gives 12, while "abc"
// fails and leaves value unchanged.
bool ParseLeadingInt(const std::string& text, int32_t& value)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
    {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
    {
        return false;
    }
    int64_t result = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    {
        // Capped at one above the largest positive value, so that -2147483648 still fits and long
        // digit runs cannot overflow. A positive 99999999999 ends as 2147483647.
        result = std::min<int64_t>(result * 10 + (text[i] - '0'), 0x80000000LL);
    }
    result = negative ? -result : std::min<int64_t>(result, 0x7FFFFFFF);
    value = static_cast<int32_t>(result);
    return true;
}
} // namespace

int32_t IniReadIntFromText(const std::string& text, const std::string& section,
                           const std::string& key, int32_t defaultValue)
{
    std::istringstream lines(text);
    std::string line;
    bool inSection = false;
    while (std::getline(lines, line))
    {
        line = Trim(line);
        if (line.empty() || line[0] == ';')
        {
            continue;
        }
        if (line.front() == '[')
        {
            size_t close = line.find(']');
            // A header without a closing bracket matches no section, so the keys below it are
            // skipped.
            inSection = close != std::string::npos &&
                        EqualsNoCase(Trim(line.substr(1, close - 1)), section);
            continue;
        }
        size_t eq = line.find('=');
        if (!inSection || eq == std::string::npos || !EqualsNoCase(Trim(line.substr(0, eq)), key))
        {
            continue;
        }
        int32_t value = 0;
        // The first matching key decides: if its value is not a number the default is returned,
        // and later duplicates are not tried.
        return ParseLeadingInt(Trim(line.substr(eq + 1)), value) ? value : defaultValue;
    }
    return defaultValue;
}

int32_t IniReadInt(const std::string& path, const std::string& section, const std::string& key,
                   int32_t defaultValue)
{
    std::vector<uint8_t> bytes;
    if (!ReadPlatformFile(path, bytes))
    {
        return defaultValue;
    }
    return IniReadIntFromText(std::string(bytes.begin(), bytes.end()), section, key, defaultValue);
}
} // namespace Engine
