// Nothing of a save is lost in silence. One that reads only in part is kept beside itself before
// the game writes its fallback over it, and the log names it; the game itself runs on the same
// fallback as before (each save with each kind of damage, one changed byte inside a value of
// each, and each read clean, which keeps nothing). One that cannot be written is logged once, and
// the next save tries again.
#include "support/SaveRoundTrip.h"

#include "Engine/Files/AtomicFileWriter.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Files/TextCodec.h"
#include "game/play/AlchemyLog.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/SaveCheck.h"
#include "game/profile/achievements/StepsAchievement.h"
#include "game/profile/achievements/TriggerAchievement.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace
{
using SaveRoundTrip::Format;
namespace fs = std::filesystem;
namespace rt = SaveRoundTrip::Detail;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Save
{
    const char* name;
    // The round trip's format, none for the alchemy log, which it does not know.
    std::optional<Format> format;
    // Text the game writes, as the round trip gives it.
    std::string clean;
    std::function<void()> read;
    std::function<void()> write;
};

std::vector<Save> Saves()
{
    const fs::path corpora = fs::path(QS_SOURCE_DIR) / "fuzz" / "corpus";
    const auto written = [&](Format format, const char* seed)
    { return SaveRoundTrip::ReadAndWrite(format, ReadFile(corpora / seed)); };
    return {
        {"settings.txt", Format::Settings, written(Format::Settings, "settings/populated.txt"),
         [] { Settings::Read("settings.txt"); }, [] { Settings::Save(); }},
        {"statistics.txt", Format::Statistics,
         written(Format::Statistics, "statistics/ordinary.seed"), [] { TheStatistics().Load(); },
         [] { TheStatistics().Save(); }},
        {"rfm.txt", Format::Rfm, written(Format::Rfm, "rfm/ordinary.seed"), [] { RfmData::Read(); },
         [] { RfmData::Save(); }},
        {"ap.txt", Format::Achievements,
         written(Format::Achievements, "achievements/ordinary.seed"),
         [] { AchievementManager::LoadProgress(); }, [] { AchievementManager::SaveProgress(); }},
        {"players.txt", Format::Players, written(Format::Players, "players/ordinary.seed"),
         [] { Players::Load(); }, [] { Players::Save(); }},
        {"scores.txt", Format::Scores, written(Format::Scores, "scores/ordinary.seed"),
         [] { ScoresTable::Load(); }, [] { (void)ScoresTable::Save(); }},
        {"alchemylog.txt", std::nullopt,
         "Reactions={ 1002, 2003, 1003 }\nAllowDuplicateReactions=1\n", [] { AlchemyLog::Load(); },
         [] { (void)AlchemyLog::Save(AlchemyLog::kFileName); }},
    };
}

bool IsWide(const Save& save)
{
    return save.format == Format::Players;
}

// The file's bytes for a text as the round trip gives it: scrambled, or for the players'
// UTF-16 file the units after an unscrambled byte-order mark.
std::string FileBytes(const Save& save, const std::string& text)
{
    return IsWide(save) ? Engine::EncodeWideText(rt::BytesToUnits(text), true)
                        : rt::Scrambled(text);
}

// The text as the game reads it from the file's bytes.
std::string ReadText(const Save& save, const std::string& bytes)
{
    if (!IsWide(save))
    {
        return rt::Scrambled(bytes);
    }
    std::u16string units;
    Engine::DecodeWideText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), units,
                           true);
    return rt::UnitsToBytes(units);
}

std::string OtherKey(std::string text)
{
    const std::string key = "ZYXWVUTSRQPONMLKJIHGFEDCBA9876543210";
    for (size_t i = 0; i < text.size(); ++i)
    {
        text[i] = static_cast<char>(text[i] ^ key[i % key.size()]);
    }
    return text;
}

struct Damage
{
    const char* name;
    // The damaged file from the clean file's bytes and the clean text.
    std::function<std::string(const Save&, const std::string& bytes)> make;
};

