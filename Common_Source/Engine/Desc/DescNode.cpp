/*
 * Turns the text values of a desc document into typed ones. The keyed getters fetch a value with
 * CheckedValue, naming the expected form and a test for it, then pass it to a converter. The list
 * converters share one path: Tokenise cuts the text, ParseList converts each token, and colours,
 * rects and points are built from the resulting numbers. The form tests walk the same tokens, so
 * check and conversion agree on where an item begins and ends.
 */
#include "Engine/Desc/DescNode.h"

#include "Engine/Core/NumberText.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Desc/DescValueForm.h"

#include <algorithm>

namespace Engine
{

namespace
{

// Works on its own copy, so the caller's text stays as it was.
std::string TrimBothNarrow(std::string text)
{
    TrimRight(text);
    return TrimLeft(text);
}

// Splits at every "," and every blank; a separator right after another gives an empty token.
template <typename Convert> void Tokenise(std::string_view value, Convert convert)
{
    size_t at = 0;
    while (true)
    {
        // Blanks ahead of a token are dropped, so "1, 2" gives "1" and "2". A comma is not, so
        // "1,,2" gives an empty token in the middle.
        while (at < value.size() && value[at] == ' ')
        {
            ++at;
        }
        // Also ends a list with a trailing comma: "1," gives one token, not a second empty one.
        if (at >= value.size())
        {
            return;
        }
        // With no separator left, find_first_of gives npos; the size takes its place so that the
        // last token runs to the end and the next round stops.
        const size_t separator = std::min(value.find_first_of(", ", at), value.size());
        convert(value.substr(at, separator - at));
        at = separator + 1;
    }
}

// Replaces what `out` held and succeeds for any text; an empty value gives an empty list, so
// callers that need a certain length must test the size themselves.
template <typename Value, typename Convert>
bool ParseList(std::string_view value, std::vector<Value>& out, Convert convert)
{
    out.clear();
    Tokenise(value, [&](std::string_view token) { out.push_back(convert(token)); });
    return true;
}

// Read in double precision, then narrowed to float.
float ParseFloatToken(std::string_view token)
{
    return static_cast<float>(ParseDouble(token));
}

// A list reads whole when no brace is left in it and every item reads whole.
template <typename Whole> bool IsWholeList(std::string_view value, Whole whole)
{
    bool items = value.find_first_of("{}") == std::string_view::npos;
    // After the first bad item `whole` is no longer called. A value without tokens passes.
    Tokenise(value, [&](std::string_view token) { items = items && whole(token); });
    return items;
}

// An empty item fails here, as IsInteger wants at least one digit, and so does a number outside
// the range of Int.
template <typename Int> bool IsIntegerList(std::string_view value)
{
    return IsWholeList(value, DescValueForm::IsInteger<Int, char>);
}

bool IsNumberList(std::string_view value)
{
    return IsWholeList(value, DescValueForm::IsNumber);
}

// The items are counted separately because IsNumberList accepts a list of any length.
bool IsNumberPair(std::string_view value)
{
    size_t items = 0;
    Tokenise(value, [&](std::string_view) { ++items; });
    return items == 2 && IsNumberList(value);
}

// Only a leftover brace fails; empty items pass.
bool IsAnyList(std::string_view value)
{
    return IsWholeList(value, [](std::string_view) { return true; });
}

} // namespace

// `out` is written only inside the callback, so a caller can set its default beforehand.
bool DescNode::GetFloat(std::string_view key, float& out) const
{
    return ConvertNonEmpty(CheckedValue(key, "a number", DescValueForm::IsNumber),
                           [&](const String& value) { out = ParseFloatToken(value); });
}

// ParseBool takes more than IsFlag does: "2" is not a whole flag, yet it converts to true.
bool DescNode::GetBool(std::string_view key, bool& out) const
{
    const String* value = CheckedValue(key, "0 or 1", DescValueForm::IsFlag);
    return value != nullptr && ParseBool(*value, out);
}

// Without a value the converter is not reached, so `out` keeps its old items instead of being
// cleared. The other list getters do the same.
bool DescNode::GetIntList(std::string_view key, std::vector<int32_t>& out) const
{
    const String* value = CheckedValue(key, "a list of integers", IsIntegerList<int32_t>);
    return value != nullptr && ParseIntList(*value, out);
}

bool DescNode::GetInt64List(std::string_view key, std::vector<int64_t>& out) const
{
    const String* value = CheckedValue(key, "a list of integers", IsIntegerList<int64_t>);
    return value != nullptr && ParseInt64List(*value, out);
}

bool DescNode::GetFloatList(std::string_view key, std::vector<float>& out) const
{
    const String* value = CheckedValue(key, "a list of numbers", IsNumberList);
    return value != nullptr && ParseFloatList(*value, out);
}

bool DescNode::GetColorList(std::string_view key, std::vector<Color>& out) const
{
    const String* value = CheckedValue(key, "a list of numbers", IsNumberList);
    return value != nullptr && ParseColorList(*value, out);
}

bool DescNode::GetStringList(std::string_view key, std::vector<std::string>& out) const
{
    const String* value = CheckedValue(key, "a list", IsAnyList);
    return value != nullptr && ParseStringList(*value, out);
}

// Reads into a local list first, so x and y change together or not at all: "3, 4" sets 3 and 4,
// while "3" leaves both alone.
bool DescNode::GetFloatPair(std::string_view key, float& x, float& y) const
{
    const String* value = CheckedValue(key, "two numbers", IsNumberPair);
    std::vector<float> values;
    if (value == nullptr || !ParseFloatList(*value, values) || values.size() != 2)
    {
        return false;
    }
    x = values[0];
    y = values[1];
    return true;
}

bool DescNode::ParseBool(std::string_view value, bool& out)
{
    if (value.empty())
    {
        return false;
    }
    out = !(value == "0" || value == "false");
    return true;
}

bool DescNode::ParseIntList(std::string_view value, std::vector<int32_t>& out)
{
    return ParseList(value, out, ParseInt32);
}

// The items are 32 bits wide, exactly as in ParseIntList.
bool DescNode::ParseLongList(std::string_view value, std::vector<int32_t>& out)
{
    return ParseList(value, out, ParseInt32);
}

bool DescNode::ParseInt64List(std::string_view value, std::vector<int64_t>& out)
{
    return ParseList(value, out, ParseInt64);
}

bool DescNode::ParseFloatList(std::string_view value, std::vector<float>& out)
{
    return ParseList(value, out, ParseFloatToken);
}

bool DescNode::ParseStringList(std::string_view value, std::vector<std::string>& out)
{
    // Tokens hold no spaces by now; the trim is for other white space, such as tabs or line feeds
    // around an item.
    return ParseList(value, out,
                     [](std::string_view token) { return TrimBothNarrow(std::string(token)); });
}

bool DescNode::ParseColor(std::string_view value, uint32_t& out)
{
    std::vector<int32_t> values;
    ParseIntList(value, values);
    if (values.size() != 3 && values.size() != 4)
    {
        return false;
    }
    // Only the low byte of a channel counts, so 256 becomes 0 and -1 becomes 255.
    const auto channel = [&](size_t i) { return static_cast<uint32_t>(values[i]) & 0xFFu; };
    // The old alpha has to be taken from `out` before the next line overwrites it. With `out` at
    // 0x80000000, "255, 128, 0" gives 0x80FF8000.
    const uint32_t alpha = values.size() == 4 ? channel(3) : (out >> 24) & 0xFFu;
    out = alpha << 24 | channel(0) << 16 | channel(1) << 8 | channel(2);
    return true;
}

// Needs exactly four numbers, taken in the order of Rect's fields; otherwise `out` is untouched.
bool DescNode::ParseRect(std::string_view value, Rect& out)
{
    std::vector<float> values;
    ParseFloatList(value, values);
    if (values.size() != 4)
    {
        return false;
    }
    out = Rect{values[0], values[1], values[2], values[3]};
    return true;
}

bool DescNode::ParsePointList(std::string_view value, std::vector<Point>& out)
{
    std::vector<float> values;
    ParseFloatList(value, values);
    out.clear();
    // Adding to i rather than subtracting from the unsigned size keeps an empty list from wrapping
    // around. Five values give two points.
    for (size_t i = 0; i + 1 < values.size(); i += 2)
    {
        out.push_back(Point{values[i], values[i + 1]});
    }
    return true;
}

bool DescNode::ParseColorList(std::string_view value, std::vector<Color>& out)
{
    std::vector<float> values;
    ParseFloatList(value, values);
    out.clear();
    // Six values give one colour; "255, 0, 0, 255" becomes 1, 0, 0, 1.
    for (size_t i = 0; i + 3 < values.size(); i += 4)
    {
        out.push_back(Color{values[i] / 255.0f, values[i + 1] / 255.0f, values[i + 2] / 255.0f,
                            values[i + 3] / 255.0f});
    }
    return true;
}

bool DescNode::ParseWideString(std::u16string_view value, std::string& out)
{
    NarrowToAscii(value.data(), value.size(), out);
    return true;
}

} // namespace Engine
