#pragma once
// A parsed desc document or block: "[...]" section lines, key=value pairs and "<Tag>" blocks,
// each in file order. DescNode works on narrow text; WideDescNode on UTF-16 text, with narrowed
// keys, tags and sections and UTF-16 values. A block's text is parsed only when a node is set to
// it.

#include "Engine/Core/Geometry.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

template <typename CharT> class BasicDescNode
{
public:
    using String = std::basic_string<CharT>;
    static constexpr bool kNarrow = std::same_as<CharT, char>;

    BasicDescNode() = default;
    explicit BasicDescNode(const String& text);

    void SetText(const String& text);
    void Parse();
    // Hands out the blocks in turn: the tag, and `node` set to the block's text.
    bool NextBlock(std::string& tag, BasicDescNode& node);

    // The value of the first pair with exactly this key, or none.
    const String* FindValue(std::string_view key) const;

    bool GetString(std::string_view key, String& out) const;
    bool GetInt(std::string_view key, int32_t& out) const;
    bool GetInt64(std::string_view key, int64_t& out) const;

    bool GetFloat(std::string_view key, float& out) const requires kNarrow;
    bool GetBool(std::string_view key, bool& out) const requires kNarrow;
    bool GetIntList(std::string_view key, std::vector<int32_t>& out) const requires kNarrow;
    bool GetFloatList(std::string_view key, std::vector<float>& out) const requires kNarrow;
    bool GetColorList(std::string_view key, std::vector<Color>& out) const requires kNarrow;
    bool GetStringList(std::string_view key, std::vector<std::string>& out) const requires kNarrow;
    bool GetFloatPair(std::string_view key, float& x, float& y) const requires kNarrow;

    // Value converters. Lists split at every "," and every blank.
    static bool ParseBool(std::string_view value, bool& out) requires kNarrow;
    static bool ParseIntList(std::string_view value, std::vector<int32_t>& out) requires kNarrow;
    static bool ParseLongList(std::string_view value, std::vector<int32_t>& out) requires kNarrow;
    static bool ParseInt64List(std::string_view value, std::vector<int64_t>& out) requires kNarrow;
    static bool ParseFloatList(std::string_view value, std::vector<float>& out) requires kNarrow;
    static bool ParseStringList(std::string_view value,
                                std::vector<std::string>& out) requires kNarrow;
    // 0xAARRGGBB from 3 or 4 ints (red first); with 3 the alpha byte keeps the caller's value.
    static bool ParseColor(std::string_view value, uint32_t& out) requires kNarrow;
    static bool ParseRect(std::string_view value, Rect& out) requires kNarrow;
    static bool ParsePointList(std::string_view value, std::vector<Point>& out) requires kNarrow;
    static bool ParseColorList(std::string_view value, std::vector<Color>& out) requires kNarrow;
    static bool ParseWideString(std::u16string_view value, std::string& out) requires kNarrow;

    String Text;
    std::vector<std::string> Sections;
    std::vector<std::pair<std::string, String>> Pairs;
    std::vector<std::pair<std::string, String>> Blocks;
    size_t BlockCursor = 0;

private:
    // Each returns the position where parsing goes on.
    size_t ParseSection(size_t start, size_t end);
    size_t ParseBlock(size_t start, size_t end);
    size_t ParsePair(size_t start, size_t end);
};

using DescNode = BasicDescNode<char>;
using WideDescNode = BasicDescNode<char16_t>;

extern template class BasicDescNode<char>;
extern template class BasicDescNode<char16_t>;

} // namespace Engine
