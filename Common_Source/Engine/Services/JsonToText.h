#pragma once

#include <json/value.h>

#include <string>

namespace Engine
{

// The system's own text of a JSON value: "" for null, arrays and objects; integers in decimal;
// reals with six decimals (at most 255 characters); strings unchanged; "true" or "false".
std::string JsonToText(const Json::Value& value);

// Parses a whole JSON text; false when it does not parse. Never throws.
[[nodiscard]] bool ParseJson(const std::string& text, Json::Value& root);

// The member of an object, or null when the value is no object or lacks it.
const Json::Value& JsonMember(const Json::Value& value, const char* key);

} // namespace Engine
