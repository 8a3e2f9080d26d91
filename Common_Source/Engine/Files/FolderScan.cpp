/*
 * Decides for a walk over a folder tree what to enter, list and take. A walk asks EnterFolder
 * before it lists a folder, and TakeEntry for the entries that List returned. Folders are
 * recognised by device and inode, so one reached under several names counts as one. Refusals are
 * only counted on the way, and the destructor turns the counts into log lines. Once a termination
 * is seen, every later question is answered with a refusal or an empty list.
 */
#include "Engine/Files/FolderScan.h"

#include "Engine/Platform/Log.h"
#include "Engine/Platform/Termination.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace Engine
{

namespace
{

// stat follows links, so a link yields the identity of the folder it leads to.
bool FolderId(const std::string& path, std::pair<dev_t, ino_t>& id)
{
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    {
        return false;
    }
    id = {status.st_dev, status.st_ino};
    return true;
}

} // namespace

void FolderScan::LeftOut::Add(const std::string& path)
{
    if (count++ == 0)
    {
        first = path;
    }
}

FolderScan::FolderScan(const std::string& rootPath, const Limits& limits)
    : root_(rootPath), limits_(limits)
{
    // The folders the root lies in count as visited, so a link to one of them is no way back.
    char resolved[PATH_MAX];
    // The real path is needed because the parents of a link are not the parents of its target.
    // When it cannot be resolved, no ancestors are recorded.
    if (rootPath.empty() || ::realpath(rootPath.c_str(), resolved) == nullptr)
    {
        return;
    }
    std::filesystem::path folder(resolved);
    // For "/a/b" this records "/a" and "/", then stops. The root itself is left out, as
    // EnterFolder would otherwise refuse to start.
    while (folder.has_relative_path())
    {
        folder = folder.parent_path();
        std::pair<dev_t, ino_t> id;
        if (FolderId(folder.string(), id))
        {
            visited_.insert(id);
        }
    }
}

FolderScan::~FolderScan()
{
    const char* root = root_.c_str();
    if (revisits_.count > 0)
    {
        Log("File index of \"%s\": %zu links to a folder indexed already or holding it were not "
            "followed (the first \"%s\")\n",
            root, revisits_.count, revisits_.first.c_str());
    }
    if (tooDeep_.count > 0)
    {
        Log("File index of \"%s\": %zu folders deeper than %d were left out (the first \"%s\")\n",
            root, tooDeep_.count, limits_.MaxDepth, tooDeep_.first.c_str());
    }
    if (overLimit_.count > 0)
    {
        Log("File index of \"%s\": after %zu entries the rest was left out (the first \"%s\")\n",
            root, limits_.MaxEntries, overLimit_.first.c_str());
    }
    if (stopped_)
    {
        Log("File index of \"%s\": stopped, the program is ending\n", root);
    }
}

bool FolderScan::CheckTermination()
{
    if (!stopped_ && Termination::Requested())
    {
        stopped_ = true;
    }
    return stopped_;
}

bool FolderScan::EnterFolder(const std::string& path, int depth)
{
    if (CheckTermination())
    {
        return false;
    }
    // With a limit of 32, depth 32 is still entered and 33 is not. Tested before the folder is
    // marked as visited, so a shorter way to the same folder can still enter it.
    if (depth > limits_.MaxDepth)
    {
        tooDeep_.Add(path);
        return false;
    }
    std::pair<dev_t, ino_t> id;
    if (!FolderId(path, id))
    {
        return false;
    }
    // The insertion tests and marks in one step: it fails exactly when the identity is already in
    // the set.
    if (!visited_.insert(id).second)
    {
        revisits_.Add(path);
        return false;
    }
    return true;
}

std::vector<FolderScan::Entry> FolderScan::List(const std::string& path)
{
    std::vector<Entry> entries;
    // The error-code forms do not throw on a folder that cannot be read: the loop ends and the
    // entries read so far are kept.
    std::error_code error;
    std::filesystem::directory_iterator it(path, error);
    // One entry past the limit is enough to know that there were more.
    for (; !error && it != std::filesystem::directory_iterator() &&
           entries.size() <= limits_.MaxEntries && !CheckTermination();
         it.increment(error))
    {
        std::error_code typeError;
        // Follows links, so a link to a folder is a folder. If the type cannot be found out, as
        // with a dangling link, the entry counts as a file and the listing goes on.
        const bool folder = it->is_directory(typeError);
        entries.push_back(Entry{it->path().filename().string(), !folder});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

bool FolderScan::TakeEntry(const std::string& path, int depth, bool isFile)
{
    if (CheckTermination())
    {
        return false;
    }
    // The count runs over the whole tree. At the limit a folder is refused, while a file directly
    // in the root is taken and lifts the count past it.
    if (entries_ >= limits_.MaxEntries && !(depth == 0 && isFile))
    {
        overLimit_.Add(path);
        return false;
    }
    ++entries_;
    return true;
}

} // namespace Engine
