#pragma once
// Reading a whole file with limits: only regular files (a link to a device or a pipe would never
// end or never answer) and only up to a size well above the largest file the game ships or
// writes, so no file can exhaust memory or stall the program.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

// 16 MiB: the largest shipped file is a few hundred kilobytes, the largest save a few kilobytes.
constexpr size_t kMaxFileBytes = size_t{16} << 20;

enum class FileReadResult
{
    // The whole file is in the bytes (none for an empty file).
    Read,
    // Nothing exists under the path.
    Missing,
    // Something exists that cannot be read: no permission, an I/O error, no regular file, or
    // too large. The bytes are empty and the reason says why.
    Unreadable,
};

FileReadResult ReadRegularFile(const std::string& path, std::vector<uint8_t>& bytes,
                               std::string& reason, size_t limit = kMaxFileBytes);

} // namespace Engine
