#pragma once
// A parsed desc document over narrow text, with the value converters and keyed getters that every
// reader uses.

#include "Engine/Core/Geometry.h"
#include "Engine/Desc/BasicDescNode.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class DescNode : public BasicDescNode<char>
{
public:
    using BasicDescNode::BasicDescNode;

    // With a check, each notes the key as asked for and reports a value that does not read
    // whole: a number or flag with anything else in it, a list with an item that is not a number
    // (a list whose braces do not pair keeps one in its value, which is not).
    bool GetFloat(std::string_view key, float& out) const;
    bool GetBool(std::string_view key, bool& out) const;
    bool GetIntList(std::string_view key, std::vector<int32_t>& out) const;
    bool GetInt64List(std::string_view key, std::vector<int64_t>& out) const;
    bool GetFloatList(std::string_view key, std::vector<float>& out) const;
    bool GetColorList(std::string_view key, std::vector<Color>& out) const;
    bool GetStringList(std::string_view key, std::vector<std::string>& out) const;
    // Exactly two values.
    bool GetFloatPair(std::string_view key, float& x, float& y) const;

    // Value converters. Lists split at every "," and every blank; a separator right after another
    // gives an empty item.
    // Empty: false. Otherwise false exactly for "0" and "false".
    [[nodiscard]] static bool ParseBool(std::string_view value, bool& out);
    static bool ParseIntList(std::string_view value, std::vector<int32_t>& out);
    static bool ParseLongList(std::string_view value, std::vector<int32_t>& out);
    static bool ParseInt64List(std::string_view value, std::vector<int64_t>& out);
    static bool ParseFloatList(std::string_view value, std::vector<float>& out);
    // Items trimmed of white space.
    static bool ParseStringList(std::string_view value, std::vector<std::string>& out);
    // 0xAARRGGBB from 3 or 4 ints (red first); with 3 the alpha byte keeps the caller's value.
    [[nodiscard]] static bool ParseColor(std::string_view value, uint32_t& out);
    [[nodiscard]] static bool ParseRect(std::string_view value, Rect& out);
    // Pairs of floats; an odd last value is ignored.
    static bool ParsePointList(std::string_view value, std::vector<Point>& out);
    // Groups of four floats divided by 255; an incomplete last group is ignored.
    static bool ParseColorList(std::string_view value, std::vector<Color>& out);
    static bool ParseWideString(std::u16string_view value, std::string& out);
};

} // namespace Engine
