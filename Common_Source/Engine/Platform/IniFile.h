#pragma once

#include <cstdint>
#include <string>

namespace Engine
{
// Reads an integer key of an .ini file (through the platform's file reader,
// PlatformFileReader.h): section and key ignore case, the value is its leading integer, and the
// default is returned when the file, section, key or number is missing.
int32_t IniReadInt(const std::string& path, const std::string& section, const std::string& key,
                   int32_t defaultValue);

// The same over the file's text, for callers that already hold it.
int32_t IniReadIntFromText(const std::string& text, const std::string& section,
                           const std::string& key, int32_t defaultValue);
} // namespace Engine