const Damage kDamages[] = {
    {"truncated",
     [](const Save&, const std::string& bytes) { return bytes.substr(0, bytes.size() * 2 / 3); }},
    // A cut at a line end leaves every line whole: what follows it is missing.
    {"cut after a whole line",
     [](const Save& save, const std::string& bytes)
     {
         const std::string text = ReadText(save, bytes);
         // In the players' text a unit is two bytes: a line feed is "\n\0" at an even place.
         const size_t width = IsWide(save) ? 2 : 1;
         size_t end = text.size() / 3 / width * width;
         while (end < text.size() && !(text[end] == '\n' && (width == 1 || text[end + 1] == 0)))
         {
             end += width;
         }
         return FileBytes(save, text.substr(0, end + width));
     }},
    // Past a UTF-16 file's byte-order mark. Garbage inside a value that keeps every line and key
    // (a garbled name) makes no reader fall back, so nothing needs keeping there.
    {"garbled at its start",
     [](const Save&, std::string bytes)
     {
         for (size_t i = 2; i < 18 && i < bytes.size(); ++i)
         {
             bytes[i] = static_cast<char>((i * 151 + 7) & 0xFF);
         }
         return bytes;
     }},
    {"not scrambled",
     [](const Save& save, const std::string& bytes)
     {
         return IsWide(save)
                    ? Engine::EncodeWideText(rt::BytesToUnits(ReadText(save, bytes)), false)
                    : ReadText(save, bytes);
     }},
    {"scrambled with another key",
     [](const Save& save, const std::string& bytes)
     {
         const std::string plain =
             IsWide(save) ? Engine::EncodeWideText(rt::BytesToUnits(ReadText(save, bytes)), false)
                          : ReadText(save, bytes);
         // The byte-order mark stays as the game writes it.
         return IsWide(save) ? plain.substr(0, 2) + OtherKey(plain.substr(2)) : OtherKey(plain);
     }},
    {"NULs over its last third",
     [](const Save&, std::string bytes)
     {
         std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() * 2 / 3), bytes.end(),
                   '\0');
         return bytes;
     }},
};

class SaveSafetyTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        rt::Workspace::Finish();
        AlchemyLog::Reset();
    }

    // A fresh profile with the one save holding `bytes`, read and then saved by the game.
    void ReadAndSave(const Save& save, const std::string& bytes)
    {
        rt::Workspace::Get().Start("user", save.name, bytes);
        AlchemyLog::Reset();
        logged.clear();
        save.read();
        save.write();
    }

    Engine::Testing::LogCapture log;
    std::vector<std::string>& logged = log.Lines;
};

TEST_F(SaveSafetyTest, EachDamagedSaveIsKeptBeforeTheFallbackIsWrittenOverIt)
{
    for (const Save& save : Saves())
    {
        const std::string clean = FileBytes(save, save.clean);
        for (const Damage& damage : kDamages)
        {
            SCOPED_TRACE(std::string(save.name) + ", " + damage.name);
            const std::string damaged = damage.make(save, clean);
            ASSERT_NE(damaged, clean);
            // The game's fallback: what its reader and writer make of the damaged text.
            const std::string fallback =
                save.format ? SaveRoundTrip::ReadAndWrite(*save.format, ReadText(save, damaged))
                            : std::string();
            ReadAndSave(save, damaged);

            rt::Workspace& workspace = rt::Workspace::Get();
            EXPECT_EQ(workspace.Written("user", std::string(save.name) + ".damaged"), damaged);
            const std::string path = (workspace.Root() / "user" / save.name).string();
            EXPECT_EQ(logged.size(), 1u);
            if (logged.empty())
            {
                continue;
            }
            EXPECT_EQ(logged[0].rfind("\"" + path + "\" was read in part (", 0), 0u) << logged[0];
            EXPECT_NE(logged[0].find("kept as \"" + path + ".damaged\""), std::string::npos)
                << logged[0];
            if (std::string(damage.name) == "not scrambled")
            {
                EXPECT_NE(logged[0].find("(not scrambled)"), std::string::npos) << logged[0];
            }
            const std::string written = ReadText(save, workspace.Written("user", save.name));
            if (save.format)
            {
                EXPECT_EQ(written, fallback);
            }
            else
            {
                EXPECT_EQ(written, AlchemyLog::Text());
            }
        }
    }
}

TEST_F(SaveSafetyTest, ASaveReadWholeKeepsNoCopy)
{
    for (const Save& save : Saves())
    {
        SCOPED_TRACE(save.name);
        ReadAndSave(save, FileBytes(save, save.clean));
        rt::Workspace& workspace = rt::Workspace::Get();
        EXPECT_FALSE(fs::exists(workspace.Root() / "user" / (std::string(save.name) + ".damaged")));
        EXPECT_TRUE(logged.empty()) << logged.front();
        EXPECT_EQ(ReadText(save, workspace.Written("user", save.name)), save.clean);
    }
}

