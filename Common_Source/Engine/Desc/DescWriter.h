#pragma once
// Builds narrow desc text. Lists come out as "{ " + items joined by ", " + " }", or "{ }".

#include "Engine/Desc/BasicDescWriter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class DescWriter : public BasicDescWriter<char, DescWriter>
{
public:
    DescWriter& WriteUInt(std::string_view key, uint32_t value);
    // "1" or "0".
    DescWriter& WriteBool(std::string_view key, bool value);
    DescWriter& WriteIntList(std::string_view key, const std::vector<int32_t>& values);
    DescWriter& WriteInt64List(std::string_view key, const std::vector<int64_t>& values);
    DescWriter& WriteFloatPair(std::string_view key, float x, float y);
    // A list made by one of the Format*List functions, written as it is (a list of whole
    // records, as "scores.txt" holds, too: its writer keeps the records readable).
    DescWriter& WriteList(std::string_view key, std::string_view formattedList);

    static std::string FormatIntList(const std::vector<int32_t>& values);
    static std::string FormatUIntList(const std::vector<uint32_t>& values);
    static std::string FormatInt64List(const std::vector<int64_t>& values);
    static std::string FormatStringList(const std::vector<std::string>& values);
    // Each float with no decimals when whole, else two.
    static std::string FormatFloatList(const std::vector<float>& values);
};

extern template class BasicDescWriter<char, DescWriter>;

} // namespace Engine
