#include "support/FileSystemTest.h"

#include "Engine/Files/AtomicFileWriter.h"
#include "Engine/Files/DamagedCopy.h"
#include "Engine/Files/FileSystem.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

namespace fs = std::filesystem;

// Which writes fail: none, the copy's, its marker's, or the save's own.
enum class Refuse
{
    None,
    Copy,
    Marker,
    Save,
};
Refuse gRefuse = Refuse::None;
const AtomicFileWriter::SystemCalls kReal = AtomicFileWriter::DefaultSystemCalls();

int RefusingOpen(const char* path, int flags, mode_t mode)
{
    const bool marker = std::strstr(path, ".damaged.keep.") != nullptr;
    const bool copy = !marker && std::strstr(path, ".damaged.") != nullptr;
    if ((flags & O_DIRECTORY) == 0 &&
        ((gRefuse == Refuse::Copy && copy) || (gRefuse == Refuse::Marker && marker) ||
         (gRefuse == Refuse::Save && !copy && !marker)))
    {
        errno = ENOSPC;
        return -1;
    }
    return kReal.Open(path, flags, mode);
}

class DamagedCopyTest : public Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        AtomicFileWriter::SystemCalls calls = kReal;
        calls.Open = RefusingOpen;
        previous_ = AtomicFileWriter::ReplaceSystemCalls(calls);
    }
    void TearDown() override
    {
        AtomicFileWriter::ReplaceSystemCalls(previous_);
        gRefuse = Refuse::None;
        FileSystemTest::TearDown();
    }

    // A start that reads the save and finds it damaged.
    void ReadDamaged(const char* reason)
    {
        FileSystem::Init();
        std::string text;
        static_cast<void>(FileSystem::ReadText("settings.txt", text, false));
        FileSystem::Find("settings.txt")->MarkDamaged(reason);
    }

    static bool Save(const char* text)
    {
        return FileSystem::UserRoot.CreateAndWriteString("settings.txt", text, false);
    }

    std::string Copy() const { return Get("user/settings.txt.damaged"); }
    bool HasCopy() const { return fs::exists(Root / "user/settings.txt.damaged"); }
    bool HasMarker() const { return fs::exists(Root / "user/settings.txt.damaged.keep"); }

    Testing::LogCapture log;
    std::vector<std::string>& Logged = log.Lines;

private:
    AtomicFileWriter::SystemCalls previous_{};
};

TEST_F(DamagedCopyTest, TheFirstWriteOverADamagedSaveKeepsItBesideAndSaysWhy)
{
    Put("user/settings.txt", "half a profile");
    ReadDamaged("no \"Money\"");
    EXPECT_FALSE(HasCopy()) << "nothing is copied before a write";
    ASSERT_TRUE(Save("defaults"));
    EXPECT_EQ(Copy(), "half a profile");
    EXPECT_EQ(Get("user/settings.txt"), "defaults");
    ASSERT_EQ(Logged.size(), 1u);
    EXPECT_EQ(Logged[0], "\"" + (Root / "user/settings.txt").string() +
                             "\" was read in part (no \"Money\"): kept as \"" +
                             (Root / "user/settings.txt.damaged").string() +
                             "\" before it is written over\n");
    // The copy does not become a save of the game.
    EXPECT_EQ(FileSystem::Find("settings.txt.damaged"), nullptr);
    EXPECT_TRUE(HasMarker()) << "nothing was saved since the write over the damaged file";

    // Later writes are ordinary saves.
    ASSERT_TRUE(Save("progress"));
    EXPECT_EQ(Copy(), "half a profile");
    EXPECT_EQ(Logged.size(), 1u);
    EXPECT_FALSE(HasMarker());
}

TEST_F(DamagedCopyTest, ACleanReadAMissingOrAnEmptyFileMakeNoCopy)
{
    Put("user/settings.txt", "whole profile");
    FileSystem::Init();
    ASSERT_TRUE(Save("progress"));
    Put("user/settings.txt", "");
    ReadDamaged("nothing in it");
    ASSERT_TRUE(Save("progress"));
    fs::remove(Root / "user/settings.txt");
    FileSystem::Find("settings.txt")->MarkDamaged("gone");
    ASSERT_TRUE(Save("progress"));
    EXPECT_FALSE(HasCopy());
    EXPECT_TRUE(Logged.empty());
}

// The write after a damaged read is the game's fallback, not progress: a second damaged read
// before anything else was saved leaves the first copy, which holds more.
TEST_F(DamagedCopyTest, ACopyStaysUntilProgressWasSavedAfterIt)
{
    Put("user/settings.txt", "the player's progress, damaged");
    ReadDamaged("first");
    ASSERT_TRUE(Save("fallback"));
    FileSystem::Find("settings.txt")->MarkDamaged("again");
    ASSERT_TRUE(Save("fallback again"));
    EXPECT_EQ(Copy(), "the player's progress, damaged");
    EXPECT_NE(Logged.back().find("the copy"), std::string::npos) << Logged.back();
    EXPECT_NE(Logged.back().find("from before stays"), std::string::npos) << Logged.back();

    // Progress is saved, at once, and the file is damaged again: now the copy keeps that.
    ASSERT_TRUE(Save("later progress"));
    Put("user/settings.txt", "later progress, damaged");
    ReadDamaged("third");
    ASSERT_TRUE(Save("fallback"));
    EXPECT_EQ(Copy(), "later progress, damaged");
}

