/*
 * Writes a file by way of a temporary one and clears away temporary files whose writers have died.
 * Write makes its system calls mostly through the replaceable table, remembers the first step that
 * failed and removes the temporary file before reporting it. Each temporary name carries the
 * process id of its writer, which RemoveLeftovers reads back to decide whether the file may go.
 * TemporaryName and WriterOf must therefore change together.
 */
#include "Engine/Files/AtomicFileWriter.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine
{

namespace
{

// The system's open is variadic and does not fit the table's pointer type with three fixed
// parameters, so this wrapper stands in for it.
int OpenFile(const char* path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

// The folder to sync after the rename: "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives
// ".".
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
    {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A hidden name beside the target, unique within this process and across processes.
std::string TemporaryName(const std::string& path, int attempt)
{
    // Atomic, so that two threads writing the same path at once get different names.
    static std::atomic<unsigned> counter{0};
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // For "saves/a.txt" in process 812 the first name is "saves/.a.txt.812-0-0.tmp".
    return folder + "." + name + "." + std::to_string(::getpid()) + "-" +
           std::to_string(counter++) + "-" + std::to_string(attempt) + ".tmp";
}

// The writing process of a name TemporaryName made: "." + name + "." + pid + "-" + counter + "-"
// + attempt + ".tmp"; 0 for any other name.
pid_t WriterOf(std::string_view file)
{
    if (!file.starts_with('.') || !file.ends_with(".tmp"))
    {
        return 0;
    }
    file.remove_suffix(4);
    // In ".a.txt.812-0-0" the last dot starts the stamp "812-0-0"; a last dot at position 0 means
    // that no stamp follows a name.
    const size_t dot = file.rfind('.');
    if (dot == 0 || dot == std::string_view::npos)
    {
        return 0;
    }
    const std::string_view stamp = file.substr(dot + 1);
    int dashes = 0;
    pid_t pid = 0;
    bool digits = !stamp.empty();
    for (const char c : stamp)
    {
        if (c == '-')
        {
            ++dashes;
        }
        else if (c < '0' || c > '9')
        {
            digits = false;
        }
        else if (dashes == 0 && pid < 4000000)
        {
            // The bound is tested before the multiplication, so the value never passes 39999999
            // and cannot overflow, however many digits the name has.
            pid = pid * 10 + (c - '0');
        }
    }
    return digits && dashes == 2 ? pid : 0;
}

// Signal 0 sends nothing and only asks whether the process exists. Only ESRCH proves it gone; a
// refusal for lack of permission means it still runs. The test for a positive id comes first
// because kill treats 0 and negative ids as process groups.
bool WriterGone(pid_t pid)
{
    return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// False with the error number (0 when a write wrote nothing) when not everything was written.
bool WriteAll(const AtomicFileWriter::SystemCalls& calls, int fd, const uint8_t* bytes,
              size_t length, int& error)
{
    size_t done = 0;
    while (done < length)
    {
        // A write may take fewer bytes than offered: if 4 of 10 are taken, the next call offers
        // the 6 that start at offset 4.
        const ssize_t written = calls.Write(fd, bytes + done, length - done);
        // A signal came before anything was written, so the same range is tried again.
        if (written < 0 && errno == EINTR)
        {
            continue;
        }
        // A result of 0 also ends the loop, which could otherwise spin without progress.
        if (written <= 0)
        {
            error = written < 0 ? errno : 0;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

// A file replaced keeps its permission bits, as a file rewritten in place would.
void KeepMode(const std::string& path, int fd)
{
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
    {
        ::fchmod(fd, status.st_mode & 07777);
    }
}

bool SyncFolder(const AtomicFileWriter::SystemCalls& calls, const std::string& folder, int& error)
{
    const int fd = calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
    {
        error = errno;
        return false;
    }
    const bool synced = calls.Sync(fd) == 0;
    error = synced ? 0 : errno;
    // A close error counts only after a good sync, so that the first error is the one reported.
    if (calls.Close(fd) != 0 && synced)
    {
        error = errno;
        return false;
    }
    return synced;
}

// The step that failed and, when the call set one, the system's text for its error.
bool Fail(std::string& reason, const char* step, int error)
{
    reason = step;
    if (error != 0)
    {
        reason += ": ";
        reason += std::strerror(error);
    }
    return false;
}

} // namespace

// Constant-initialised, so a write during start-up already has its calls.
constinit AtomicFileWriter::SystemCalls AtomicFileWriter::calls_{OpenFile, ::write,  ::fsync,
                                                                 ::close,  ::rename, ::unlink};

AtomicFileWriter::SystemCalls AtomicFileWriter::DefaultSystemCalls()
{
    return SystemCalls{OpenFile, ::write, ::fsync, ::close, ::rename, ::unlink};
}

AtomicFileWriter::SystemCalls AtomicFileWriter::ReplaceSystemCalls(const SystemCalls& calls)
{
    const SystemCalls previous = calls_;
    calls_ = calls;
    return previous;
}

bool AtomicFileWriter::Write(const std::string& path, const uint8_t* bytes, size_t length)
{
    std::string reason;
    return Write(path, bytes, length, reason);
}

bool AtomicFileWriter::Write(const std::string& path, const uint8_t* bytes, size_t length,
                             std::string& reason)
{
    const SystemCalls& calls = calls_;
    reason.clear();
    std::string temporary;
    int fd = -1;
    // Only a name already taken leads to another attempt. O_EXCL makes the open fail on an
    // existing file instead of reusing it.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt)
    {
        temporary = TemporaryName(path, attempt);
        fd = calls.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
        {
            return Fail(reason, "cannot create the temporary file", errno);
        }
    }
    if (fd < 0)
    {
        return Fail(reason, "no free name for the temporary file", 0);
    }
    // Done before the rename, so the target does not appear under its name with other permission
    // bits.
    KeepMode(path, fd);
    const char* failed = nullptr;
    int error = 0;
    if (!WriteAll(calls, fd, bytes, length, error))
    {
        failed = "cannot write";
    }
    else if (calls.Sync(fd) != 0)
    {
        // The data must reach the disk before the rename, or a crash could leave the target's name
        // on incomplete contents.
        failed = "cannot sync";
        error = errno;
    }
    // Closed on failure too, so the descriptor does not leak; an earlier failure keeps its own
    // step and error.
    if (calls.Close(fd) != 0 && failed == nullptr)
    {
        failed = "cannot close";
        error = errno;
    }
    if (failed == nullptr && calls.Rename(temporary.c_str(), path.c_str()) != 0)
    {
        failed = "cannot rename over the file";
        error = errno;
    }
    if (failed != nullptr)
    {
        // The error number was saved above, since this call may change errno.
        calls.Unlink(temporary.c_str());
        return Fail(reason, failed, error);
    }
    // Nothing to remove on failure here: the rename has already used up the temporary name.
    if (!SyncFolder(calls, FolderOf(path), error))
    {
        return Fail(reason, "cannot sync the folder", error);
    }
    return true;
}

void AtomicFileWriter::RemoveLeftovers(const std::string& folder)
{
    std::error_code error;
    // With an error code passed in, a folder that cannot be opened gives an empty walk instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        std::error_code ignored;
        if (entry.is_regular_file(ignored) &&
            WriterGone(WriterOf(entry.path().filename().string())))
        {
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

} // namespace Engine
