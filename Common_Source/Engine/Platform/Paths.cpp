/*
 * Finds the program's own file and the folders around it, and joins and creates paths. The base
 * name and the module folder both derive from the /proc/self/exe link. File system failures come
 * back as empty strings or false, through the error_code overloads.
 */
#include "Engine/Platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Engine
{
std::string GetModuleFileName()
{
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.string();
}

std::u16string ExecutableBaseNameOf(const std::u16string& moduleFileName)
{
    if (moduleFileName.empty())
    {
        return u"default";
    }
    std::u16string name = moduleFileName;
    size_t slash = name.find_last_of(u"/\\");
    if (slash != std::u16string::npos)
    {
        name = name.substr(slash + 1);
    }
    // Sought only after the folders are cut off, so a dot in a folder name does no harm:
    // "/opt/v1.2/game" gives "game", and "a.b.c" gives "a.b".
    size_t dot = name.rfind(u'.');
    if (dot != std::u16string::npos)
    {
        name = name.substr(0, dot);
    }
    return name;
}

std::u16string GetExecutableBaseName()
{
    // File names are bytes here; each byte becomes one code unit, as the narrowing later
    // turns anything above 127 into "?".
    std::string module = GetModuleFileName();
    std::u16string wide;
    for (char c : module)
    {
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
    return ExecutableBaseNameOf(wide);
}

std::string GetModuleFolder()
{
    std::string module = GetModuleFileName();
    size_t slash = module.find_last_of('/');
    return slash == std::string::npos ? std::string() : module.substr(0, slash + 1);
}

std::string GetAppDataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty or relative value is passed over in favour of HOME.
    if (xdg != nullptr && xdg[0] == '/')
    {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    return PathAppend(home != nullptr ? home : "", ".local/share");
}

std::string GetCurrentFolder()
{
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string() : current.string();
}

bool CreateFolder(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // create_directories answers false for a folder that already exists, so its result is ignored
    // and the path itself is tested.
    return !error && std::filesystem::is_directory(path, error);
}

bool IsFolder(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::string PathAppend(const std::string& base, const std::string& element)
{
    std::string tail = element;
    for (char& c : tail)
    {
        if (c == '\\')
        {
            c = '/';
        }
    }
    // Runs after the backslashes are turned, so they are stripped from the front too: "/a" and
    // "\b\c" give "/a/b/c".
    while (!tail.empty() && tail.front() == '/')
    {
        tail.erase(tail.begin());
    }
    if (base.empty())
    {
        return tail;
    }
    return base.back() == '/' ? base + tail : base + "/" + tail;
}
} // namespace Engine