// One byte changed inside a value: the save reads on to the same fallback as ever (what the
// design's conversions make of the value), and is kept and logged, since it did not read whole.
struct Garble
{
    const char* save;
    // The first `from` of the clean text becomes `to`.
    const char* from;
    const char* to;
    // What the log gives as the reason.
    const char* reason;
    // The fallback the read left, checked before the game writes.
    std::function<void()> fallback;
};

int32_t StepsValue(const char* id)
{
    return static_cast<StepsAchievement*>(AchievementManager::Find(id))->Value;
}

const Player& User()
{
    return *Players::User;
}

const std::vector<Garble>& Garbles()
{
    static const std::vector<Garble> garbles = {
        {"settings.txt", "Money={", "Money=(",
         "\"Money\" does not read whole as a list of integers",
         []
         {
             // "(" reads as a first purse of 0: every purse moves one place.
             EXPECT_EQ(Settings::Money[0], 0);
             EXPECT_EQ(Settings::Money[1], 25);
             EXPECT_EQ(Settings::Money[2], 3);
         }},
        {"settings.txt", "Money={ 25, 3,", "Money={ 2503,", "\"Money\" holds 6 purses",
         []
         {
             EXPECT_EQ(Settings::Money[0], 2503);
             EXPECT_EQ(Settings::Money[6], 0);
         }},
        {"settings.txt", "Sound=0", "Sound=O", "\"Sound\" does not read whole as 0 or 1",
         [] { EXPECT_TRUE(Settings::Sound); }},
        {"settings.txt", "InstallTime=1700000000", "InstallTime=17000O0000",
         "\"InstallTime\" does not read whole as an integer",
         [] { EXPECT_EQ(Settings::InstallTime, 17000); }},
        {"settings.txt", "Booster3={ 2, 1", "Booster3={ 2; 1",
         "\"Booster3\" does not read whole as a list of integers",
         [] { EXPECT_EQ(BoosterHost::Slots()[3].Count, 2); }},
        {"settings.txt", "Name=stage1", "Name=stagE1", "no level pack \"stagE1\"",
         [] { EXPECT_EQ(LevelPacks::Packs[0]->Levels[1].Progress, 0); }},
        {"settings.txt", "Name=offer_a", "Name=offer_x", "no offer \"offer_x\"",
         [] { EXPECT_EQ(SpecialOffers::Instance()[0].State, 0); }},
        {"settings.txt", "CurrentFailsNum=3", "CurrentFailsNum=#",
         "\"CurrentFailsNum\" does not read whole as an integer",
         [] { EXPECT_EQ(SpecialOffers::Instance()[1].CurrentFailsNum, 0); }},
        {"settings.txt", "<Tutorials>", "<Tutorialz>", "no \"<Tutorials>\" block", [] {}},
        {"rfm.txt", "PaymentValues={", "PaymentValues=(",
         "\"PaymentValues\" does not read whole as a list of numbers",
         []
         {
             ASSERT_EQ(RfmData::Payments.size(), 2u);
             EXPECT_EQ(RfmData::Payments[0].Value, 0.0f);
             EXPECT_EQ(RfmData::Payments[1].Value, 4.99f);
         }},
        {"rfm.txt", "4.99", "4,99", "2 payment times and 3 values",
         []
         {
             ASSERT_EQ(RfmData::Payments.size(), 2u);
             EXPECT_EQ(RfmData::Payments[0].Value, 4.0f);
         }},
        {"rfm.txt", "PlayingDay=12", "PlayingDay=1Z",
         "\"PlayingDay\" does not read whole as an integer",
         [] { EXPECT_EQ(RfmData::PlayingDay, 1); }},
        {"ap.txt", "Value=250", "Value=2%0", "\"Value\" does not read whole as an integer",
         [] { EXPECT_EQ(StepsValue("Chips"), 2); }},
        {"ap.txt", "Id=Chips", "Id=Chipz", "no achievement \"Chipz\"",
         [] { EXPECT_EQ(StepsValue("Chips"), 0); }},
        {"ap.txt", "Triggered=1", "Triggered=l", "\"Triggered\" does not read whole as 0 or 1",
         []
         {
             EXPECT_TRUE(static_cast<TriggerAchievement*>(AchievementManager::Find("AllBoosters"))
                             ->Triggered);
         }},
        {"players.txt", "Time=1709290000", "Time=17O9290000",
         "\"Time\" does not read whole as an integer",
         []
         {
             ASSERT_EQ(User().RequestTimers.size(), 1u);
             EXPECT_EQ(User().RequestTimers[0].Time, 17);
         }},
        {"players.txt", "FirstName=Ann", "FirstNeme=Ann", "no \"FirstName\"",
         [] { EXPECT_TRUE(User().FirstName.empty()); }},
        {"scores.txt", ",1500,", ",15O0,", "the score of \"level001.lvl\" is not an integer",
         []
         {
             ASSERT_FALSE(ScoresTable::Records.empty());
             EXPECT_EQ(ScoresTable::Records[0].Best, 15);
         }},
        {"statistics.txt", "\"TotalScore\" : 912345", "\"TotalScore\" : 9123e5",
         "no \"TotalScore\" as written", [] { EXPECT_EQ(TheStatistics().TotalScore, 912300000); }},
        {"statistics.txt", "\"Chains\"", "\"Chainz\"", "no \"Chains\" as written",
         [] { EXPECT_EQ(TheStatistics().Chains[3], 0); }},
        {"alchemylog.txt", "Reactions={", "Reactions=(",
         "\"Reactions\" does not read whole as a list of integers",
         [] {
             EXPECT_EQ(AlchemyLog::LoggedKeys, (std::vector<int32_t>{0, 1002, 2003, 1003, 0}));
         }},
        {"alchemylog.txt", "AllowDuplicateReactions=1", "AllowDuplicateReactions=I",
         "\"AllowDuplicateReactions\" does not read whole as 0 or 1",
         [] { EXPECT_TRUE(AlchemyLog::AllowDuplicateReactions); }},
    };
    return garbles;
}

