/*
 * Gives the key tables in the header one overload per field type, so that visiting a row picks the
 * writer or reader call by the type of the field it points at. Each function forwards to one typed
 * call on the narrow or the UTF-16 writer or node, and a write and a read of the same type form a
 * pair. No state is held here.
 */
#include "game/profile/SaveKeys.h"

#include "Engine/Core/StringUtils.h"

namespace SaveKeys
{

void WriteValue(Engine::DescWriter& writer, const char* key, bool value)
{
    writer.WriteBool(key, value);
}

void WriteValue(Engine::DescWriter& writer, const char* key, int32_t value)
{
    writer.WriteInt(key, value);
}

void WriteValue(Engine::DescWriter& writer, const char* key, int64_t value)
{
    writer.WriteInt64(key, value);
}

void WriteValue(Engine::DescWriter& writer, const char* key, const std::vector<int64_t>& values)
{
    writer.WriteInt64List(key, values);
}

// The values become text through FormatFloatList first, so the list is written as ready text and
// not as numbers.
void WriteValue(Engine::DescWriter& writer, const char* key, const std::vector<float>& values)
{
    writer.WriteList(key, Engine::DescWriter::FormatFloatList(values));
}

void WriteValue(Engine::WideDescWriter& writer, const char* key, int32_t value)
{
    writer.WriteInt(key, value);
}

void WriteValue(Engine::WideDescWriter& writer, const char* key, int64_t value)
{
    writer.WriteInt64(key, value);
}

void WriteValue(Engine::WideDescWriter& writer, const char* key, const std::string& value)
{
    writer.WriteNarrowString(key, value);
}

void WriteValue(Engine::WideDescWriter& writer, const char* key, const std::u16string& value)
{
    writer.WriteString(key, value);
}

// The reads bind a non-const reference, so a field's type must match an overload exactly. A new
// field type in a table therefore needs its own read as well as a write.
void ReadValue(const Engine::DescNode& node, const char* key, bool& value)
{
    node.GetBool(key, value);
}

void ReadValue(const Engine::DescNode& node, const char* key, int32_t& value)
{
    node.GetInt(key, value);
}

void ReadValue(const Engine::DescNode& node, const char* key, int64_t& value)
{
    node.GetInt64(key, value);
}

void ReadValue(const Engine::DescNode& node, const char* key, std::vector<int64_t>& values)
{
    node.GetInt64List(key, values);
}

void ReadValue(const Engine::DescNode& node, const char* key, std::vector<float>& values)
{
    node.GetFloatList(key, values);
}

void ReadValue(const Engine::WideDescNode& node, const char* key, int32_t& value)
{
    node.GetInt(key, value);
}

void ReadValue(const Engine::WideDescNode& node, const char* key, int64_t& value)
{
    node.GetInt64(key, value);
}

void ReadValue(const Engine::WideDescNode& node, const char* key, std::string& value)
{
    // Starts empty so that a missing key clears the value. The other reads hand the field itself
    // to the node and so keep its old content.
    std::u16string wide;
    node.GetString(key, wide);
    value = Engine::NarrowToAscii(wide);
}

void ReadValue(const Engine::WideDescNode& node, const char* key, std::u16string& value)
{
    node.GetString(key, value);
}

} // namespace SaveKeys
