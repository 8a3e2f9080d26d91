/*
 * Gives the section readers typed access to JSON members and one shared failure record. The
 * getters look a member up through Member, return the fallback or null when it is absent or null,
 * and call Fail when its type is wrong. A failure does not throw or stop anything: the getter
 * still returns a usable value, so callers must check Failed before relying on the result. The
 * record lives in Shared, so a failure in one section is seen by every reader built on the same
 * state.
 */
#include "Engine/Platform/Skeletal/JsonSectionReader.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace Skeletal
{
namespace
{

// Reads two hex digits of either case as a 0..1 channel; the caller must ensure both exist. "80"
// gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
std::optional<float> HexByte(std::string_view text, size_t at)
{
    float value = 0.0f;
    for (size_t i = at; i < at + 2; ++i)
    {
        const char ch = text[i];
        int digit = 0;
        if (ch >= '0' && ch <= '9')
        {
            digit = ch - '0';
        }
        else if (ch >= 'a' && ch <= 'f')
        {
            digit = ch - 'a' + 10;
        }
        else if (ch >= 'A' && ch <= 'F')
        {
            digit = ch - 'A' + 10;
        }
        else
        {
            return std::nullopt;
        }
        value = value * 16.0f + static_cast<float>(digit);
    }
    return value / 255.0f;
}

// "RRGGBBAA", or "RRGGBB" with full alpha.
std::optional<Color> ParseColor(std::string_view text)
{
    // Only these lengths pass, so the loop below always finds complete digit pairs.
    if (text.size() != 8 && text.size() != 6)
    {
        return std::nullopt;
    }
    // Six digits fill three channels and leave alpha at this initial 1.
    std::array<float, 4> channels{1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < text.size() / 2; ++i)
    {
        const auto channel = HexByte(text, i * 2);
        if (!channel)
        {
            return std::nullopt;
        }
        channels[i] = *channel;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace

const Json::Value* JsonSectionReader::Member(const Json::Value& object, const char* key)
{
    if (!object.isObject())
    {
        return nullptr;
    }
    // find looks the key up without inserting it and gives null when it is absent.
    return object.find(key, key + std::strlen(key));
}

void JsonSectionReader::Fail(const std::string& what)
{
    // Later failures are often consequences of the first, so only that one is kept. With context
    // "bone arm" the message reads "bone arm: a reason".
    if (!shared_.failed)
    {
        shared_.failed = true;
        shared_.message = shared_.context.empty() ? what : shared_.context + ": " + what;
    }
}

float JsonSectionReader::Float(const Json::Value& object, const char* key, float fallback)
{
    const Json::Value* value = Member(object, key);
    if (value == nullptr || value->isNull())
    {
        return fallback;
    }
    if (!value->isNumeric())
    {
        Fail(std::string("\"") + key + "\" is not a number");
        return fallback;
    }
    return value->asFloat();
}

int JsonSectionReader::Int(const Json::Value& object, const char* key, int fallback)
{
    const Json::Value* value = Member(object, key);
    if (value == nullptr || value->isNull())
    {
        return fallback;
    }
    return AsInt(*value, key, fallback);
}

int JsonSectionReader::AsInt(const Json::Value& value, const char* what, int fallback)
{
    // Unlike Int, a null value fails here instead of giving the fallback.
    if (!value.isNumeric())
    {
        Fail(std::string("\"") + what + "\" is not a number");
        return fallback;
    }
    // A double holds every int exactly, so the checks lose nothing: 3.0 passes and 3.5 fails. The
    // range must be tested before the cast, which is undefined for values outside int. NaN fails
    // too, as it never equals its own floor.
    const double number = value.asDouble();
    if (number != std::floor(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
    {
        Fail(std::string("\"") + what + "\" is not an integer");
        return fallback;
    }
    return static_cast<int>(number);
}

bool JsonSectionReader::Bool(const Json::Value& object, const char* key, bool fallback)
{
    const Json::Value* value = Member(object, key);
    if (value == nullptr || value->isNull())
    {
        return fallback;
    }
    if (!value->isBool())
    {
        Fail(std::string("\"") + key + "\" is not a boolean");
        return fallback;
    }
    return value->asBool();
}

std::string JsonSectionReader::String(const Json::Value& object, const char* key,
                                      const std::string& fallback)
{
    const Json::Value* value = Member(object, key);
    if (value == nullptr || value->isNull())
    {
        return fallback;
    }
    if (!value->isString())
    {
        Fail(std::string("\"") + key + "\" is not a string");
        return fallback;
    }
    return value->asString();
}

Color JsonSectionReader::ColorValue(const Json::Value& object, const char* key)
{
    const std::string text = String(object, key, "");
    // An empty string counts as missing and gives white. A member of the wrong type also arrives
    // here as empty, with its failure already recorded by String.
    if (text.empty())
    {
        return Color{};
    }
    const auto color = ParseColor(text);
    if (!color)
    {
        Fail(std::string("\"") + key + "\" is not a colour");
        return Color{};
    }
    return *color;
}

const Json::Value* JsonSectionReader::Array(const Json::Value& object, const char* key)
{
    const Json::Value* value = Member(object, key);
    if (value == nullptr || value->isNull())
    {
        // Null alone does not mean an error; only Failed tells an absent member from a mistyped
        // one.
        return nullptr;
    }
    if (!value->isArray())
    {
        Fail(std::string("\"") + key + "\" is not an array");
        return nullptr;
    }
    return value;
}

const Json::Value* JsonSectionReader::Object(const Json::Value& object, const char* key)
{
    const Json::Value* value = Member(object, key);
    if (value == nullptr || value->isNull())
    {
        return nullptr;
    }
    if (!value->isObject())
    {
        Fail(std::string("\"") + key + "\" is not an object");
        return nullptr;
    }
    return value;
}

bool JsonSectionReader::Numbers(const Json::Value& array, std::vector<float>& out, float factor)
{
    // Old contents are replaced, not appended to. On failure the output keeps the elements
    // converted so far.
    out.clear();
    out.reserve(array.size());
    for (Json::ArrayIndex i = 0; i < array.size(); ++i)
    {
        if (!array[i].isNumeric())
        {
            Fail("an array holds a value that is not a number");
            return false;
        }
        out.push_back(array[i].asFloat() * factor);
    }
    return true;
}

} // namespace Skeletal
