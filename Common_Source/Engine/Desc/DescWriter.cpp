#include "Engine/Desc/DescWriter.h"

#include "Engine/Core/NumberText.h"
#include "Engine/Core/StringUtils.h"

#include <charconv>

namespace Engine
{

namespace
{

constexpr int kBlockIndent = 3;

template <typename Int> std::string FormatInteger(Int value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <typename Value, typename Format>
std::string FormatList(const std::vector<Value>& values, Format format)
{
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

template <typename CharT> void BasicDescWriter<CharT>::AppendNarrow(std::string_view text)
{
    if constexpr (kNarrow)
    {
        Stream.append(text);
    }
    else
    {
        Stream.append(StringToWide(text));
    }
}

template <typename CharT> void BasicDescWriter<CharT>::BeginLine(std::string_view key)
{
    Stream.append(static_cast<size_t>(Indent > 0 ? Indent : 0), CharT(' '));
    AppendNarrow(key);
}

template <typename CharT> void BasicDescWriter<CharT>::EndLine()
{
    Stream.push_back(CharT('\n'));
}

template <typename CharT>
BasicDescWriter<CharT>& BasicDescWriter<CharT>::WriteNarrowValue(std::string_view key,
                                                                 std::string_view value)
{
    BeginLine(key);
    Stream.push_back(CharT('='));
    AppendNarrow(value);
    EndLine();
    return *this;
}

template <typename CharT>
BasicDescWriter<CharT>& BasicDescWriter<CharT>::WriteInt(std::string_view key, int32_t value)
{
    return WriteNarrowValue(key, FormatInteger(value));
}

template <typename CharT>
BasicDescWriter<CharT>& BasicDescWriter<CharT>::WriteInt64(std::string_view key, int64_t value)
{
    return WriteNarrowValue(key, FormatInteger(value));
}

template <typename CharT>
BasicDescWriter<CharT>& BasicDescWriter<CharT>::WriteString(std::string_view key,
                                                            std::basic_string_view<CharT> value)
{
    BeginLine(key);
    Stream.push_back(CharT('='));
    Stream.append(value);
    EndLine();
    return *this;
}

template <typename CharT>
BasicDescWriter<CharT>& BasicDescWriter<CharT>::BeginBlock(BasicDescWriter& child,
                                                           std::string_view tag)
{
    BeginLine(tag);
    EndLine();
    BeginLine("{");
    EndLine();
    child.Stream.clear();
    child.Indent = Indent + kBlockIndent;
    return *this;
}

template <typename CharT>
BasicDescWriter<CharT>& BasicDescWriter<CharT>::EndBlock(const BasicDescWriter& child)
{
    Stream.append(child.Stream);
    BeginLine("}");
    EndLine();
    return *this;
}

template <typename CharT>
BasicDescWriter<CharT>& BasicDescWriter<CharT>::WriteUInt(std::string_view key,
                                                          uint32_t value) requires kNarrow
{
    return WriteNarrowValue(key, FormatInteger(value));
}

template <typename CharT>
BasicDescWriter<CharT>& BasicDescWriter<CharT>::WriteBool(std::string_view key,
                                                          bool value) requires kNarrow
{
    return WriteNarrowValue(key, value ? "1" : "0");
}

template <typename CharT>
BasicDescWriter<CharT>&
BasicDescWriter<CharT>::WriteIntList(std::string_view key,
                                     const std::vector<int32_t>& values) requires kNarrow
{
    return WriteNarrowValue(key, FormatIntList(values));
}

template <typename CharT>
BasicDescWriter<CharT>&
BasicDescWriter<CharT>::WriteInt64List(std::string_view key,
                                       const std::vector<int64_t>& values) requires kNarrow
{
    return WriteNarrowValue(key, FormatInt64List(values));
}

template <typename CharT>
BasicDescWriter<CharT>& BasicDescWriter<CharT>::WriteFloatPair(std::string_view key, float x,
                                                               float y) requires kNarrow
{
    return WriteNarrowValue(key, FormatFloatList({x, y}));
}

template <typename CharT>
BasicDescWriter<CharT>&
BasicDescWriter<CharT>::WriteNarrowString(std::string_view key,
                                          std::string_view value) requires(!kNarrow)
{
    return WriteNarrowValue(key, value);
}

template <typename CharT>
BasicDescWriter<CharT>&
BasicDescWriter<CharT>::WriteNarrow(std::string_view text) requires(!kNarrow)
{
    AppendNarrow(text);
    return *this;
}

template <typename CharT>
std::string
BasicDescWriter<CharT>::FormatIntList(const std::vector<int32_t>& values) requires kNarrow
{
    return FormatList(values, FormatInteger<int32_t>);
}

template <typename CharT>
std::string
BasicDescWriter<CharT>::FormatUIntList(const std::vector<uint32_t>& values) requires kNarrow
{
    return FormatList(values, FormatInteger<uint32_t>);
}

template <typename CharT>
std::string
BasicDescWriter<CharT>::FormatInt64List(const std::vector<int64_t>& values) requires kNarrow
{
    return FormatList(values, FormatInteger<int64_t>);
}

template <typename CharT>
std::string
BasicDescWriter<CharT>::FormatStringList(const std::vector<std::string>& values) requires kNarrow
{
    return FormatList(values, [](const std::string& value) { return value; });
}

template <typename CharT>
std::string
BasicDescWriter<CharT>::FormatFloatList(const std::vector<float>& values) requires kNarrow
{
    return FormatList(values, FormatFloat);
}

template class BasicDescWriter<char>;
template class BasicDescWriter<char16_t>;

} // namespace Engine
