/*
 * Gives each test its own temporary root with a data and a user folder, and points the static
 * paths of FileSystem at them. Tests place files with Put and read them back with Get, both
 * relative to that root. As the FileSystem state is shared by the whole process, TearDown empties
 * the index and both roots before it lets go of the folder.
 */
#pragma once
// A fresh data folder and per-user folder for each test, indexed by the file system.

#include "Engine/Files/FileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace Engine::Testing
{

class FileSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = std::make_unique<TempFolder>("qs-files");
        // A fatal failure here leaves SetUp and skips the test body, so no path is set from a
        // folder that was not made.
        ASSERT_TRUE(folder_->Made());
        Root = folder_->Path();
        std::filesystem::create_directories(Root / "data");
        std::filesystem::create_directories(Root / "user");
        FileSystem::DataPath = (Root / "data").string();
        FileSystem::UserPath = (Root / "user").string();
        FileSystem::LanguageSuffix.clear();
        FileSystem::UserSubfolder.clear();
    }

    void TearDown() override
    {
        FileSystem::Index.clear();
        FileSystem::DataRoot.Rescan("");
        FileSystem::UserRoot.Rescan("");
        FileSystem::LanguageSuffix.clear();
        folder_.reset();
    }

    // Writes a file under the temporary root, creating its folders.
    void Put(const std::string& relative, const std::string& bytes)
    {
        const std::filesystem::path path = Root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::string Get(const std::string& relative) const
    {
        // A missing file reads as an empty string, so Get alone cannot tell it from an empty one.
        std::ifstream in(Root / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path Root;

private:
    // Held by pointer so that the folder is made in SetUp and released in TearDown, after the file
    // system's state is cleared.
    std::unique_ptr<TempFolder> folder_;
};

} // namespace Engine::Testing
