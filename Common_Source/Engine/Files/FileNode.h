#pragma once
// A file or folder of the data tree or the per-user tree. A folder node scans its folder when it
// is built and owns its children; every file node joins the file system's index when it is built.
// The scan is kept finite by FolderScan's limits.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class FolderScan;

class FileNode
{
public:
    // An empty root.
    FileNode() = default;
    FileNode(const std::string& name, bool isFile, FileNode* parent);
    ~FileNode();
    FileNode(const FileNode&) = delete;
    FileNode& operator=(const FileNode&) = delete;

    // Deletes all children, takes the path as the node's name and scans it.
    void Rescan(const std::string& path);
    // Entries sorted by name, depth first; "." and ".." skipped. Links are followed, but never
    // into a folder indexed already or one that holds this one, and the scan keeps to the file
    // system's limits.
    void ScanDirectory();
    // Skips "thumbs.db" in any letter case.
    void AddChild(const std::string& name, bool isFile);
    std::string GetFullPath() const;

    // Loads the whole file unless its bytes are loaded; a missing or unreadable file stays
    // empty. A file that exists but cannot be read is marked Unreadable and logged, once.
    void Load();
    // False for a file that exists and cannot be read: it is never written over, so what it
    // holds survives the session. A file not read yet is tried first.
    bool MayBeReplaced();
    void Unload();
    // Decode, then free the bytes; true when the text is not empty. `nuls`, when given, counts
    // the U+0000 units the decoding dropped.
    [[nodiscard]] bool ReadText(std::string& text, bool descramble);
    [[nodiscard]] bool ReadWideText(std::u16string& text, bool descramble, size_t* nuls = nullptr);

    // Replaces the file whole or not at all; false leaves the old file. A file that exists and
    // cannot be read is never replaced; one marked damaged is kept beside itself first
    // (DamagedCopy), and not replaced while that copy cannot be made. A failed write is logged
    // once per file and reason until the file is saved again; every call tries again.
    [[nodiscard]] bool WriteData(const uint8_t* bytes, size_t length);
    [[nodiscard]] bool Write(const uint8_t* bytes, size_t length);
    [[nodiscard]] bool WriteString(const std::string& text, bool scramble);
    // Always scrambled, after an unscrambled byte-order mark.
    [[nodiscard]] bool WriteWideString(const std::u16string& text);

    // On a folder: reuse or create the child file, then write it. Names that are empty, "." or
    // "..", or hold "/", "\", ":" or a NUL are refused, so a save never lands outside its folder.
    // A new child whose write fails is dropped again, so it never shadows a data file.
    [[nodiscard]] bool CreateAndWrite(const std::string& name, const uint8_t* bytes, size_t length);
    [[nodiscard]] bool CreateAndWriteString(const std::string& name, const std::string& text,
                                            bool scramble);
    [[nodiscard]] bool CreateAndWriteWideString(const std::string& name,
                                                const std::u16string& text);

    static bool IsSafeChildName(const std::string& name);

    // The reader found the file damaged (it fell back, in part, on defaults): the next write
    // keeps it first. An empty reason changes nothing.
    void MarkDamaged(const std::string& reason);

    FileNode* Parent = nullptr;
    bool IsFile = false;
    std::string Name;
    // The lower-cased name: the index key.
    std::string Key;
    std::vector<std::unique_ptr<FileNode>> Children;
    std::vector<uint8_t> Bytes;
    // Exists but cannot be read (no permission, an I/O error, no regular file, too large); it
    // stays so for the session.
    bool Unreadable = false;
    // Read, or found missing, at least once.
    bool Checked = false;
    // Why the last read fell back, until the next good write; empty after a clean read.
    std::string Damage;

private:
    // The copy of the damaged file is made or kept; a retried write does not ask again.
    bool damageKept_ = false;
    // A folder that a running scan lists.
    FileNode(const std::string& name, FileNode* parent);
    void ScanInto(FolderScan& scan, const std::string& path, int depth);
    FileNode* FindChild(const std::string& key) const;
    void InsertChild(std::unique_ptr<FileNode> child);
    template <typename WriteChild>
    [[nodiscard]] bool CreateAndWriteWith(const std::string& name, WriteChild write);
};

} // namespace Engine
