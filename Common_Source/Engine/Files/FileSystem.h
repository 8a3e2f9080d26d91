#pragma once
// One flat index over the data folder and the per-user folder, keyed by the lower-cased bare file
// name. Folders inside the trees do not matter for lookup; a per-user file shadows a data file of
// the same name, and the language variant of a name is preferred over the name itself.

#include "Engine/Files/FileNode.h"
#include "Engine/Files/FolderScan.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class FileSystem
{
public:
    // Scans the data tree, then the per-user tree. Clears what an earlier call indexed.
    static void Init();
    // The language variant first (in either tree), then the plain name; none for "".
    static FileNode* Find(std::string_view name);
    // Folders in the name are ignored; letter case does not matter.
    static FileNode* FindExact(std::string_view name);
    // stem + "_" + suffix + "." + lower-cased extension, or the name when no suffix is set.
    static std::string LocalizedName(std::string_view name);
    // Before every entry of an equal name, so the newest entry is found.
    static void AddToIndex(FileNode* node);
    static void RemoveFromIndex(const FileNode* node);
    // Loads the file and keeps its bytes until Release; none when it is missing or empty.
    static const uint8_t* GetData(std::string_view name, size_t& length);
    [[nodiscard]] static bool ReadText(std::string_view name, std::string& text, bool descramble);
    static void Release(std::string_view name);
    // Every indexed webp, png, jpg and pvr in index order; a name in both trees comes twice.
    static void ListImages(std::vector<std::string>& names);

    static std::string DataPath;
    static FileNode DataRoot;
    static std::string UserPath;
    // Every save is created as a child of this node.
    static FileNode UserRoot;
    static std::string LanguageSuffix;
    static std::string UserSubfolder;
    // How deep and how far a scan of either tree goes.
    static FolderScan::Limits ScanLimits;
    static std::vector<FileNode*> Index;
    static bool Initialised;
    // Kept for the start-up loader; no log file is ever written.
    static std::string LogFileName;
};

// Lower case, cut after the last "\" and the last "/".
std::string FileNameKey(std::string_view name);
// Creates that one folder; "\" is taken as "/". The result is ignored.
void CreateDirectoryPath(const std::string& path);

} // namespace Engine
