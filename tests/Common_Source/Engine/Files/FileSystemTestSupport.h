/*
 * Gives each test its own temporary root and points the static paths of FileSystem at two folders
 * inside it. Init is left to the test, which calls it after laying out files with Put; Get reads
 * straight from disk, past the index.
 */
#pragma once
// A fresh data folder and per-user folder for each test, indexed by the file system.

#include "Engine/Files/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Engine::Testing
{

class FileSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qs-files-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so Root can only be taken from the
        // pattern after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Root = pattern;
        std::filesystem::create_directories(Root / "data");
        std::filesystem::create_directories(Root / "user");
        FileSystem::DataPath = (Root / "data").string();
        FileSystem::UserPath = (Root / "user").string();
        FileSystem::LanguageSuffix.clear();
        FileSystem::UserSubfolder.clear();
    }

    void TearDown() override
    {
        // The index holds plain pointers to nodes, so it is emptied before the trees are
        // rescanned.
        FileSystem::Index.clear();
        FileSystem::DataRoot.Rescan("");
        FileSystem::UserRoot.Rescan("");
        FileSystem::LanguageSuffix.clear();
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }

    // Writes a file under the temporary root, creating its folders.
    void Put(const std::string& relative, const std::string& bytes)
    {
        const std::filesystem::path path = Root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // A missing file reads as "", the same as an empty one.
    std::string Get(const std::string& relative) const
    {
        std::ifstream in(Root / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path Root;
};

} // namespace Engine::Testing