// The players' text is UTF-16: a narrow pattern in it is each byte followed by a zero.
std::string InText(const Save& save, const std::string& pattern)
{
    return IsWide(save) ? rt::UnitsToBytes(std::u16string(pattern.begin(), pattern.end()))
                        : pattern;
}

TEST_F(SaveSafetyTest, AValueChangedByOneByteIsKeptAndLoggedAndReadsAsItsFallback)
{
    const std::vector<Save> saves = Saves();
    for (const Garble& garble : Garbles())
    {
        SCOPED_TRACE(std::string(garble.save) + ": " + garble.from + " -> " + garble.to);
        const Save& save =
            *std::find_if(saves.begin(), saves.end(),
                          [&](const Save& s) { return std::string(s.name) == garble.save; });
        std::string text = save.clean;
        const std::string from = InText(save, garble.from);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, from.size(), InText(save, garble.to));
        const std::string bytes = FileBytes(save, text);

        rt::Workspace& workspace = rt::Workspace::Get();
        workspace.Start("user", save.name, bytes);
        AlchemyLog::Reset();
        logged.clear();
        save.read();
        garble.fallback();
        save.write();

        EXPECT_EQ(workspace.Written("user", std::string(save.name) + ".damaged"), bytes);
        ASSERT_EQ(logged.size(), 1u);
        const std::string path = (workspace.Root() / "user" / save.name).string();
        EXPECT_EQ(logged[0], "\"" + path + "\" was read in part (" + garble.reason +
                                 "): kept as \"" + path + ".damaged\" before it is written over\n");

        // What the game wrote in its place reads whole.
        const std::string written = workspace.Written("user", save.name);
        ReadAndSave(save, written);
        EXPECT_TRUE(logged.empty()) << logged.front();
    }
}

// The alchemy log is written by each reaction logged: the first after a damaged read keeps the
// file.
TEST_F(SaveSafetyTest, TheFirstReactionLoggedAfterADamagedAlchemyLogKeepsIt)
{
    const std::string bytes =
        rt::Scrambled("Reactions={ 1002, 2O03 }\nAllowDuplicateReactions=0\n");
    rt::Workspace& workspace = rt::Workspace::Get();
    workspace.Start("user", AlchemyLog::kFileName, bytes);
    AlchemyLog::Reset();
    AlchemyLog::Load();
    EXPECT_EQ(AlchemyLog::LoggedKeys, (std::vector<int32_t>{1002, 2}));
    EXPECT_TRUE(logged.empty()) << "nothing is copied before a write";

    ASSERT_TRUE(AlchemyLog::LogReaction(3005));
    const std::string name = AlchemyLog::kFileName;
    EXPECT_EQ(workspace.Written("user", name + ".damaged"), bytes);
    EXPECT_EQ(rt::Scrambled(workspace.Written("user", name)),
              "Reactions={ 1002, 2, 3005 }\nAllowDuplicateReactions=0\n");
    EXPECT_EQ(log.LinesHolding("\"Reactions\" does not read whole as a list of integers"), 1u)
        << (logged.empty() ? "" : logged.front());

    ASSERT_TRUE(AlchemyLog::LogReaction(3006));
    EXPECT_EQ(workspace.Written("user", name + ".damaged"), bytes);
    EXPECT_EQ(logged.size(), 1u);
}

