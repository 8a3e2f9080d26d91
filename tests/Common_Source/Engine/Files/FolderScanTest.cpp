#include "support/FileSystemTest.h"

#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/Termination.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

namespace fs = std::filesystem;

class FolderScanTest : public Testing::FileSystemTest
{
protected:
    void TearDown() override
    {
        FileSystem::ScanLimits = FolderScan::Limits{};
        Termination::Clear();
        FileSystemTest::TearDown();
    }

    void Link(const std::string& relative, const fs::path& target)
    {
        fs::create_directories((Root / relative).parent_path());
        fs::create_directory_symlink(target, Root / relative);
    }

    // The index as its lower-cased names, in index order.
    static std::vector<std::string> Keys()
    {
        std::vector<std::string> keys;
        for (const FileNode* node : FileSystem::Index)
        {
            keys.push_back(node->Key);
        }
        return keys;
    }

    size_t LinesHolding(const std::string& text) const { return log.LinesHolding(text); }

    Testing::LogCapture log;
    std::vector<std::string>& Logged = log.Lines;
};

// No scan may run without end. The index follows no link into a folder it has indexed already or
// one that holds the tree (a link to ".", "..", "/" or into a loop), takes nothing deeper than 32
// folders below a root
// (FolderScanTest.NothingDeeperThanTheDepthLimitIsIndexedAndTheCutIsLoggedOnce) and nothing after
// 100,000 entries of a tree except the files directly in the root
// (FolderScanTest.AfterTheEntryLimitOnlyTheRootsOwnFilesAreTaken), and logs once per kind what it
// left out. The shipped data folder is two folders deep and holds under a thousand entries. The e2e
// test LinkedFolders.LinkLoopsAndALinkToTheRootInThePerUserFolderStartAsUsual holds it in the real
// program.
//
// Two links to ".", a link to the parent, one to "/" and a second way into a folder: the index
// ends and holds each real file once; a link to a folder elsewhere is still followed.
TEST_F(FolderScanTest, LinkLoopsAndALinkToTheRootEndAndTheRealFilesAreIndexedOnce)
{
    Put("data/a.txt", "a");
    Put("data/sub/b.txt", "b");
    Link("data/loop1", ".");
    Link("data/loop2", ".");
    Link("data/sub/up", "..");
    Link("data/sub/top", "/");
    Link("data/twice", "sub");
    Put("elsewhere/far.txt", "far");
    Link("data/far", Root / "elsewhere");
    Put("user/settings.txt", "progress");
    Link("user/a", ".");
    Link("user/b", ".");
    Link("user/root", "/");

    FileSystem::Init();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"a.txt", "b.txt", "far.txt", "settings.txt"}));
    std::string text;
    EXPECT_TRUE(FileSystem::ReadText("settings.txt", text, false));
    EXPECT_EQ(text, "progress");
    // One line per tree says what was not followed.
    EXPECT_EQ(LinesHolding("links to a folder indexed already"), 2u);
    EXPECT_EQ(LinesHolding("File index of \"" + (Root / "data").string() + "\": 5 links"), 1u);
    EXPECT_EQ(LinesHolding("File index of \"" + (Root / "user").string() + "\": 3 links"), 1u);
}

// Each folder holds two links to the next: no loop, but 2^24 ways to the last one, each of which
// is taken once.
TEST_F(FolderScanTest, FoldersReachedManyWaysAreScannedOnce)
{
    constexpr int kFolders = 24;
    for (int i = 0; i < kFolders; ++i)
    {
        const std::string folder = "data/c" + std::to_string(i);
        fs::create_directories(Root / folder);
        if (i + 1 < kFolders)
        {
            Link(folder + "/x", Root / ("data/c" + std::to_string(i + 1)));
            Link(folder + "/y", Root / ("data/c" + std::to_string(i + 1)));
        }
    }
    Put("data/c" + std::to_string(kFolders - 1) + "/leaf.txt", "leaf");
    FileSystem::Init();
    EXPECT_EQ(Keys(), std::vector<std::string>{"leaf.txt"});
}

TEST_F(FolderScanTest, NothingDeeperThanTheDepthLimitIsIndexedAndTheCutIsLoggedOnce)
{
    FileSystem::ScanLimits.MaxDepth = 4;
    Put("data/l1/l2/l3/l4/at_the_limit.txt", "4");
    Put("data/l1/l2/l3/l4/l5/too_deep.txt", "5");
    Put("data/l1/l2/l3/l4/m5/too_deep_too.txt", "5");
    Put("user/settings.txt", "progress");
    FileSystem::Init();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"at_the_limit.txt", "settings.txt"}));
    ASSERT_EQ(LinesHolding("deeper than 4"), 1u);
    EXPECT_EQ(LinesHolding("2 folders deeper than 4 were left out (the first \"" +
                           (Root / "data/l1/l2/l3/l4/l5").string() + "\")"),
              1u);
}

// A tree that runs past the entry limit stops taking entries, but the files directly in the root
// are still indexed: a save in the per-user folder is never taken for a missing one.
TEST_F(FolderScanTest, AfterTheEntryLimitOnlyTheRootsOwnFilesAreTaken)
{
    FileSystem::ScanLimits.MaxEntries = 10;
    for (const char* folder : {"a", "b"})
    {
        for (int i = 0; i < 6; ++i)
        {
            Put(std::string("user/") + folder + "/" + folder + std::to_string(i) + ".txt", "x");
        }
    }
    Put("user/c/later.txt", "x");
    Put("user/settings.txt", "progress");
    Put("user/statistics.txt", "counters");
    FileSystem::Init();

    // "a", its six files, "b" and its first two files are the ten entries.
    EXPECT_EQ(Keys(),
              (std::vector<std::string>{"a0.txt", "a1.txt", "a2.txt", "a3.txt", "a4.txt", "a5.txt",
                                        "b0.txt", "b1.txt", "settings.txt", "statistics.txt"}));
    EXPECT_EQ(LinesHolding("after 10 entries the rest was left out (the first \"" +
                           (Root / "user/b/b2.txt").string() + "\")"),
              1u);
    EXPECT_EQ(Logged.size(), 1u);
}

TEST_F(FolderScanTest, ARequestedTerminationStopsTheScan)
{
    Put("data/a.txt", "a");
    Put("user/settings.txt", "progress");
    Termination::Request();
    FileSystem::Init();
    EXPECT_TRUE(FileSystem::Index.empty());
    EXPECT_EQ(LinesHolding("stopped, the program is ending"), 2u);

    Termination::Clear();
    Logged.clear();
    FileSystem::Init();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"a.txt", "settings.txt"}));
    EXPECT_TRUE(Logged.empty());
}

} // namespace
} // namespace Engine
