#include "support/FileSystemTest.h"

#include "Engine/Files/AtomicFileWriter.h"
#include "Engine/Files/FileSystem.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

enum class Step
{
    None,
    OpenTemporary,
    Write,
    ShortWrites,
    SyncFile,
    Close,
    Rename,
    OpenFolder,
    SyncFolder,
};

// The step that fails, and the folder descriptor, so that the file and folder syncs differ.
Step gFailing = Step::None;
int gFolderFd = -1;
const AtomicFileWriter::SystemCalls kReal = AtomicFileWriter::DefaultSystemCalls();

int FaultyOpen(const char* path, int flags, mode_t mode)
{
    const bool folder = (flags & O_DIRECTORY) != 0;
    if ((folder && gFailing == Step::OpenFolder) || (!folder && gFailing == Step::OpenTemporary))
    {
        errno = EACCES;
        return -1;
    }
    const int fd = kReal.Open(path, flags, mode);
    if (folder)
    {
        gFolderFd = fd;
    }
    return fd;
}

ssize_t FaultyWrite(int fd, const void* bytes, size_t count)
{
    if (gFailing == Step::Write)
    {
        errno = ENOSPC;
        return -1;
    }
    // One byte at a time still has to write everything.
    return kReal.Write(fd, bytes, gFailing == Step::ShortWrites ? 1 : count);
}

int FaultySync(int fd)
{
    const bool folder = fd == gFolderFd;
    if ((folder && gFailing == Step::SyncFolder) || (!folder && gFailing == Step::SyncFile))
    {
        errno = EIO;
        return -1;
    }
    return kReal.Sync(fd);
}

int FaultyClose(int fd)
{
    const bool folder = fd == gFolderFd;
    if (folder)
    {
        gFolderFd = -1;
    }
    const int result = kReal.Close(fd);
    if (gFailing == Step::Close && !folder)
    {
        errno = EIO;
        return -1;
    }
    return result;
}

int FaultyRename(const char* from, const char* to)
{
    if (gFailing == Step::Rename)
    {
        errno = EXDEV;
        return -1;
    }
    return kReal.Rename(from, to);
}

class AtomicSaveTest : public Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        Previous = AtomicFileWriter::ReplaceSystemCalls(
            {FaultyOpen, FaultyWrite, FaultySync, FaultyClose, FaultyRename, kReal.Unlink});
    }

    void TearDown() override
    {
        AtomicFileWriter::ReplaceSystemCalls(Previous);
        gFailing = Step::None;
        gFolderFd = -1;
        FileSystemTest::TearDown();
    }

    size_t EntriesInUserFolder() const
    {
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(Root / "user"))
        {
            ++count;
        }
        return count;
    }

    AtomicFileWriter::SystemCalls Previous{};
};

// A save overwritten in place and cut short left half a file. Every save writes a temporary file
// beside the old one, syncs it and renames it over; on any failure the temporary goes and the old
// file stays. A save name that is empty, "." or "..", or holds "/", "\", ":" or NUL is refused
// (FileSystemTest.SaveNamesThatCouldLeaveTheUserFolderAreRefused), so nothing is written outside
// the per-user folder.
TEST_F(AtomicSaveTest, AFaultBeforeTheRenameKeepsTheOldSaveAndReportsFalse)
{
    FileSystem::Init();
    ASSERT_TRUE(FileSystem::UserRoot.CreateAndWriteString("settings.txt", "old progress", false));
    for (const Step step :
         {Step::OpenTemporary, Step::Write, Step::SyncFile, Step::Close, Step::Rename})
    {
        gFailing = step;
        EXPECT_FALSE(FileSystem::UserRoot.CreateAndWriteString("settings.txt", "new", false))
            << static_cast<int>(step);
        EXPECT_EQ(Get("user/settings.txt"), "old progress") << static_cast<int>(step);
        // No temporary file is left behind.
        EXPECT_EQ(EntriesInUserFolder(), 1u) << static_cast<int>(step);
    }
    EXPECT_EQ(FileSystem::Index.size(), 1u);
}

TEST_F(AtomicSaveTest, AFaultAfterTheRenameLeavesTheWholeNewFileAndReportsFalse)
{
    Put("user/settings.txt", "old progress");
    for (const Step step : {Step::OpenFolder, Step::SyncFolder})
    {
        gFailing = step;
        const std::string path = (Root / "user/settings.txt").string();
        EXPECT_FALSE(AtomicFileWriter::Write(path, reinterpret_cast<const uint8_t*>("new"), 3));
        EXPECT_EQ(Get("user/settings.txt"), "new");
        EXPECT_EQ(EntriesInUserFolder(), 1u);
        Put("user/settings.txt", "old progress");
    }
}