// Whether the file was saved since the copy lies in the marker's name, not in modification times,
// which a restore from a backup changes: a restored file older than its copy still gives way to
// later damage once progress was saved, and a newer one does not while the marker stands.
TEST_F(DamagedCopyTest, ARestoreThatChangesModificationTimesDoesNotUpsetTheRule)
{
    const fs::path file = Root / "user/settings.txt";
    const fs::path copy = Root / "user/settings.txt.damaged";
    Put("user/settings.txt", "the player's progress, damaged");
    ReadDamaged("first");
    ASSERT_TRUE(Save("fallback"));
    fs::last_write_time(file, fs::last_write_time(copy) + std::chrono::hours(24));
    FileSystem::Find("settings.txt")->MarkDamaged("again");
    ASSERT_TRUE(Save("fallback again"));
    EXPECT_EQ(Copy(), "the player's progress, damaged");

    ASSERT_TRUE(Save("later progress"));
    Put("user/settings.txt", "later progress, damaged");
    fs::last_write_time(file, fs::last_write_time(copy) - std::chrono::hours(24 * 365));
    ReadDamaged("third");
    ASSERT_TRUE(Save("fallback"));
    EXPECT_EQ(Copy(), "later progress, damaged");
}

// An install from before the marker has a copy without one: the file was saved after it, as
// every save since did, so the next damaged read replaces it, and the new copy has its marker.
TEST_F(DamagedCopyTest, AnOldCopyWithoutItsMarkerGivesWayToTheNextDamage)
{
    Put("user/settings.txt.damaged", "a copy of long ago");
    Put("user/settings.txt", "today's progress, damaged");
    ReadDamaged("garbled");
    ASSERT_TRUE(Save("fallback"));
    EXPECT_EQ(Copy(), "today's progress, damaged");
    EXPECT_TRUE(HasMarker());

    // A marker left without its copy (the copy removed by hand) keeps nothing.
    fs::remove(Root / "user/settings.txt.damaged");
    Put("user/settings.txt", "damaged again");
    ReadDamaged("garbled");
    ASSERT_TRUE(Save("fallback"));
    EXPECT_EQ(Copy(), "damaged again");
}

// A save that could not replace the damaged file leaves it as it was: the next start finds it
// damaged again, and the copy made the first time stays.
TEST_F(DamagedCopyTest, AFailedWriteOverADamagedSaveKeepsTheFirstCopy)
{
    Put("user/settings.txt", "damaged progress");
    ReadDamaged("first");
    gRefuse = Refuse::Save;
    EXPECT_FALSE(Save("fallback"));
    EXPECT_EQ(Copy(), "damaged progress");
    EXPECT_FALSE(Save("fallback"));
    gRefuse = Refuse::None;
    Put("user/settings.txt.damaged", "the copy of the first start");

    ReadDamaged("second");
    ASSERT_TRUE(Save("fallback"));
    EXPECT_EQ(Copy(), "the copy of the first start");
    EXPECT_EQ(Get("user/settings.txt"), "fallback");
}

// Without its copy the damaged file is not written over: the save fails, is logged once, and
// the next save tries again.
TEST_F(DamagedCopyTest, WhileTheCopyCannotBeMadeTheDamagedFileIsNotWrittenOver)
{
    Put("user/settings.txt", "damaged progress");
    ReadDamaged("garbled");
    gRefuse = Refuse::Copy;
    EXPECT_FALSE(Save("fallback"));
    EXPECT_FALSE(Save("fallback"));
    EXPECT_EQ(Get("user/settings.txt"), "damaged progress");
    EXPECT_FALSE(HasCopy());
    ASSERT_EQ(Logged.size(), 1u);
    EXPECT_NE(Logged[0].find("Cannot save"), std::string::npos) << Logged[0];
    EXPECT_NE(Logged[0].find("cannot keep the damaged file"), std::string::npos) << Logged[0];

    // A copy without its marker could give way to damage of the fallback: it is not enough.
    gRefuse = Refuse::Marker;
    EXPECT_FALSE(Save("fallback"));
    EXPECT_EQ(Get("user/settings.txt"), "damaged progress");
    ASSERT_EQ(Logged.size(), 2u);
    EXPECT_NE(Logged[1].find("cannot mark the copy"), std::string::npos) << Logged[1];

    gRefuse = Refuse::None;
    ASSERT_TRUE(Save("fallback"));
    EXPECT_EQ(Copy(), "damaged progress");
    EXPECT_TRUE(HasMarker());
    EXPECT_EQ(Get("user/settings.txt"), "fallback");
}

} // namespace
} // namespace Engine