// What the game writes reads whole, and so do the ordinary seeds and the fixtures, which it
// wrote: nothing is kept for them. The hostile seeds are not what it writes, but what it makes of
// them is.
TEST_F(SaveSafetyTest, GoodSavesAreNotMarked)
{
    const fs::path source(QS_SOURCE_DIR);
    const std::vector<Save> saves = Saves();
    struct File
    {
        const char* save;
        fs::path path;
        bool written;
    };
    const File files[] = {
        {"settings.txt", source / "tests/fixtures/profile/settings_fresh.txt", true},
        {"settings.txt", source / "tests/fixtures/profile/settings_populated.txt", true},
        {"settings.txt", source / "fuzz/corpus/settings/populated.txt", true},
        {"settings.txt", source / "fuzz/corpus/settings/extremes.txt", false},
        {"statistics.txt", source / "fuzz/corpus/statistics/ordinary.seed", true},
        {"statistics.txt", source / "fuzz/corpus/statistics/extremes.txt", false},
        {"rfm.txt", source / "fuzz/corpus/rfm/ordinary.seed", true},
        {"ap.txt", source / "fuzz/corpus/achievements/ordinary.seed", true},
        {"players.txt", source / "fuzz/corpus/players/ordinary.seed", true},
        {"scores.txt", source / "fuzz/corpus/scores/ordinary.seed", true},
        {"scores.txt", source / "fuzz/corpus/scores/damaged.txt", false},
    };
    for (const File& file : files)
    {
        SCOPED_TRACE(file.path.string());
        const Save& save =
            *std::find_if(saves.begin(), saves.end(),
                          [&](const Save& s) { return std::string(s.name) == file.save; });
        const std::string text = ReadFile(file.path);
        ASSERT_FALSE(text.empty());
        ReadAndSave(save, FileBytes(save, text));
        EXPECT_EQ(logged.empty(), file.written) << (logged.empty() ? "" : logged.front());
        ReadAndSave(save, rt::Workspace::Get().Written("user", file.save));
        EXPECT_TRUE(logged.empty()) << logged.front();
    }
}

// A player who edits "settings.txt" by hand and saves it unscrambled finds it kept; the game goes
// on from the defaults, as it reads the file descrambled.
TEST_F(SaveSafetyTest, AHandEditedUnscrambledSettingsFileIsKept)
{
    const std::string edited = Saves()[0].clean;
    ReadAndSave(Saves()[0], edited);
    EXPECT_EQ(rt::Workspace::Get().Written("user", "settings.txt.damaged"), edited);
    EXPECT_TRUE(Settings::Sound);
    EXPECT_EQ(Settings::Money[0], 0);
}

// A refused rename, as a full or failing disk would refuse a save.
int RefusedRename(const char*, const char*)
{
    errno = EACCES;
    return -1;
}

TEST_F(SaveSafetyTest, EveryFailedSaveIsLoggedOnceAndTheNextSaveTriesAgain)
{
    for (const Save& save : Saves())
    {
        SCOPED_TRACE(save.name);
        rt::Workspace::Get().Start("user", "unrelated.txt", "x");
        AlchemyLog::Reset();
        // A first start: nothing to read, the profile at its start values.
        save.read();
        logged.clear();
        Engine::AtomicFileWriter::SystemCalls calls =
            Engine::AtomicFileWriter::DefaultSystemCalls();
        calls.Rename = RefusedRename;
        const auto previous = Engine::AtomicFileWriter::ReplaceSystemCalls(calls);
        save.write();
        save.write();
        Engine::AtomicFileWriter::ReplaceSystemCalls(previous);
        const fs::path path = rt::Workspace::Get().Root() / "user" / save.name;
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0], "Cannot save \"" + path.string() +
                                 "\" (cannot rename over the file: Permission denied): the next "
                                 "save tries again\n");
        EXPECT_FALSE(fs::exists(path));

        save.write();
        EXPECT_TRUE(fs::exists(path));
        EXPECT_EQ(logged.size(), 1u);
    }
}

} // namespace
