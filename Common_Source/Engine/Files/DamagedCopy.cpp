#include "Engine/Files/DamagedCopy.h"

#include "Engine/Files/AtomicFileWriter.h"
#include "Engine/Files/FileRead.h"
#include "Engine/Platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace Engine
{

namespace
{

bool Status(const std::string& path, struct stat& status)
{
    return ::lstat(path.c_str(), &status) == 0;
}

bool Later(const timespec& a, const timespec& b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

void SetModified(const std::string& path, const timespec& when)
{
    const timespec times[2] = {{0, UTIME_OMIT}, when};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

} // namespace

bool DamagedCopy::KeepBefore(const std::string& path, const std::string& reason,
                             std::string& failure)
{
    std::vector<uint8_t> bytes;
    std::string readFailure;
    const FileReadResult read = ReadRegularFile(path, bytes, readFailure);
    if (read == FileReadResult::Unreadable)
    {
        failure = "cannot read it to keep a copy: " + readFailure;
        return false;
    }
    // Gone or empty: nothing is lost by the write.
    if (bytes.empty())
    {
        return true;
    }
    const std::string copy = path + kSuffix;
    struct stat file
    {
    };
    struct stat kept
    {
    };
    if (Status(copy, kept) && Status(path, file) && !Later(file.st_mtim, kept.st_mtim))
    {
        Log("\"%s\" was read in part (%s); the copy \"%s\" from before stays\n", path.c_str(),
            reason.c_str(), copy.c_str());
        return true;
    }
    std::string writeFailure;
    if (!AtomicFileWriter::Write(copy, bytes.data(), bytes.size(), writeFailure))
    {
        failure = "cannot keep the damaged file as \"" + copy + "\": " + writeFailure;
        return false;
    }
    Log("\"%s\" was read in part (%s): kept as \"%s\" before it is written over\n", path.c_str(),
        reason.c_str(), copy.c_str());
    return true;
}

void DamagedCopy::AfterSave(const std::string& path, bool overDamaged)
{
    const std::string copy = path + kSuffix;
    struct stat file
    {
    };
    struct stat kept
    {
    };
    if (!Status(copy, kept) || !Status(path, file))
    {
        return;
    }
    if (overDamaged)
    {
        SetModified(copy, file.st_mtim);
    }
    else if (!Later(file.st_mtim, kept.st_mtim))
    {
        // A save within the clock's step of the copy's stamp still has to count as later.
        timespec earlier = file.st_mtim;
        if (earlier.tv_nsec > 0)
        {
            --earlier.tv_nsec;
        }
        else
        {
            --earlier.tv_sec;
            earlier.tv_nsec = 999999999;
        }
        SetModified(copy, earlier);
    }
}

} // namespace Engine
