/*
 * Opens a path, checks the open descriptor for a regular file within the limit, and copies its
 * content chunk by chunk into the caller's vector. A path under which nothing exists is Missing;
 * every other failure ends in Refuse, which empties the bytes and hands over the reason. The type
 * and size are taken from the descriptor and not from the path, so the file that was checked is
 * the one that is read.
 */
#include "Engine/Files/FileRead.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Engine
{

namespace
{

FileReadResult Refuse(std::vector<uint8_t>& bytes, std::string& reason, std::string why)
{
    bytes.clear();
    reason = std::move(why);
    return FileReadResult::Unreadable;
}

// Reads until the end, refusing more than the limit (the file may grow while it is read).
bool ReadAll(int fd, std::vector<uint8_t>& bytes, size_t limit, std::string& reason)
{
    uint8_t buffer[65536];
    for (;;)
    {
        // A signal can interrupt the call before any data arrives; that is no error of the file,
        // so the read is repeated.
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
        {
            continue;
        }
        if (count < 0)
        {
            reason = std::strerror(errno);
            return false;
        }
        if (count == 0)
        {
            return true;
        }
        // Tested before the chunk is appended, so the vector never exceeds the limit; a file of
        // exactly that size still passes.
        if (bytes.size() + static_cast<size_t>(count) > limit)
        {
            reason = "larger than " + std::to_string(limit) + " bytes";
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
}

} // namespace

FileReadResult ReadRegularFile(const std::string& path, std::vector<uint8_t>& bytes,
                               std::string& reason, size_t limit)
{
    bytes.clear();
    reason.clear();
    // Without O_NONBLOCK opening a pipe would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        // ENOTDIR means that a parent in the path is itself a file, so nothing can exist below it.
        if (errno == ENOENT || errno == ENOTDIR)
        {
            return FileReadResult::Missing;
        }
        return Refuse(bytes, reason, std::strerror(errno));
    }
    struct stat status
    {
    };
    // Stays empty on success. Each failing branch fills it, which lets all of them share the one
    // close below.
    std::string why;
    if (::fstat(fd, &status) != 0)
    {
        why = std::strerror(errno);
    }
    else if (!S_ISREG(status.st_mode))
    {
        why = "not a regular file";
    }
    else if (static_cast<uint64_t>(status.st_size) > limit)
    {
        why = "larger than " + std::to_string(limit) + " bytes";
    }
    else
    {
        bytes.reserve(static_cast<size_t>(status.st_size));
        if (!ReadAll(fd, bytes, limit, why))
        {
            bytes.clear();
        }
    }
    ::close(fd);
    if (!why.empty())
    {
        return Refuse(bytes, reason, why);
    }
    return FileReadResult::Read;
}

} // namespace Engine
