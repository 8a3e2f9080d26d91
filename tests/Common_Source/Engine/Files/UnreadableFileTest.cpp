#include "support/FileSystemTest.h"

#include "Engine/Files/FileRead.h"
#include "Engine/Files/FileSystem.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Engine
{
namespace
{

namespace fs = std::filesystem;

class UnreadableFileTest : public Testing::FileSystemTest
{
protected:
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(Root / "user" / "settings.txt", fs::perms::owner_all, ignored);
        FileSystemTest::TearDown();
    }

    Testing::LogCapture log;
    std::vector<std::string>& Logged = log.Lines;
};

struct UnreadableCase
{
    const char* name;
    // Puts something unreadable at the path.
    std::function<void(const fs::path&)> make;
};

// A save that exists but cannot be read (no permission, not a regular file, above 16 MiB) was taken
// for missing, and the fresh one written over it lost the progress; it is never written over in
// that session. A first save that failed leaves no index entry, which would hide the data file of
// that name (FileSystemTest.AFailedOrRefusedFirstSaveLeavesTheDataFileVisible); a save before the
// file system has its folders is refused, as it would land in the current folder
// (FileSystemBeforeStart.SavesAreRefused). The e2e test
// UnreadableSave.IsNeverWrittenOverAndTheProgressIsThereOnceItCanBeReadAgain holds it in the real
// program.
//
// Each of these exists and cannot be read. None may be taken for a missing save and written
// over: the save keeps what it holds, and a link stays the link it was.
TEST_F(UnreadableFileTest, AnUnreadableSaveIsNeverWrittenOverAndIsLoggedOnce)
{
    const UnreadableCase cases[] = {
        {"a link to an endless device",
         [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
        {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
        // Reading this regular file fails with an I/O error, also for root.
        {"a file that fails with an I/O error",
         [](const fs::path& at) { fs::create_symlink("/proc/self/mem", at); }},
        {"a file above the size limit",
         [](const fs::path& at)
         {
             std::ofstream(at) << "x";
             fs::resize_file(at, kMaxFileBytes + 1);
         }},
    };
    for (const UnreadableCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path save = Root / "user" / "settings.txt";
        fs::remove(save);
        c.make(save);
        const fs::file_status before = fs::symlink_status(save);
        FileSystem::Init();
        Logged.clear();

        std::string text = "kept";
        EXPECT_FALSE(FileSystem::ReadText("settings.txt", text, true));
        EXPECT_TRUE(text.empty());
        FileNode* node = FileSystem::Find("settings.txt");
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->Unreadable);
        EXPECT_FALSE(FileSystem::UserRoot.CreateAndWriteString("settings.txt", "Sound=0\n", true));
        EXPECT_FALSE(FileSystem::UserRoot.CreateAndWriteString("settings.txt", "Sound=1\n", true));
        EXPECT_FALSE(FileSystem::ReadText("settings.txt", text, true));

        EXPECT_EQ(fs::symlink_status(save).type(), before.type());
        EXPECT_EQ(fs::symlink_status(save).permissions(), before.permissions());
        ASSERT_EQ(Logged.size(), 1u);
        EXPECT_NE(Logged[0].find("settings.txt"), std::string::npos) << Logged[0];
        EXPECT_EQ(Logged[0].back(), '\n');
        fs::remove(save);
    }
}

// Root reads any file, so a removed read permission only shows for other users.
TEST_F(UnreadableFileTest, ASaveWithoutReadPermissionKeepsItsBytesAndItsMode)
{
    if (::geteuid() == 0)
    {
        GTEST_SKIP() << "root reads a file without read permission";
    }
    Put("user/settings.txt", "progress");
    const fs::path save = Root / "user" / "settings.txt";
    fs::permissions(save, fs::perms::none);
    FileSystem::Init();

    std::string text;
    EXPECT_FALSE(FileSystem::ReadText("settings.txt", text, true));
    EXPECT_FALSE(FileSystem::UserRoot.CreateAndWriteString("settings.txt", "defaults", true));
    EXPECT_EQ(fs::status(save).permissions(), fs::perms::none);
    fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Get("user/settings.txt"), "progress");
}

// A save that is not there, or is empty, is new: it is written as before.
TEST_F(UnreadableFileTest, MissingAndEmptySavesAreNewAndWritten)
{
    Put("user/empty.txt", "");
    Put("user/vanished.txt", "gone");
    FileSystem::Init();
    fs::remove(Root / "user" / "vanished.txt");

    for (const char* name : {"empty.txt", "vanished.txt", "fresh.txt"})
    {
        SCOPED_TRACE(name);
        std::string text;
        EXPECT_FALSE(FileSystem::ReadText(name, text, false));
        EXPECT_TRUE(FileSystem::UserRoot.CreateAndWriteString(name, "saved", false));
        EXPECT_EQ(Get(std::string("user/") + name), "saved");
    }
    EXPECT_TRUE(Logged.empty());
}

TEST_F(UnreadableFileTest, AReplacedSaveKeepsItsPermissions)
{
    Put("user/settings.txt", "old");
    const fs::path save = Root / "user" / "settings.txt";
    fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write);
    FileSystem::Init();
    ASSERT_TRUE(FileSystem::UserRoot.CreateAndWriteString("settings.txt", "new", false));
    EXPECT_EQ(Get("user/settings.txt"), "new");
    EXPECT_EQ(fs::status(save).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Data files obey the same limits: a file at the limit is read, one byte more is refused.
TEST_F(UnreadableFileTest, TheSizeLimitIsInclusive)
{
    Put("data/big.bin", "x");
    fs::resize_file(Root / "data" / "big.bin", kMaxFileBytes);
    Put("data/bigger.bin", "x");
    fs::resize_file(Root / "data" / "bigger.bin", kMaxFileBytes + 1);
    FileSystem::Init();
    size_t length = 0;
    EXPECT_NE(FileSystem::GetData("big.bin", length), nullptr);
    EXPECT_EQ(length, kMaxFileBytes);
    FileSystem::Release("big.bin");
    EXPECT_EQ(FileSystem::GetData("bigger.bin", length), nullptr);
    EXPECT_EQ(Logged.size(), 1u);
}

TEST(ReadRegularFile, TellsMissingFromUnreadable)
{
    std::vector<uint8_t> bytes;
    std::string reason;
    EXPECT_EQ(ReadRegularFile("/nonexistent/qs-file", bytes, reason), FileReadResult::Missing);
    EXPECT_EQ(ReadRegularFile("/dev/zero", bytes, reason), FileReadResult::Unreadable);
    EXPECT_EQ(reason, "not a regular file");
    EXPECT_EQ(ReadRegularFile("/", bytes, reason), FileReadResult::Unreadable);
    EXPECT_TRUE(bytes.empty());
}

} // namespace
} // namespace Engine
