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

// Which writes fail: none, the copies', or the save's own.
enum class Refuse
{
    None,
    Copy,
    Save,
};
Refuse gRefuse = Refuse::None;
const AtomicFileWriter::SystemCalls kReal = AtomicFileWriter::DefaultSystemCalls();

int RefusingOpen(const char* path, int flags, mode_t mode)
{
    const bool copy = std::strstr(path, ".damaged") != nullptr;
    if ((flags & O_DIRECTORY) == 0 &&
        ((gRefuse == Refuse::Copy && copy) || (gRefuse == Refuse::Save && !copy)))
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

    std::string Path() const { return (Root / "user/settings.txt").string(); }
    // Copy `number`, 1 for the first; "" when there is none.
    std::string Copy(int number = 1) const
    {
        return Get("user/settings.txt" + std::string(DamagedCopy::kSuffix) +
                   (number == 1 ? "" : "." + std::to_string(number)));
    }
    int Copies() const
    {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(Root / "user"))
        {
            count += entry.path().filename().string().starts_with("settings.txt.damaged") ? 1 : 0;
        }
        return count;
    }

    Testing::LogCapture log;
    std::vector<std::string>& Logged = log.Lines;

private:
    AtomicFileWriter::SystemCalls previous_{};
};

TEST_F(DamagedCopyTest, TheFirstWriteOverADamagedSaveKeepsItBesideAndSaysWhy)
{
    Put("user/settings.txt", "half a profile");
    ReadDamaged("a key \"Monee\" it does not know");
    EXPECT_EQ(Copies(), 0) << "nothing is copied before a write";
    ASSERT_TRUE(Save("defaults"));
    EXPECT_EQ(Copy(), "half a profile");
    EXPECT_EQ(Get("user/settings.txt"), "defaults");
    ASSERT_EQ(Logged.size(), 1u);
    EXPECT_EQ(Logged[0], "\"" + Path() +
                             "\" was read in part (a key \"Monee\" it does not know): kept as \"" +
                             Path() + ".damaged\" before it is written over\n");
    // The copy does not become a save of the game.
    EXPECT_EQ(FileSystem::Find("settings.txt.damaged"), nullptr);

    // Later writes are ordinary saves.
    ASSERT_TRUE(Save("progress"));
    EXPECT_EQ(Copy(), "half a profile");
    EXPECT_EQ(Logged.size(), 1u);
    EXPECT_EQ(Copies(), 1);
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
    EXPECT_EQ(Copies(), 0);
    EXPECT_TRUE(Logged.empty());
}

// The first copy holds the player's values from before any fallback: nothing replaces it. Each
// later damage, in the same session or any later one, however often the file was saved in
// between, keeps a copy of its own beside it, and is logged; once the bound is reached the copies
// from before stay and the newest damage is only logged.
TEST_F(DamagedCopyTest, EachLaterDamageKeepsItsOwnCopyAndTheFirstIsNeverReplaced)
{
    Put("user/settings.txt", "the player's progress, damaged");
    ReadDamaged("first");
    ASSERT_TRUE(Save("fallback"));
    // Damage of the fallback before anything else was saved.
    FileSystem::Find("settings.txt")->MarkDamaged("again");
    ASSERT_TRUE(Save("fallback again"));
    // Two saves a session, then damage at the next start: the copies of before stay.
    ASSERT_TRUE(Save("progress"));
    ASSERT_TRUE(Save("more progress"));
    Put("user/settings.txt", "later progress, damaged");
    ReadDamaged("third");
    ASSERT_TRUE(Save("fallback"));

    EXPECT_EQ(Copy(1), "the player's progress, damaged");
    EXPECT_EQ(Copy(2), "fallback");
    EXPECT_EQ(Copy(3), "later progress, damaged");
    ASSERT_EQ(Logged.size(), 3u);
    EXPECT_EQ(Logged[1], "\"" + Path() + "\" was read in part (again): kept as \"" + Path() +
                             ".damaged.2\" before it is written over\n");
    EXPECT_EQ(Logged[2], "\"" + Path() + "\" was read in part (third): kept as \"" + Path() +
                             ".damaged.3\" before it is written over\n");

    for (int number = 4; number <= DamagedCopy::kMaxCopies; ++number)
    {
        const std::string text = "damage " + std::to_string(number);
        Put("user/settings.txt", text);
        ReadDamaged("later");
        ASSERT_TRUE(Save("fallback"));
        EXPECT_EQ(Copy(number), text);
    }
    EXPECT_EQ(Copies(), DamagedCopy::kMaxCopies);

    // All taken: the newest damage is logged and the file written over; no copy changes.
    Put("user/settings.txt", "one damage too many");
    ReadDamaged("full");
    ASSERT_TRUE(Save("fallback"));
    EXPECT_EQ(Get("user/settings.txt"), "fallback");
    EXPECT_EQ(Copies(), DamagedCopy::kMaxCopies);
    EXPECT_EQ(Copy(1), "the player's progress, damaged");
    EXPECT_EQ(Copy(DamagedCopy::kMaxCopies), "damage " + std::to_string(DamagedCopy::kMaxCopies));
    EXPECT_EQ(Logged.back(), "\"" + Path() + "\" was read in part (full): not kept, the " +
                                 std::to_string(DamagedCopy::kMaxCopies) +
                                 " copies from before stay\n");
}

