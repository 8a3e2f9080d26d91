#pragma once

#include <string>

namespace Engine
{
// The running executable's full path ("" when it cannot be read).
std::string GetModuleFileName();
// The executable's file name after the last separator and before its last "."; "default"
// when the module name is empty.
std::u16string GetExecutableBaseName();
std::u16string ExecutableBaseNameOf(const std::u16string& moduleFileName);
// The folder holding the executable, with a trailing "/".
std::string GetModuleFolder();
// The user's application-data folder: $XDG_DATA_HOME, else $HOME/.local/share.
std::string GetAppDataFolder();
// The process's current directory.
std::string GetCurrentFolder();
// Creates a folder (and its parents); an existing folder is no failure.
bool CreateFolder(const std::string& path);
// True when the path names a folder (a link to one counts).
bool IsFolder(const std::string& path);
// Appends a path element with one "/" between; "\" in the element becomes "/".
std::string PathAppend(const std::string& base, const std::string& element);
} // namespace Engine
