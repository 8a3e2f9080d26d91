/*
 * Copies the present bytes of a damaged file to a numbered place beside it. KeepBefore reads the
 * file once and tries the places in order, ending at a copy with the same bytes or at the first
 * free place, which it fills through the atomic writer. A result of true means that the caller may
 * go on with its own write, even where no new copy was made.
 */
#include "Engine/Files/DamagedCopy.h"

#include "Engine/Files/AtomicFileWriter.h"
#include "Engine/Files/FileRead.h"
#include "Engine/Platform/Log.h"

#include <sys/stat.h>
#include <vector>

namespace Engine
{

namespace
{

// lstat does not follow links, so a link to a missing target still counts as a taken place.
bool Exists(const std::string& path)
{
    struct stat status
    {
    };
    return ::lstat(path.c_str(), &status) == 0;
}

// A place that cannot be read counts as different, and the search moves on to the next number.
bool Holds(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> kept;
    std::string ignored;
    return ReadRegularFile(path, kept, ignored) == FileReadResult::Read && kept == bytes;
}

} // namespace

std::string DamagedCopy::CopyPath(const std::string& path, int number)
{
    const std::string first = path + kSuffix;
    return number <= 1 ? first : first + "." + std::to_string(number);
}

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
    // The first free place; a copy already taken is never written over.
    std::string copy;
    for (int number = 1; number <= kMaxCopies && copy.empty(); ++number)
    {
        const std::string candidate = CopyPath(path, number);
        if (!Exists(candidate))
        {
            copy = candidate;
        }
        else if (Holds(candidate, bytes))
        {
            Log("\"%s\" was read in part (%s): already kept as \"%s\"\n", path.c_str(),
                reason.c_str(), candidate.c_str());
            return true;
        }
    }
    if (copy.empty())
    {
        Log("\"%s\" was read in part (%s): not kept, the %d copies from before stay\n",
            path.c_str(), reason.c_str(), kMaxCopies);
        // Full places do not block the save: this still answers true.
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

} // namespace Engine
