#pragma once
// A fresh, uniquely named folder under the system's temporary folder (or another base), removed
// with everything in it when the helper goes; Make() alone leaves the folder in place. The one
// place that makes a temporary folder; header-only, so that the fuzz targets take it as well.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace Engine::Testing
{

class TempFolder
{
public:
    // A new folder whose name starts with the prefix; empty when it could not be made.
    static std::filesystem::path
    Make(const std::string& prefix,
         const std::filesystem::path& base = std::filesystem::temp_directory_path())
    {
        std::string pattern = (base / (prefix + "-XXXXXX")).string();
        return ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern)
                                                    : std::filesystem::path();
    }

    // Path() is empty when the folder could not be made.
    explicit TempFolder(const std::string& prefix = "qs-test",
                        const std::filesystem::path& base = std::filesystem::temp_directory_path())
        : path_(Make(prefix, base))
    {
    }
    ~TempFolder()
    {
        if (!path_.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    bool Made() const { return !path_.empty(); }

private:
    std::filesystem::path path_;
};

} // namespace Engine::Testing
