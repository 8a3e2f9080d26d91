#pragma once
// Replaces a file whole or not at all: the bytes go to a temporary file in the same folder, which
// is flushed, synced and closed, then renamed over the target, and the folder is synced. On any
// failure before the rename the temporary file is removed and the old file stays as it was.

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace Engine
{

class AtomicFileWriter
{
public:
    // The operating-system calls used, replaceable so that tests can fail any one of them.
    struct SystemCalls
    {
        int (*Open)(const char* path, int flags, mode_t mode);
        ssize_t (*Write)(int fd, const void* bytes, size_t count);
        int (*Sync)(int fd);
        int (*Close)(int fd);
        int (*Rename)(const char* from, const char* to);
        int (*Unlink)(const char* path);
    };

    // False when any step fails. After a failed folder sync the new file is already in place.
    [[nodiscard]] static bool Write(const std::string& path, const uint8_t* bytes, size_t length);
    // The same; a failure says in `reason` which step failed and why.
    [[nodiscard]] static bool Write(const std::string& path, const uint8_t* bytes, size_t length,
                                    std::string& reason);

    // Removes the temporary files that writes interrupted before their rename (a crash, a kill)
    // left in the folder. Files of a process still running are left to it.
    static void RemoveLeftovers(const std::string& folder);

    static SystemCalls DefaultSystemCalls();
    // Returns the calls in use before.
    static SystemCalls ReplaceSystemCalls(const SystemCalls& calls);

private:
    static SystemCalls calls_;
};

} // namespace Engine
