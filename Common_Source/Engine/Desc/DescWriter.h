#pragma once
// Builds desc text line by line: indent, key, "=", value, line feed. A block is its tag, "{",
// the lines of a child writer 3 spaces deeper, and "}". DescWriter writes narrow text,
// WideDescWriter UTF-16 text with keys and tags widened byte by byte.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

template <typename CharT> class BasicDescWriter
{
public:
    using String = std::basic_string<CharT>;
    static constexpr bool kNarrow = std::same_as<CharT, char>;

    BasicDescWriter& WriteInt(std::string_view key, int32_t value);
    BasicDescWriter& WriteInt64(std::string_view key, int64_t value);
    BasicDescWriter& WriteString(std::string_view key, std::basic_string_view<CharT> value);
    BasicDescWriter& BeginBlock(BasicDescWriter& child, std::string_view tag);
    BasicDescWriter& EndBlock(const BasicDescWriter& child);

    BasicDescWriter& WriteUInt(std::string_view key, uint32_t value) requires kNarrow;
    BasicDescWriter& WriteBool(std::string_view key, bool value) requires kNarrow;
    BasicDescWriter& WriteIntList(std::string_view key,
                                  const std::vector<int32_t>& values) requires kNarrow;
    BasicDescWriter& WriteInt64List(std::string_view key,
                                    const std::vector<int64_t>& values) requires kNarrow;
    BasicDescWriter& WriteFloatPair(std::string_view key, float x, float y) requires kNarrow;

    BasicDescWriter& WriteNarrowString(std::string_view key,
                                       std::string_view value) requires(!kNarrow);
    // Appends narrow text widened byte by byte.
    BasicDescWriter& WriteNarrow(std::string_view text) requires(!kNarrow);

    // "{ " + items joined by ", " + " }", or "{ }" when empty.
    static std::string FormatIntList(const std::vector<int32_t>& values) requires kNarrow;
    static std::string FormatUIntList(const std::vector<uint32_t>& values) requires kNarrow;
    static std::string FormatInt64List(const std::vector<int64_t>& values) requires kNarrow;
    static std::string FormatStringList(const std::vector<std::string>& values) requires kNarrow;
    // Each float with no decimals when whole, else two.
    static std::string FormatFloatList(const std::vector<float>& values) requires kNarrow;

    const String& Text() const { return Stream; }

    int Indent = 0;

private:
    void AppendNarrow(std::string_view text);
    void BeginLine(std::string_view key);
    void EndLine();
    BasicDescWriter& WriteNarrowValue(std::string_view key, std::string_view value);

    String Stream;
};

using DescWriter = BasicDescWriter<char>;
using WideDescWriter = BasicDescWriter<char16_t>;

extern template class BasicDescWriter<char>;
extern template class BasicDescWriter<char16_t>;

} // namespace Engine
