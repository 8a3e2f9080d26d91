/*
 * Answers file names from one vector of node pointers, sorted by key and searched by bisection.
 * Init empties it and scans the data tree before the per-user tree; as a new entry goes in front
 * of equal keys, the later tree wins a lookup. Loading, reading and releasing by name all resolve
 * through Find, so they reach the same node while the index and the language suffix stay
 * unchanged. The index only points at nodes, which their trees own.
 */
#include "Engine/Files/FileSystem.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Files/AtomicFileWriter.h"

#include <algorithm>
#include <filesystem>

namespace Engine
{

namespace
{

const std::string& KeyOf(const FileNode* node)
{
    return node->Key;
}

// Gives the first entry whose key is not less than the given one. Insertion and lookup share it,
// so both rely on the same order.
auto IndexLowerBound(const std::string& key)
{
    return std::lower_bound(FileSystem::Index.begin(), FileSystem::Index.end(), key,
                            [](const FileNode* node, const std::string& k)
                            { return KeyOf(node) < k; });
}

bool IsImageExtension(const std::string& extension)
{
    return extension == "webp" || extension == "png" || extension == "jpg" || extension == "pvr";
}

} // namespace

std::string FileSystem::DataPath;
FileNode FileSystem::DataRoot;
std::string FileSystem::UserPath;
FileNode FileSystem::UserRoot;
std::string FileSystem::LanguageSuffix;
std::string FileSystem::UserSubfolder;
FolderScan::Limits FileSystem::ScanLimits;
std::vector<FileNode*> FileSystem::Index;
constinit bool FileSystem::Initialised = false;
std::string FileSystem::LogFileName;

std::string FileNameKey(std::string_view name)
{
    // "Art\Menu/Logo.PNG" becomes "logo.png"; a name that ends in a separator gives an empty key.
    const size_t separator = name.find_last_of("\\/");
    if (separator != std::string_view::npos)
    {
        name.remove_prefix(separator + 1);
    }
    return ToLowerAscii(name);
}

void CreateDirectoryPath(const std::string& path)
{
    std::string folder = path;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    std::error_code ignored;
    std::filesystem::create_directory(folder, ignored);
}

void FileSystem::Init()
{
    // Emptied before the rescans delete the old nodes, so no pointer to them is left to be found.
    Index.clear();
    // The subfolder becomes part of UserPath, so both have to be set before this call: "saves" and
    // "one" give "saves/one".
    if (!UserSubfolder.empty())
    {
        UserPath += "/" + UserSubfolder;
        CreateDirectoryPath(UserPath);
    }
    DataRoot.Rescan(DataPath);
    if (!UserPath.empty())
    {
        // Has to come before the scan of the per-user tree, so that what it removes is not
        // indexed.
        AtomicFileWriter::RemoveLeftovers(UserPath);
    }
    UserRoot.Rescan(UserPath);
    Initialised = true;
}

FileNode* FileSystem::Find(std::string_view name)
{
    if (name.empty())
    {
        return nullptr;
    }
    // With the suffix "de", "menu.png" is looked up as "menu_de.png" first and as itself only when
    // that is not indexed.
    if (FileNode* variant = FindExact(LocalizedName(name)))
    {
        return variant;
    }
    return FindExact(name);
}

FileNode* FileSystem::FindExact(std::string_view name)
{
    const std::string key = FileNameKey(name);
    const auto at = IndexLowerBound(key);
    return at != Index.end() && (*at)->Key == key ? *at : nullptr;
}

std::string FileSystem::LocalizedName(std::string_view name)
{
    if (LanguageSuffix.empty())
    {
        return std::string(name);
    }
    std::string stem;
    std::string extension;
    SplitFileName(name, stem, extension);
    return stem + "_" + LanguageSuffix + "." + extension;
}

void FileSystem::AddToIndex(FileNode* node)
{
    // The key must be set before this and stay unchanged while the node is indexed, or the search
    // loses its order.
    Index.insert(IndexLowerBound(node->Key), node);
}

void FileSystem::RemoveFromIndex(const FileNode* node)
{
    // Compares pointers and not keys, so another file of the same name stays indexed.
    std::erase(Index, node);
}

const uint8_t* FileSystem::GetData(std::string_view name, size_t& length)
{
    FileNode* node = Find(name);
    if (node == nullptr)
    {
        return nullptr;
    }
    node->Load();
    if (node->Bytes.empty())
    {
        return nullptr;
    }
    // Set only on success; a null result leaves the caller's length as it was. The pointer leads
    // into the node's own bytes and ends with them.
    length = node->Bytes.size();
    return node->Bytes.data();
}

bool FileSystem::ReadText(std::string_view name, std::string& text, bool descramble)
{
    FileNode* node = Find(name);
    return node != nullptr && node->ReadText(text, descramble);
}

void FileSystem::Release(std::string_view name)
{
    if (FileNode* node = Find(name))
    {
        node->Unload();
    }
}

void FileSystem::ListImages(std::vector<std::string>& names)
{
    names.clear();
    for (const FileNode* node : Index)
    {
        if (IsImageExtension(GetFileExtension(node->Name)))
        {
            names.push_back(node->Name);
        }
    }
}

} // namespace Engine
