#pragma once
// Header-only: the unit tests of the loaders use it as well.

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace e2e
{
// Watches folders and records the names of the files that were opened for reading and closed
// again, in order (inotify); folders themselves are left out.
class FileReads
{
public:
    explicit FileReads(const std::vector<std::filesystem::path>& folders)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const std::filesystem::path& folder : folders)
        {
            inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_NOWRITE);
        }
    }
    ~FileReads()
    {
        if (fd_ >= 0)
        {
            close(fd_);
        }
    }
    FileReads(const FileReads&) = delete;
    FileReads& operator=(const FileReads&) = delete;

    // Takes in what happened since the last call and returns every name so far.
    const std::vector<std::string>& Names()
    {
        alignas(inotify_event) char buffer[16384];
        for (;;)
        {
            const ssize_t length = read(fd_, buffer, sizeof buffer);
            if (length <= 0)
            {
                break;
            }
            for (ssize_t at = 0; at < length;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & IN_ISDIR) == 0 && event->len > 0)
                {
                    names_.emplace_back(event->name);
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names_;
    }
    // Forgets what was read so far.
    void Clear()
    {
        Names();
        names_.clear();
    }
    bool Contains(const std::string& name)
    {
        const std::vector<std::string>& names = Names();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Whether both were read, `first` before any read of `second`.
    bool ReadBefore(const std::string& first, const std::string& second)
    {
        const std::vector<std::string>& names = Names();
        const auto a = std::find(names.begin(), names.end(), first);
        const auto b = std::find(names.begin(), names.end(), second);
        return a != names.end() && b != names.end() && a < b;
    }

private:
    int fd_ = -1;
    std::vector<std::string> names_;
};
} // namespace e2e
