#pragma once
// Where a test program keeps the screenshots of its run: a folder of its own under the temporary
// folder, made once per run and kept for a look afterwards, so that no run overwrites the
// pictures of another and none lands in the build folder.

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace e2e
{
inline std::filesystem::path ShotPath(const std::string& name)
{
    static const std::filesystem::path folder = []
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qs-shots-XXXXXX").string();
        return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern)
                                                  : std::filesystem::path();
    }();
    return folder.empty() ? std::filesystem::path() : folder / name;
}
} // namespace e2e
