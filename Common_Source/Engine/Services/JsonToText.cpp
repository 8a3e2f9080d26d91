/*
 * Turns single JSON values into text, and offers parsing and member lookup that answer bad input
 * with a return value callers can test.
 */
#include "Engine/Services/JsonToText.h"

#include <json/reader.h>

#include <charconv>
#include <exception>
#include <memory>

namespace Engine
{

namespace
{

constexpr size_t kMaxRealText = 255;

// The longest 64-bit integer takes 20 characters, sign included, so the buffer cannot run out.
template <typename T> std::string ToDecimal(T number)
{
    char buffer[32];
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof(buffer), number);
    return std::string(buffer, end.ptr);
}

// Fixed with six decimals, as "%lf" prints it in the C locale, whatever the program's locale.
std::string RealText(double number)
{
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // makes 317 characters, which fits.
    char buffer[400];
    const std::to_chars_result end =
        std::to_chars(buffer, buffer + sizeof(buffer), number, std::chars_format::fixed, 6);
    if (end.ec != std::errc())
    {
        return "";
    }
    std::string text(buffer, end.ptr);
    // For example 1e300 gives 301 digits, a point and six decimals, 308 characters, of which the
    // first 255 stay.
    if (text.size() > kMaxRealText)
    {
        text.resize(kMaxRealText);
    }
    return text;
}

} // namespace

std::string JsonToText(const Json::Value& value)
{
    switch (value.type())
    {
    case Json::intValue:
        return ToDecimal(value.asLargestInt());
    case Json::uintValue:
        return ToDecimal(value.asLargestUInt());
    case Json::realValue:
        return RealText(value.asDouble());
    case Json::stringValue:
    {
        const char* begin = nullptr;
        const char* end = nullptr;
        // Taking both ends keeps a string with embedded zero characters whole.
        return value.getString(&begin, &end) ? std::string(begin, end) : std::string();
    }
    case Json::booleanValue:
        return value.asBool() ? "true" : "false";
    case Json::nullValue:
    case Json::arrayValue:
    case Json::objectValue:
        break;
    }
    return "";
}

bool ParseJson(const std::string& text, Json::Value& root)
{
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    try
    {
        return reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    }
    catch (const std::exception&)
    {
        // jsoncpp throws for texts nested too deeply.
        return false;
    }
}

// The result refers into value itself or to one shared null, so it must not outlive value. Lookups
// can be chained without checks, because a missing member is no object and yields the null again.
const Json::Value& JsonMember(const Json::Value& value, const char* key)
{
    static const Json::Value none;
    if (!value.isObject())
    {
        return none;
    }
    const Json::Value* member = value.find(key, key + std::char_traits<char>::length(key));
    return member != nullptr ? *member : none;
}

} // namespace Engine
