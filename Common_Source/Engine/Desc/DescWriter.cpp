/*
 * Formats typed values as desc text and passes them to WriteNarrowValue under their key. Each list
 * goes through FormatList, which differs only in the item formatter it is given. The Format
 * functions are static, so a list can also be made beforehand and written with WriteList.
 */
#include "Engine/Desc/DescWriter.h"

#include "Engine/Core/NumberText.h"

namespace Engine
{

namespace
{

// 1 and 2 give "{ 1, 2 }".
template <typename Value, typename Format>
std::string FormatList(const std::vector<Value>& values, Format format)
{
    // Without this case an empty list would come out with two blanks between its braces.
    if (values.empty())
    {
        return "{ }";
    }
    std::string out = "{ ";
    for (size_t i = 0; i < values.size(); ++i)
    {
        if (i > 0)
        {
            out += ", ";
        }
        out += format(values[i]);
    }
    out += " }";
    return out;
}

} // namespace

DescWriter& DescWriter::WriteUInt(std::string_view key, uint32_t value)
{
    return WriteNarrowValue(key, FormatDecimal(value));
}

DescWriter& DescWriter::WriteBool(std::string_view key, bool value)
{
    return WriteNarrowValue(key, value ? "1" : "0");
}

DescWriter& DescWriter::WriteIntList(std::string_view key, const std::vector<int32_t>& values)
{
    return WriteNarrowValue(key, FormatIntList(values));
}

DescWriter& DescWriter::WriteInt64List(std::string_view key, const std::vector<int64_t>& values)
{
    return WriteNarrowValue(key, FormatInt64List(values));
}

DescWriter& DescWriter::WriteFloatPair(std::string_view key, float x, float y)
{
    return WriteNarrowValue(key, FormatFloatList({x, y}));
}

// Nothing is checked or escaped here; the caller answers for the braces and separators.
DescWriter& DescWriter::WriteList(std::string_view key, std::string_view formattedList)
{
    return WriteNarrowValue(key, formattedList);
}

std::string DescWriter::FormatIntList(const std::vector<int32_t>& values)
{
    return FormatList(values, FormatDecimal<int32_t>);
}

std::string DescWriter::FormatUIntList(const std::vector<uint32_t>& values)
{
    return FormatList(values, FormatDecimal<uint32_t>);
}

std::string DescWriter::FormatInt64List(const std::vector<int64_t>& values)
{
    return FormatList(values, FormatDecimal<int64_t>);
}

// Items go in unquoted, so they must hold no comma or blank: DescNode's list converter would read
// "a b" back as two items.
std::string DescWriter::FormatStringList(const std::vector<std::string>& values)
{
    return FormatList(values, [](const std::string& value) { return value; });
}

std::string DescWriter::FormatFloatList(const std::vector<float>& values)
{
    return FormatList(values, FormatFloat);
}

} // namespace Engine
