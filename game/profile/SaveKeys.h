#pragma once
// A save's keys as one table that its writer and its reader both walk, so that each key is named
// once. A row is a key and the field it holds: a member of the saved record (MemberRow), or for a
// file of statics the variable itself (Row). The field's type says how the value is written and
// read. The save check knows a key by the reader's ask for it, so the table serves it too.

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"
#include "Engine/Desc/WideDescNode.h"
#include "Engine/Desc/WideDescWriter.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace SaveKeys
{

template <typename... Types> using Row = std::pair<const char*, std::variant<Types*...>>;

template <typename Record, typename... Types>
using MemberRow = std::pair<const char*, std::variant<Types Record::*...>>;

// Flags as "1" or "0"; in the UTF-16 file a narrow string widened byte by byte; float lists
// through FormatFloatList.
void WriteValue(Engine::DescWriter& writer, const char* key, bool value);
void WriteValue(Engine::DescWriter& writer, const char* key, int32_t value);
void WriteValue(Engine::DescWriter& writer, const char* key, int64_t value);
void WriteValue(Engine::DescWriter& writer, const char* key, const std::vector<int64_t>& values);
void WriteValue(Engine::DescWriter& writer, const char* key, const std::vector<float>& values);
void WriteValue(Engine::WideDescWriter& writer, const char* key, int32_t value);
void WriteValue(Engine::WideDescWriter& writer, const char* key, int64_t value);
void WriteValue(Engine::WideDescWriter& writer, const char* key, const std::string& value);
void WriteValue(Engine::WideDescWriter& writer, const char* key, const std::u16string& value);

// A missing key leaves the field as it was, but for a narrow string of the UTF-16 file: it reads
// as its ASCII, "" when the key is missing.
void ReadValue(const Engine::DescNode& node, const char* key, bool& value);
void ReadValue(const Engine::DescNode& node, const char* key, int32_t& value);
void ReadValue(const Engine::DescNode& node, const char* key, int64_t& value);
void ReadValue(const Engine::DescNode& node, const char* key, std::vector<int64_t>& values);
void ReadValue(const Engine::DescNode& node, const char* key, std::vector<float>& values);
void ReadValue(const Engine::WideDescNode& node, const char* key, int32_t& value);
void ReadValue(const Engine::WideDescNode& node, const char* key, int64_t& value);
void ReadValue(const Engine::WideDescNode& node, const char* key, std::string& value);
void ReadValue(const Engine::WideDescNode& node, const char* key, std::u16string& value);

template <typename Writer, typename TableRow> void WriteRow(Writer& writer, const TableRow& row)
{
    std::visit([&](const auto* field) { WriteValue(writer, row.first, *field); }, row.second);
}

template <typename Node, typename TableRow> void ReadRow(const Node& node, const TableRow& row)
{
    std::visit([&](auto* field) { ReadValue(node, row.first, *field); }, row.second);
}

// The key of the row that holds `field` (a variable's or a member's pointer), or "".
template <typename Rows, typename Field> const char* KeyOf(const Rows& rows, Field field)
{
    for (const auto& row : rows)
    {
        const Field* held = std::get_if<Field>(&row.second);
        if (held != nullptr && *held == field)
        {
            return row.first;
        }
    }
    return "";
}

// Every row, in the table's order.
template <typename Writer, typename Rows> void Write(Writer& writer, const Rows& rows)
{
    for (const auto& row : rows)
    {
        WriteRow(writer, row);
    }
}

template <typename Node, typename Rows> void Read(const Node& node, const Rows& rows)
{
    for (const auto& row : rows)
    {
        ReadRow(node, row);
    }
}

// Every row of a record's table, in the table's order.
template <typename Writer, typename Record, typename Rows>
void Write(Writer& writer, const Record& record, const Rows& rows)
{
    for (const auto& row : rows)
    {
        std::visit([&](auto member) { WriteValue(writer, row.first, record.*member); }, row.second);
    }
}

template <typename Node, typename Record, typename Rows>
void Read(const Node& node, Record& record, const Rows& rows)
{
    for (const auto& row : rows)
    {
        std::visit([&](auto member) { ReadValue(node, row.first, record.*member); }, row.second);
    }
}

} // namespace SaveKeys
