#pragma once
// Where a test program keeps the screenshots of its run: a folder of its own under the temporary
// folder, made once per run and kept for a look afterwards, so that no run overwrites the
// pictures of another and none lands in the build folder.

#include "support/TempFolder.h"

#include <filesystem>
#include <string>

namespace e2e
{
inline std::filesystem::path ShotPath(const std::string& name)
{
    static const std::filesystem::path folder = Engine::Testing::TempFolder::Make("qs-shots");
    return folder.empty() ? std::filesystem::path() : folder / name;
}
} // namespace e2e
