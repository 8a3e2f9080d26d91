/*
 * Keeps a tree of folders and files in memory and reads and writes the files through it. A scan
 * fills the tree with children sorted by lower-case key, and full paths are put together from the
 * parents on demand. The text readers load the bytes, decode them and drop them again. The write
 * methods all end in WriteData, which refuses a file that could not be read, has a damaged one
 * copied first and then replaces the file atomically.
 */
#include "Engine/Files/FileNode.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Files/AtomicFileWriter.h"
#include "Engine/Files/DamagedCopy.h"
#include "Engine/Files/FileRead.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Files/FolderScan.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Files/TextCodec.h"
#include "Engine/Platform/Log.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace Engine
{

namespace
{

// The reasons logged for each path since its last good save: a save that keeps failing is told
// once per reason, however often the game tries again.
std::map<std::string, std::set<std::string>>& LoggedSaveFailures()
{
    static std::map<std::string, std::set<std::string>> failures;
    return failures;
}

void ReportFailedSave(const std::string& path, const std::string& reason)
{
    // The insertion reports whether the reason is new for this path; a repeated one is not logged.
    if (LoggedSaveFailures()[path].insert(reason).second)
    {
        Log("Cannot save \"%s\" (%s): the next save tries again\n", path.c_str(), reason.c_str());
    }
}

} // namespace

// A file enters the index as soon as it is built, before it belongs to any list of children, so a
// caller that drops it must take it out again. A folder lists its contents at once.
FileNode::FileNode(const std::string& name, bool isFile, FileNode* parent)
    : Parent(parent), IsFile(isFile), Name(name), Key(ToLowerAscii(name))
{
    if (IsFile)
    {
        FileSystem::AddToIndex(this);
    }
    else
    {
        ScanDirectory();
    }
}

FileNode::FileNode(const std::string& name, FileNode* parent)
    : Parent(parent), IsFile(false), Name(name), Key(ToLowerAscii(name))
{
}

FileNode::~FileNode() = default;

void FileNode::Rescan(const std::string& path)
{
    // Destroys the whole subtree, so pointers to its nodes must not be kept across a rescan.
    Children.clear();
    Name = path;
    Key = ToLowerAscii(path);
    ScanDirectory();
}

void FileNode::ScanDirectory()
{
    if (IsFile)
    {
        return;
    }
    const std::string path = GetFullPath();
    FolderScan scan(path, FileSystem::ScanLimits);
    // One scan object serves the whole tree below this folder, so its limits apply to all levels
    // together; this folder is depth 0.
    if (scan.EnterFolder(path, 0))
    {
        ScanInto(scan, path, 0);
    }
}

void FileNode::ScanInto(FolderScan& scan, const std::string& path, int depth)
{
    // Avoids a doubled slash: "data" and "data/" both become "data/", and an empty path stays
    // empty.
    const std::string prefix = path.empty() || path.back() == '/' ? path : path + "/";
    for (const FolderScan::Entry& entry : scan.List(path))
    {
        if (ToLowerAscii(entry.name) == "thumbs.db")
        {
            continue;
        }
        const std::string entryPath = prefix + entry.name;
        if (!scan.TakeEntry(entryPath, depth, entry.isFile))
        {
            // A refused entry is merely skipped, but a stopped scan ends the listing; the children
            // inserted so far stay.
            if (scan.Stopped())
            {
                return;
            }
            continue;
        }
        if (entry.isFile)
        {
            InsertChild(std::make_unique<FileNode>(entry.name, true, this));
        }
        else if (scan.EnterFolder(entryPath, depth + 1))
        {
            // The private constructor: the folder is listed by this scan, not one of its own.
            std::unique_ptr<FileNode> folder(new FileNode(entry.name, this));
            // The folder already knows its parent, so the files inside can build their full paths
            // before it joins the tree.
            folder->ScanInto(scan, entryPath, depth + 1);
            InsertChild(std::move(folder));
        }
    }
}

void FileNode::AddChild(const std::string& name, bool isFile)
{
    if (ToLowerAscii(name) == "thumbs.db")
    {
        return;
    }
    InsertChild(std::make_unique<FileNode>(name, isFile, this));
}

void FileNode::InsertChild(std::unique_ptr<FileNode> child)
{
    // Keeps the children sorted by key and puts an equal key after those present: with "a.txt" and
    // then "A.TXT", both stay and FindChild returns the first.
    const auto at =
        std::upper_bound(Children.begin(), Children.end(), child->Key,
                         [](const std::string& key, const std::unique_ptr<FileNode>& node)
                         { return key < node->Key; });
    Children.insert(at, std::move(child));
}

// The key must already be in lower case, as the stored keys are.
FileNode* FileNode::FindChild(const std::string& key) const
{
    for (const auto& child : Children)
    {
        if (child->Key == key)
        {
            return child.get();
        }
    }
    return nullptr;
}

// The root's name is used as it stands and folders below it end in a slash: root "data", folder
// "ui" and file "a.png" give "data/ui/" and then "data/ui/a.png".
std::string FileNode::GetFullPath() const
{
    if (Parent == nullptr)
    {
        return Name;
    }
    std::string path = Parent->GetFullPath();
    if (!path.empty() && path.back() != '/')
    {
        path += '/';
    }
    path += Name;
    if (!IsFile)
    {
        path += '/';
    }
    return path;
}

void FileNode::Load()
{
    // Bytes already held are not read again, and a file found unreadable is not retried. An empty
    // file looks the same as an unloaded one and is read at each call.
    if (!IsFile || !Bytes.empty() || Unreadable)
    {
        return;
    }
    std::string reason;
    const std::string path = GetFullPath();
    const FileReadResult result = ReadRegularFile(path, Bytes, reason);
    Checked = true;
    if (result == FileReadResult::Unreadable)
    {
        Unreadable = true;
        Log("Cannot read \"%s\" (%s): it is kept as it is and not written\n", path.c_str(),
            reason.c_str());
    }
}

// A file that was never read is read once here, only to learn whether it can be; its bytes are
// dropped at once. Any result other than unreadable allows the write.
bool FileNode::MayBeReplaced()
{
    if (!Checked && Bytes.empty())
    {
        Load();
        Unload();
    }
    return !Unreadable;
}

void FileNode::Unload()
{
    Bytes.clear();
    // Clearing alone keeps the capacity, so this asks for the memory back as well.
    Bytes.shrink_to_fit();
}

bool FileNode::ReadText(std::string& text, bool descramble)
{
    Load();
    DecodeText(Bytes.data(), Bytes.size(), text, descramble);
    Unload();
    return !text.empty();
}

bool FileNode::ReadWideText(std::u16string& text, bool descramble, size_t* nuls)
{
    Load();
    // A file too short or odd to be UTF-16 reads as nothing, whatever the caller's text held.
    const bool decoded = DecodeWideText(Bytes.data(), Bytes.size(), text, descramble, nuls);
    Unload();
    return decoded && !text.empty();
}

bool FileNode::WriteData(const uint8_t* bytes, size_t length)
{
    if (!MayBeReplaced())
    {
        return false;
    }
    const std::string path = GetFullPath();
    std::string reason;
    // The copy must exist before the write, which would replace the damaged contents. Once it is
    // made the flag stays set, so a retry after a failed write does not ask for another.
    if (!Damage.empty() && !damageKept_)
    {
        if (!DamagedCopy::KeepBefore(path, Damage, reason))
        {
            ReportFailedSave(path, reason);
            return false;
        }
        damageKept_ = true;
    }
    if (!AtomicFileWriter::Write(path, bytes, length, reason))
    {
        ReportFailedSave(path, reason);
        return false;
    }
    // A good save resets the state: a later failure is logged anew, and the next save needs no
    // copy of the damage just replaced.
    LoggedSaveFailures().erase(path);
    Damage.clear();
    damageKept_ = false;
    Checked = true;
    return true;
}

void FileNode::MarkDamaged(const std::string& reason)
{
    if (IsFile && !reason.empty())
    {
        Damage = reason;
        // New damage needs a copy of its own, even if an earlier one was kept.
        damageKept_ = false;
    }
}

bool FileNode::Write(const uint8_t* bytes, size_t length)
{
    if (!IsFile || bytes == nullptr || length < 1)
    {
        return false;
    }
    return WriteData(bytes, length);
}

bool FileNode::WriteString(const std::string& text, bool scramble)
{
    if (!IsFile || text.empty())
    {
        return false;
    }
    // Scrambling works in place, so it is done on a copy and the caller's text stays unchanged.
    std::string bytes = text;
    if (scramble)
    {
        ScrambleBytes(bytes);
    }
    return WriteData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool FileNode::WriteWideString(const std::u16string& text)
{
    if (!IsFile || text.empty())
    {
        return false;
    }
    const std::string bytes = EncodeWideText(text, true);
    return WriteData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Accepts a single path component only, so that a name such as "../a.txt" cannot lead out of this
// folder.
bool FileNode::IsSafeChildName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
    {
        return false;
    }
    // The length of 4 is given because the set contains a NUL, at which a plain string literal
    // would end.
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string::npos;
}

// Writes through the existing child of that name if there is one. Otherwise a new child is written
// first and joins the tree only after success, so a failed save leaves no node behind.
template <typename WriteChild>
bool FileNode::CreateAndWriteWith(const std::string& name, WriteChild write)
{
    // A folder that was never given its path (the file system not yet started) would put the
    // save into the current directory.
    if (IsFile || Name.empty() || !IsSafeChildName(name))
    {
        return false;
    }
    if (FileNode* existing = FindChild(ToLowerAscii(name)))
    {
        return write(*existing);
    }
    auto child = std::make_unique<FileNode>(name, true, this);
    if (!write(*child))
    {
        // The constructor put the child into the index; it must leave before it is destroyed, or
        // the index would keep a dangling pointer.
        FileSystem::RemoveFromIndex(child.get());
        return false;
    }
    InsertChild(std::move(child));
    return true;
}

bool FileNode::CreateAndWrite(const std::string& name, const uint8_t* bytes, size_t length)
{
    // Refused before a child is built, so an empty write never touches the index.
    if (length < 1)
    {
        return false;
    }
    return CreateAndWriteWith(name, [&](FileNode& child) { return child.Write(bytes, length); });
}

bool FileNode::CreateAndWriteString(const std::string& name, const std::string& text, bool scramble)
{
    return CreateAndWriteWith(name,
                              [&](FileNode& child) { return child.WriteString(text, scramble); });
}

bool FileNode::CreateAndWriteWideString(const std::string& name, const std::u16string& text)
{
    return CreateAndWriteWith(name, [&](FileNode& child) { return child.WriteWideString(text); });
}

} // namespace Engine
