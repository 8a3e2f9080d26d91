#include "Engine/Files/DamagedCopy.h"

#include "Engine/Files/AtomicFileWriter.h"
#include "Engine/Files/FileRead.h"
#include "Engine/Platform/Log.h"

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Engine
{

namespace
{

bool Exists(const std::string& path)
{
    struct stat status
    {
    };
    return ::lstat(path.c_str(), &status) == 0;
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
    const std::string keep = path + kKeepSuffix;
    if (Exists(copy) && Exists(keep))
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
    // Without its marker the copy could give way to the fallback's own damage.
    if (!AtomicFileWriter::Write(keep, nullptr, 0, writeFailure))
    {
        failure = "cannot mark the copy \"" + copy + "\" as kept: " + writeFailure;
        return false;
    }
    Log("\"%s\" was read in part (%s): kept as \"%s\" before it is written over\n", path.c_str(),
        reason.c_str(), copy.c_str());
    return true;
}

void DamagedCopy::AfterSave(const std::string& path, bool overDamaged)
{
    // The write over the damaged file is matched with the copy; any other is a later save.
    if (!overDamaged)
    {
        ::unlink((path + kKeepSuffix).c_str());
    }
}

} // namespace Engine
