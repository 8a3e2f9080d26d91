#pragma once
// One scan of a folder tree for the file index, kept finite whatever links the tree holds: a
// folder indexed already, or one that holds the tree (a link to ".", "..", "/" or into a loop), is
// not entered again; nothing deeper than the depth limit and nothing after the entry limit is
// taken, except the files directly in the root, so that a save is never taken for a missing one;
// and a requested termination stops the scan. What was left out is logged once per kind.

#include <cstddef>
#include <set>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace Engine
{

class FolderScan
{
public:
    struct Limits
    {
        // Folders below the root: the shipped data folder is two deep.
        int MaxDepth = 32;
        // Files and folders of one tree: the shipped data folder holds under a thousand.
        size_t MaxEntries = 100000;
    };

    struct Entry
    {
        std::string name;
        bool isFile;
    };

    FolderScan(const std::string& rootPath, const Limits& limits);
    // Logs what was left out.
    ~FolderScan();
    FolderScan(const FolderScan&) = delete;
    FolderScan& operator=(const FolderScan&) = delete;

    // Whether the folder at the path, `depth` folders below the root, is to be listed; from then
    // on it counts as visited.
    bool EnterFolder(const std::string& path, int depth);
    // The folder's entries sorted by name, so the index is the same on every machine; "." and
    // ".." are never listed. A folder is read no further than one entry past the entry limit.
    std::vector<Entry> List(const std::string& path);
    // Whether an entry of a folder `depth` below the root is taken; counts it.
    bool TakeEntry(const std::string& path, int depth, bool isFile);
    // A termination stopped the scan: nothing more is taken.
    bool Stopped() const { return stopped_; }

private:
    struct LeftOut
    {
        size_t count = 0;
        std::string first;
        void Add(const std::string& path);
    };

    bool CheckTermination();

    std::string root_;
    Limits limits_;
    std::set<std::pair<dev_t, ino_t>> visited_;
    size_t entries_ = 0;
    bool stopped_ = false;
    LeftOut revisits_;
    LeftOut tooDeep_;
    LeftOut overLimit_;
};

} // namespace Engine