// No space, an I/O error at the sync, a refused rename: each failed save is told once per file
// and reason, and every later save still tries.
TEST_F(AtomicSaveTest, AFailedSaveIsLoggedOncePerFileAndReasonAndTriedAgain)
{
    Testing::LogCapture log;
    std::vector<std::string>& logged = log.Lines;
    FileSystem::Init();
    const auto save = [](const char* name, const char* text)
    { return FileSystem::UserRoot.CreateAndWriteString(name, text, false); };
    ASSERT_TRUE(save("settings.txt", "old progress"));

    struct FaultCase
    {
        Step step;
        const char* reason;
    };
    const FaultCase cases[] = {
        {Step::OpenTemporary, "cannot create the temporary file: Permission denied"},
        {Step::Write, "cannot write: No space left on device"},
        {Step::SyncFile, "cannot sync: Input/output error"},
        {Step::Close, "cannot close: Input/output error"},
        {Step::Rename, "cannot rename over the file: Invalid cross-device link"},
        {Step::SyncFolder, "cannot sync the folder: Input/output error"},
    };
    for (const FaultCase& c : cases)
    {
        SCOPED_TRACE(c.reason);
        logged.clear();
        gFailing = c.step;
        EXPECT_FALSE(save("settings.txt", "new"));
        EXPECT_FALSE(save("settings.txt", "newer"));
        // A file that is not there yet fails the same way and is told on its own line.
        EXPECT_FALSE(save("statistics.txt", "new"));
        ASSERT_EQ(logged.size(), 2u);
        EXPECT_EQ(logged[0], "Cannot save \"" + (Root / "user/settings.txt").string() + "\" (" +
                                 c.reason + "): the next save tries again\n");
        EXPECT_NE(logged[1].find("statistics.txt"), std::string::npos) << logged[1];
        EXPECT_NE(logged[1].find(c.reason), std::string::npos) << logged[1];

        // The next save tries again: with the fault gone it lands, and a later failure is told
        // anew.
        gFailing = Step::None;
        EXPECT_TRUE(save("settings.txt", "progress"));
        EXPECT_EQ(Get("user/settings.txt"), "progress");
        gFailing = c.step;
        EXPECT_FALSE(save("settings.txt", "more progress"));
        EXPECT_EQ(logged.size(), 3u);
        gFailing = Step::None;
        std::filesystem::remove(Root / "user/statistics.txt");
    }

    // Another reason for the same file is a line of its own.
    logged.clear();
    gFailing = Step::Write;
    EXPECT_FALSE(save("settings.txt", "a"));
    gFailing = Step::Rename;
    EXPECT_FALSE(save("settings.txt", "b"));
    EXPECT_FALSE(save("settings.txt", "c"));
    EXPECT_EQ(logged.size(), 2u);
}

TEST_F(AtomicSaveTest, ShortWritesStillWriteEverything)
{
    gFailing = Step::ShortWrites;
    const std::string path = (Root / "user/long.txt").string();
    const std::string text(1000, 'x');
    EXPECT_TRUE(
        AtomicFileWriter::Write(path, reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    EXPECT_EQ(Get("user/long.txt"), text);
}

// A save interrupted between its write and its rename leaves its temporary file; the next start
// of the file system removes it, and only such files of a process that is gone.
using LeftoverTest = Testing::FileSystemTest;

TEST_F(LeftoverTest, StartingRemovesTemporaryFilesOfInterruptedSaves)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string gone = std::to_string(child);
    const std::string alive = std::to_string(::getppid());
    const std::vector<std::string> removed = {".settings.txt." + gone + "-0-0.tmp",
                                              ".ap.txt." + gone + "-12-3.tmp"};
    const std::vector<std::string> kept = {"settings.txt",
                                           ".settings.txt." + alive + "-0-0.tmp",
                                           ".settings.txt." + std::to_string(::getpid()) +
                                               "-4-0.tmp",
                                           "notes.tmp",
                                           ".hidden.tmp",
                                           ".settings.txt.12x-0-0.tmp",
                                           ".settings.txt." + gone + "-0.tmp"};
    for (const std::string& name : removed)
    {
        Put("user/" + name, "partial");
    }
    for (const std::string& name : kept)
    {
        Put("user/" + name, "whole");
    }
    FileSystem::Init();
    for (const std::string& name : removed)
    {
        EXPECT_FALSE(std::filesystem::exists(Root / "user" / name)) << name;
        EXPECT_EQ(FileSystem::Find(name), nullptr) << name;
    }
    for (const std::string& name : kept)
    {
        EXPECT_TRUE(std::filesystem::exists(Root / "user" / name)) << name;
    }
}

} // namespace
} // namespace Engine
