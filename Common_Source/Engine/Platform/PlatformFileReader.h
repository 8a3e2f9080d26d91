#pragma once
// The few files the platform reads itself (the window's .ini file beside the program, the cursor
// file) come through a reader handed in from above, so that the platform includes nothing of the
// floors above it: the program installs the file system's reader with its limits
// (ConstructGlobalObjects), tests a recording one. Without a reader the platform reads no file.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine
{
// Fills the bytes with the whole file and answers true; false when it is missing or unreadable.
using PlatformFileReader =
    std::function<bool(const std::string& path, std::vector<uint8_t>& bytes)>;
void SetPlatformFileReader(PlatformFileReader reader);
// Reads through the installed reader; false without one.
[[nodiscard]] bool ReadPlatformFile(const std::string& path, std::vector<uint8_t>& bytes);
} // namespace Engine