// The copies' places lie in their names, not in modification times, which a restore from a
// backup changes: a copy is never written over, however old or new it looks, and one removed by
// hand frees its place. A copy from an install before the later copies, and the marker such an
// install left beside it, stay as they are.
TEST_F(DamagedCopyTest, CopiesAreTakenByNameAndNoneIsWrittenOver)
{
    const fs::path copy = Root / "user/settings.txt.damaged";
    Put("user/settings.txt.damaged", "a copy of long ago");
    Put("user/settings.txt.damaged.keep", "");
    Put("user/settings.txt", "today's progress, damaged");
    fs::last_write_time(copy, fs::last_write_time(Root / "user/settings.txt") -
                                  std::chrono::hours(24 * 365));
    ReadDamaged("garbled");
    ASSERT_TRUE(Save("fallback"));
    EXPECT_EQ(Copy(1), "a copy of long ago");
    EXPECT_EQ(Copy(2), "today's progress, damaged");
    EXPECT_TRUE(fs::exists(Root / "user/settings.txt.damaged.keep"));

    fs::remove(copy);
    Put("user/settings.txt", "damaged again");
    fs::last_write_time(Root / "user/settings.txt",
                        fs::last_write_time(Root / "user/settings.txt.damaged.2") -
                            std::chrono::hours(24));
    ReadDamaged("garbled");
    ASSERT_TRUE(Save("fallback"));
    EXPECT_EQ(Copy(1), "damaged again");
    EXPECT_EQ(Copy(2), "today's progress, damaged");
}

// A save that could not replace the damaged file leaves it as it was: the next start finds the
// same damage, which the first copy holds already, so it adds none.
TEST_F(DamagedCopyTest, TheSameDamageReadAgainAddsNoCopy)
{
    Put("user/settings.txt", "damaged progress");
    ReadDamaged("first");
    gRefuse = Refuse::Save;
    EXPECT_FALSE(Save("fallback"));
    EXPECT_EQ(Copy(), "damaged progress");
    EXPECT_FALSE(Save("fallback"));
    gRefuse = Refuse::None;

    ReadDamaged("second");
    ASSERT_TRUE(Save("fallback"));
    EXPECT_EQ(Copies(), 1);
    EXPECT_EQ(Copy(), "damaged progress");
    EXPECT_EQ(Get("user/settings.txt"), "fallback");
    EXPECT_EQ(Logged.back(), "\"" + Path() + "\" was read in part (second): already kept as \"" +
                                 Path() + ".damaged\"\n");
}

// Without its copy the damaged file is not written over: the save fails, is logged once, and
// the next save tries again.
TEST_F(DamagedCopyTest, WhileTheCopyCannotBeMadeTheDamagedFileIsNotWrittenOver)
{
    Put("user/settings.txt.damaged", "an earlier damage");
    Put("user/settings.txt", "damaged progress");
    ReadDamaged("garbled");
    gRefuse = Refuse::Copy;
    EXPECT_FALSE(Save("fallback"));
    EXPECT_FALSE(Save("fallback"));
    EXPECT_EQ(Get("user/settings.txt"), "damaged progress");
    EXPECT_EQ(Copies(), 1);
    ASSERT_EQ(Logged.size(), 1u);
    EXPECT_NE(Logged[0].find("Cannot save"), std::string::npos) << Logged[0];
    EXPECT_NE(Logged[0].find("cannot keep the damaged file as \"" + Path() + ".damaged.2\""),
              std::string::npos)
        << Logged[0];

    gRefuse = Refuse::None;
    ASSERT_TRUE(Save("fallback"));
    EXPECT_EQ(Copy(1), "an earlier damage");
    EXPECT_EQ(Copy(2), "damaged progress");
    EXPECT_EQ(Get("user/settings.txt"), "fallback");
}

} // namespace
} // namespace Engine
