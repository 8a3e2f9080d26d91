// Nothing of a save is lost in silence. One that reads only in part is kept beside itself before
// the game writes its fallback over it, and the log names it; the game itself runs on the same
// fallback as before (each save with each kind of damage to the whole file, each kind of change in
// one place, and each read clean, which keeps nothing). Damage is a value that does not read whole,
// a number outside the range its reader holds it to (which the writer never writes; the read holds
// it there as before, and the limit itself is in range), a line no reader takes (a line without
// "=", a key the reader does not know, a top-level block whose tag it does not know) or, in the
// players' file, a U+0000. No damage, and silent: a key or block that is absent (the reader's
// default stands, as for a save from before it) and a block naming a building, level pack, offer or
// achievement the game does not have, which the reader skips. The first copy is never replaced, so
// the player's values survive later damage. One that cannot be written is logged once, and the next
// save tries again.
#include "support/SaveRoundTrip.h"

#include "Engine/Files/AtomicFileWriter.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Files/TextCodec.h"
#include "game/dialogs/DailyBonuses.h"
#include "game/play/AlchemyLog.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/LivesRefillTimer.h"
#include "game/profile/RemotePushTimers.h"
#include "game/profile/SaveCheck.h"
#include "game/profile/SaveLimits.h"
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
    // The saves in which what it leaves reads whole: a shorter save, no damage.
    std::vector<std::string> wholeIn = {};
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
     },
     // Cut between top-level lines, the rest of these is absent keys.
     {"rfm.txt", "alchemylog.txt"}},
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

// A damaged save read silently on its fallback was lost at the next write. A save that does not
// read whole (a value, a number outside its range, a line no reader takes, an unknown top-level
// tag, a U+0000 in players.txt) is kept before the write over it and logged: first as
// "<name>.damaged", never replaced, later damage beside it up to five copies (DamagedCopyTest), so
// a later damage no longer loses the first copy. Absent keys and foreign blocks are no damage.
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
            const std::string path = (workspace.Root() / "user" / save.name).string();
            const bool whole = std::find(damage.wholeIn.begin(), damage.wholeIn.end(), save.name) !=
                               damage.wholeIn.end();
            if (whole)
            {
                EXPECT_FALSE(fs::exists(path + ".damaged"));
                EXPECT_TRUE(logged.empty()) << logged.front();
            }
            else
            {
                EXPECT_EQ(workspace.Written("user", std::string(save.name) + ".damaged"), damaged);
                ASSERT_EQ(logged.size(), 1u);
                EXPECT_EQ(logged[0].rfind("\"" + path + "\" was read in part (", 0), 0u)
                    << logged[0];
                EXPECT_NE(logged[0].find("kept as \"" + path + ".damaged\""), std::string::npos)
                    << logged[0];
                if (std::string(damage.name) == "not scrambled")
                {
                    EXPECT_NE(logged[0].find("(not scrambled)"), std::string::npos) << logged[0];
                }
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

// A change in one place of a save the game wrote, of each kind in each format: the save reads
// on to the same fallback as ever (what the design's conversions make of it), and is kept and
// logged when the change is damage; a change that is no damage keeps nothing and logs nothing.
// A number held to its range loses what the file held as surely as a value that does not read,
// so each kind of range in each save has its rows, with a limit itself, which is none.
struct Edit
{
    const char* save;
    // The first `from` of the clean text becomes `to`.
    std::string from;
    std::string to;
    // What the log gives as the reason; "" for no damage.
    const char* reason;
    // The fallback the read left, checked before the game writes.
    std::function<void()> fallback;
};

int32_t StepsValue(const char* id)
{
    return static_cast<StepsAchievement*>(AchievementManager::Find(id))->Value;
}

bool Triggered(const char* id)
{
    return static_cast<TriggerAchievement*>(AchievementManager::Find(id))->Triggered;
}

const Player& User()
{
    return *Players::User;
}

std::vector<int32_t> StageOneProgress()
{
    std::vector<int32_t> progress;
    for (const auto& entry : LevelPacks::Packs[0]->Levels)
    {
        progress.push_back(entry.Progress);
    }
    return progress;
}

const std::vector<Edit>& Edits()
{
    static const std::vector<Edit> edits = {
        // A value that does not read whole.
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
        {"settings.txt", "CurrentFailsNum=3", "CurrentFailsNum=#",
         "\"CurrentFailsNum\" does not read whole as an integer",
         [] { EXPECT_EQ(SpecialOffers::Instance()[1].CurrentFailsNum, 0); }},
        // A key, or a block's tag, the reader does not know, at the top or deeper.
        {"settings.txt", "Sound=0", "Sounf=0", "a key \"Sounf\" it does not know",
         [] { EXPECT_TRUE(Settings::Sound); }},
        {"settings.txt", "<LevelPackProgress>", "<LevelPackProgresz>",
         "a block \"<LevelPackProgresz>\" it does not know",
         [] {
             EXPECT_EQ(StageOneProgress(), (std::vector<int32_t>{1, 0, 0, 0}));
         }},
        {"settings.txt", "<Tutorials>", "<Tutorialz>", "a block \"<Tutorialz>\" it does not know",
         [] {}},
        {"settings.txt", "<Offer>", "<Offez>",
         "a key \"Name\" in \"<Offers><Offez>\" it does not know",
         [] { EXPECT_EQ(SpecialOffers::Instance()[0].State, 0); }},
        // No damage: a key or block that is absent, and a block naming what the game does not
        // have.
        {"settings.txt", "Sound=0\n", "", "", [] { EXPECT_TRUE(Settings::Sound); }},
        {"settings.txt", "LightningBonusPower=2\n", "", "",
         [] { EXPECT_EQ(Settings::LightningBonusPower, 1); }},
        {"settings.txt", "<Tutorials>\n{\n   Complete={ }\n}\n", "", "", [] {}},
        {"settings.txt", "<Tutorials>", "<Building>\n{\n   Name=mill\n   Level=3\n}\n<Tutorials>",
         "",
         [] {
             EXPECT_EQ(StageOneProgress(), (std::vector<int32_t>{4, 2, 1, 0}));
         }},
        {"settings.txt", "Name=stage1", "Name=stagE1", "",
         [] {
             EXPECT_EQ(StageOneProgress(), (std::vector<int32_t>{1, 0, 0, 0}));
         }},
        {"settings.txt", "Name=offer_a", "Name=offer_x", "",
         [] { EXPECT_EQ(SpecialOffers::Instance()[0].State, 0); }},
        {"settings.txt", "CurrentOffer=offer_b", "CurrentOffer=offer_c", "",
         [] { EXPECT_EQ(SpecialOffers::CurrentOffer, SpecialOffers::None); }},
        // A number outside its range, of each kind the readers hold to one: read as held to the
        // range, and damage. The limit itself is none.
        {"settings.txt", "InstallTime=1700000000", "InstallTime=-1",
         "\"InstallTime\" holds -1, outside 0 to 253402300799",
         [] { EXPECT_EQ(Settings::InstallTime, 0); }},
        {"settings.txt", "InstallTime=1700000000", "InstallTime=253402300800",
         "\"InstallTime\" holds 253402300800, outside 0 to 253402300799",
         [] { EXPECT_EQ(Settings::InstallTime, SaveLimits::MaxTime); }},
        {"settings.txt", "InstallTime=1700000000", "InstallTime=253402300799", "",
         [] { EXPECT_EQ(Settings::InstallTime, SaveLimits::MaxTime); }},
        {"settings.txt", "TotalGameTime=2200000123", "TotalGameTime=31536000000001",
         "\"TotalGameTime\" holds 31536000000001, outside 0 to 31536000000000",
         [] { EXPECT_EQ(Settings::TotalGameTime, SaveLimits::MaxPlayTimeMs); }},
        {"settings.txt", "TotalGameTime=2200000123", "TotalGameTime=0", "",
         [] { EXPECT_EQ(Settings::TotalGameTime, 0); }},
        // Two in one read: one copy, and the log names the first.
        {"settings.txt", "Money={ 25, 3, 4,", "Money={ 2147483647, -120, -4,",
         "\"Money\" holds -120, outside 0 to 2147483647",
         []
         {
             EXPECT_EQ(Settings::Money[0], 2147483647);
             EXPECT_EQ(Settings::Money[1], 0);
             EXPECT_EQ(Settings::Money[2], 0);
         }},
        {"settings.txt", "ProgressMain={ 4, 2, 1, 0 }", "ProgressMain={ 4, 9, 1, 0 }",
         "\"ProgressMain\" in \"<LevelPackProgress>\" holds 9, outside 0 to 4",
         [] {
             EXPECT_EQ(StageOneProgress(), (std::vector<int32_t>{4, 4, 1, 0}));
         }},
        {"settings.txt", "TriesMain={ 1, 3, 2, 0 }", "TriesMain={ 1, -3, 2, 0 }",
         "\"TriesMain\" in \"<LevelPackProgress>\" holds -3, outside 0 to 2147483647",
         [] { EXPECT_EQ(LevelPacks::Packs[0]->Levels[1].Tries, 0); }},
        {"settings.txt", "ProgressBranch={ 1 }", "ProgressBranch={ 4 }", "",
         [] { EXPECT_EQ(LevelPacks::Packs[0]->Branches[0].Progress, 4); }},
        {"settings.txt", "Time=1709293000", "Time=-50",
         "\"Time\" in \"<LivesRefillTimer>\" holds -50, outside 0 to 253402300799",
         [] { EXPECT_FALSE(TheLivesRefillTimer().IsRunning()); }},
        {"settings.txt", "Time=1709000000", "Time=253402300800",
         "\"Time\" in \"<RemotePushTimer>\" holds 253402300800, outside 0 to 253402300799",
         [] { EXPECT_EQ(RemotePushTimers::Get()[0].Time, SaveLimits::MaxTime); }},
        {"settings.txt", "Booster3={ 2, 1, 0, 0 }", "Booster3={ -2, 1, 0, 0 }",
         "\"Booster3\" in \"<BoosterHost>\" holds -2, outside 0 to 2147483647",
         [] { EXPECT_EQ(BoosterHost::Slots()[3].Count, 0); }},
        {"settings.txt", "Booster3={ 2, 1, 0, 0 }", "Booster3={ 2, 5, 0, 0 }",
         "\"Booster3\" in \"<BoosterHost>\" holds 5, outside 0 to 1",
         [] { EXPECT_TRUE(BoosterHost::Slots()[3].Received); }},
        {"settings.txt", "Booster3={ 2, 1, 0, 0 }", "Booster3={ 2, 1, 0, 4294967296 }",
         "\"Booster3\" in \"<BoosterHost>\" holds 4294967296, outside 0 to 4294967295",
         [] { EXPECT_EQ(BoosterHost::Slots()[3].RefillTimer.Time, 4294967295); }},
        // Below 0 the start keeps its low 32 bits, as it always did.
        {"settings.txt", "Booster3={ 2, 1, 0, 0 }", "Booster3={ 2, 1, 0, -1 }",
         "\"Booster3\" in \"<BoosterHost>\" holds -1, outside 0 to 4294967295",
         [] { EXPECT_EQ(BoosterHost::Slots()[3].RefillTimer.Time, 4294967295); }},
        {"settings.txt", "Booster3={ 2, 1, 0, 0 }", "Booster3={ 2147483647, 1, 1, 4294967295 }", "",
         []
         {
             EXPECT_EQ(BoosterHost::Slots()[3].Count, 2147483647);
             EXPECT_EQ(BoosterHost::Slots()[3].RefillTimer.Time, 4294967295);
         }},
        {"settings.txt", "CurrentOfferStartTime=1709280000", "CurrentOfferStartTime=-1",
         "\"CurrentOfferStartTime\" in \"<Offers>\" holds -1, outside 0 to 253402300799",
         [] { EXPECT_EQ(SpecialOffers::CurrentOfferStartTime, 0); }},
        {"settings.txt", "CurrentOfferStartTime=1709280000", "CurrentOfferStartTime=253402300799",
         "", [] { EXPECT_EQ(SpecialOffers::CurrentOfferStartTime, SaveLimits::MaxTime); }},
        {"settings.txt", "CurrentFailsNum=3", "CurrentFailsNum=-3",
         "\"CurrentFailsNum\" in \"<Offers><Offer>\" holds -3, outside 0 to 2147483647",
         [] { EXPECT_EQ(SpecialOffers::Instance()[1].CurrentFailsNum, 0); }},
        // No more days than the larger of 31 and the configured cycle, none here.
        {"settings.txt", "Number=0", "Number=-1",
         "\"Number\" in \"<DailyBonuses>\" holds -1, outside 0 to 31",
         [] { EXPECT_TRUE(DailyBonuses::List().empty()); }},
        {"settings.txt", "Number=0", "Number=32",
         "\"Number\" in \"<DailyBonuses>\" holds 32, outside 0 to 31",
         [] { EXPECT_EQ(DailyBonuses::List().size(), 31u); }},
        {"settings.txt", "Number=0", "Number=1\n   DailyBonus0={ 2147483648, 5, 0, 0 }",
         "\"DailyBonus0\" in \"<DailyBonuses>\" holds 2147483648, outside -2147483648 to "
         "2147483647",
         [] { EXPECT_EQ(DailyBonuses::List().at(0).Type, 2147483647); }},
        {"settings.txt", "Number=0", "Number=1\n   DailyBonus0={ 2, 5, -3, 0 }",
         "\"DailyBonus0\" in \"<DailyBonuses>\" holds -3, outside 0 to 253402300799",
         [] { EXPECT_EQ(DailyBonuses::List().at(0).Due, 0); }},
        {"settings.txt", "Number=0",
         "Number=31\n   DailyBonus0={ -2147483648, 5, 253402300799, 0 }", "",
         []
         {
             ASSERT_EQ(DailyBonuses::List().size(), 31u);
             EXPECT_EQ(DailyBonuses::List()[0].Type, -2147483647 - 1);
             EXPECT_EQ(DailyBonuses::List()[0].Due, SaveLimits::MaxTime);
         }},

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
        {"rfm.txt", "PlayingDay=12", "PlayingDaz=12", "a key \"PlayingDaz\" it does not know",
         [] { EXPECT_EQ(RfmData::PlayingDay, 0); }},
        {"rfm.txt", "PlayingDay=12\n", "PlayingDay=12\n<Payment>\n{\n   Value=4.99\n}\n",
         "a block \"<Payment>\" it does not know", [] { EXPECT_EQ(RfmData::PlayingDay, 12); }},
        {"rfm.txt", "PlayingDay=12\n", "", "", [] { EXPECT_EQ(RfmData::PlayingDay, 0); }},
        {"rfm.txt", "PlayingDay=12", "PlayingDay=-12",
         "\"PlayingDay\" holds -12, outside 0 to 2147483647",
         [] { EXPECT_EQ(RfmData::PlayingDay, 0); }},
        {"rfm.txt", "Activations={ 1700000000,", "Activations={ -1,",
         "\"Activations\" holds -1, outside 0 to 253402300799",
         [] { EXPECT_EQ(RfmData::Activations.at(0), 0); }},
        {"rfm.txt", "PaymentTimes={ 1705000000,", "PaymentTimes={ 253402300800,",
         "\"PaymentTimes\" holds 253402300800, outside 0 to 253402300799",
         [] { EXPECT_EQ(RfmData::Payments.at(0).Time, SaveLimits::MaxTime); }},
        {"rfm.txt", "4.99", "-4.99", "\"PaymentValues\" holds -4.99, outside 0 to 1000000000",
         [] { EXPECT_EQ(RfmData::Payments.at(0).Value, 0.0f); }},
        {"rfm.txt", "4.99", "2000000000",
         "\"PaymentValues\" holds 2000000000, outside 0 to 1000000000",
         [] { EXPECT_EQ(RfmData::Payments.at(0).Value, SaveLimits::MaxPaymentValue); }},
        {"rfm.txt", "4.99", "1000000000", "",
         [] { EXPECT_EQ(RfmData::Payments.at(0).Value, SaveLimits::MaxPaymentValue); }},

        {"ap.txt", "Value=250", "Value=2%0", "\"Value\" does not read whole as an integer",
         [] { EXPECT_EQ(StepsValue("Chips"), 2); }},
        {"ap.txt", "Triggered=1", "Triggered=l", "\"Triggered\" does not read whole as 0 or 1",
         [] { EXPECT_TRUE(Triggered("AllBoosters")); }},
        // Every block is read whatever its tag; the writer writes only "<Progress>".
        {"ap.txt", "<Progress>", "<Progresz>", "a block \"<Progresz>\" it does not know",
         [] { EXPECT_TRUE(Triggered("AllBoosters")); }},
        {"ap.txt", "Value=250", "Valuf=250", "a key \"Valuf\" in \"<Progress>\" it does not know",
         [] { EXPECT_EQ(StepsValue("Chips"), 0); }},
        {"ap.txt", "   Value=250\n", "", "", [] { EXPECT_EQ(StepsValue("Chips"), 0); }},
        {"ap.txt", "Id=Chips", "Id=Chipz", "", [] { EXPECT_EQ(StepsValue("Chips"), 0); }},

        {"players.txt", "Time=1709290000", "Time=17O9290000",
         "\"Time\" does not read whole as an integer",
         []
         {
             ASSERT_EQ(User().RequestTimers.size(), 1u);
             EXPECT_EQ(User().RequestTimers[0].Time, 17);
         }},
        // Our writer never writes one; the reading drops it.
        {"players.txt", "FirstName=Ann", std::string("FirstName=A\0nn", 15),
         "a U+0000 in its text, which reading drops", [] { EXPECT_EQ(User().FirstName, u"Ann"); }},
        {"players.txt", "FirstName=Ann", "FirstNeme=Ann",
         "a key \"FirstNeme\" in \"<UserPlayer>\" it does not know",
         [] { EXPECT_TRUE(User().FirstName.empty()); }},
        {"players.txt", "<Player>", "<Plazer>", "a block \"<Plazer>\" it does not know",
         [] { EXPECT_EQ(Players::Installed.size(), 1u); }},
        {"players.txt", "<GameRequestTimer>", "<GameRequestTimez>",
         "a key \"Type\" in \"<UserPlayer><GameRequestTimez>\" it does not know",
         [] { EXPECT_TRUE(User().RequestTimers.empty()); }},
        {"players.txt", "LastName=Lee\n", "", "", [] { EXPECT_TRUE(User().LastName.empty()); }},
        {"players.txt", "Time=1709290000", "Time=-1",
         "\"Time\" in \"<UserPlayer><GameRequestTimer>\" holds -1, outside 0 to 253402300799",
         [] { EXPECT_EQ(User().RequestTimers.at(0).Time, 0); }},
        {"players.txt", "Time=1709290000", "Time=253402300799", "",
         [] { EXPECT_EQ(User().RequestTimers.at(0).Time, SaveLimits::MaxTime); }},

        {"scores.txt", ",1500,", ",15O0,", "the score of \"level001.lvl\" is not an integer",
         []
         {
             ASSERT_FALSE(ScoresTable::Records.empty());
             EXPECT_EQ(ScoresTable::Records[0].Best, 15);
         }},
        {"scores.txt", "Scores=", "Scorez=", "a key \"Scorez\" it does not know",
         [] { EXPECT_TRUE(ScoresTable::Records.empty()); }},
        {"scores.txt", ",1500,", ",-1500,",
         "the score of \"level001.lvl\" holds -1500, outside 0 to 2147483647",
         [] { EXPECT_EQ(ScoresTable::Get("OfflinePlayerId", "level001.lvl"), 0); }},
        {"scores.txt", ",1500,", ",2147483647,", "",
         [] { EXPECT_EQ(ScoresTable::Get("OfflinePlayerId", "level001.lvl"), 2147483647); }},

        {"statistics.txt", "\"TotalScore\" : 912345", "\"TotalScore\" : 9123e5",
         "\"TotalScore\" not as written", [] { EXPECT_EQ(TheStatistics().TotalScore, 912300000); }},
        {"statistics.txt", "\"Chains\"", "\"Chainz\"", "a member \"Chainz\" it does not know",
         [] { EXPECT_EQ(TheStatistics().Chains[3], 0); }},
        {"statistics.txt", "   \"FBConnected\" : 1,\n", "", "",
         [] { EXPECT_EQ(TheStatistics().FBConnected, 0); }},
        // The read merges each counter into the one held, 0 on a fresh start.
        {"statistics.txt", "\"TotalScore\" : 912345", "\"TotalScore\" : -98765",
         "\"TotalScore\" holds -98765, outside 0 to 2147483647",
         [] { EXPECT_EQ(TheStatistics().TotalScore, 0); }},
        {"statistics.txt", "\"TotalScore\" : 912345", "\"TotalScore\" : 2147483647", "",
         [] { EXPECT_EQ(TheStatistics().TotalScore, 2147483647); }},
        {"statistics.txt", "\"MoneySpent\" : [ 150,", "\"MoneySpent\" : [ -150,",
         "\"MoneySpent\" holds -150, outside 0 to 2147483647",
         [] { EXPECT_EQ(TheStatistics().MoneySpent[0], 0); }},
        {"statistics.txt", "\"CurrentGameSession\" : 5", "\"CurrentGameSession\" : -5",
         "\"CurrentGameSession\" holds -5, outside 0 to 2147483647",
         [] { EXPECT_EQ(TheStatistics().CurrentGameSession, 0); }},

        {"alchemylog.txt", "Reactions={", "Reactions=(",
         "\"Reactions\" does not read whole as a list of integers",
         [] {
             EXPECT_EQ(AlchemyLog::LoggedKeys, (std::vector<int32_t>{0, 1002, 2003, 1003, 0}));
         }},
        {"alchemylog.txt", "AllowDuplicateReactions=1", "AllowDuplicateReactions=I",
         "\"AllowDuplicateReactions\" does not read whole as 0 or 1",
         [] { EXPECT_TRUE(AlchemyLog::AllowDuplicateReactions); }},
        {"alchemylog.txt", "AllowDuplicateReactions=1\n", "", "",
         [] { EXPECT_FALSE(AlchemyLog::AllowDuplicateReactions); }},
    };
    return edits;
}

// The players' text is UTF-16: a narrow pattern in it is each byte followed by a zero.
std::string InText(const Save& save, const std::string& pattern)
{
    return IsWide(save) ? rt::UnitsToBytes(std::u16string(pattern.begin(), pattern.end()))
                        : pattern;
}

const Save& SaveNamed(const std::vector<Save>& saves, const std::string& name)
{
    return *std::find_if(saves.begin(), saves.end(),
                         [&](const Save& save) { return save.name == name; });
}

// The clean text of the save with the first `from` made `to`.
std::string Edited(const Save& save, const std::string& from, const std::string& to)
{
    std::string text = save.clean;
    const size_t at = text.find(InText(save, from));
    EXPECT_NE(at, std::string::npos) << save.name << ": " << from;
    if (at != std::string::npos)
    {
        text.replace(at, InText(save, from).size(), InText(save, to));
    }
    return text;
}

TEST_F(SaveSafetyTest, EachChangeIsDamageOrNotByItsKindAndReadsAsItsFallback)
{
    const std::vector<Save> saves = Saves();
    for (const Edit& edit : Edits())
    {
        SCOPED_TRACE(std::string(edit.save) + ": " + edit.from + " -> " + edit.to);
        const Save& save = SaveNamed(saves, edit.save);
        const std::string bytes = FileBytes(save, Edited(save, edit.from, edit.to));

        rt::Workspace& workspace = rt::Workspace::Get();
        workspace.Start("user", save.name, bytes);
        AlchemyLog::Reset();
        logged.clear();
        save.read();
        edit.fallback();
        save.write();

        const std::string path = (workspace.Root() / "user" / save.name).string();
        if (*edit.reason == '\0')
        {
            EXPECT_FALSE(fs::exists(path + ".damaged"));
            EXPECT_TRUE(logged.empty()) << logged.front();
        }
        else
        {
            EXPECT_EQ(workspace.Written("user", std::string(save.name) + ".damaged"), bytes);
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_EQ(logged[0], "\"" + path + "\" was read in part (" + edit.reason +
                                     "): kept as \"" + path +
                                     ".damaged\" before it is written over\n");
        }

        // What the game wrote in its place reads whole.
        const std::string written = workspace.Written("user", save.name);
        ReadAndSave(save, written);
        EXPECT_TRUE(logged.empty()) << logged.front();
    }
}

const Damage& DamageNamed(const std::string& name)
{
    return *std::find_if(std::begin(kDamages), std::end(kDamages),
                         [&](const Damage& damage) { return damage.name == name; });
}

// The first copy holds the player's values; later damage, session after session with the saves
// of each in between, keeps a copy of its own beside it and never replaces the first.
TEST_F(SaveSafetyTest, LaterDamageNeverReplacesTheFirstCopyWhichKeepsThePlayersValues)
{
    struct First
    {
        const char* save;
        // A change that is damage, in one place.
        const char* from;
        const char* to;
        // Values of the player's the damaged file still holds.
        const char* values;
    };
    const First firsts[] = {
        {"settings.txt", "Sound=0", "Sounf=0", "Money={ 25, 3, 4, 0, 0, 0, 9 }"},
        {"statistics.txt", "\"FBConnected\"", "\"FBConnectet\"", "\"TotalScore\" : 912345"},
        {"rfm.txt", "PlayingDay=12", "PlayingDaz=12", "PaymentValues={ 4.99, 19.99 }"},
        {"ap.txt", "<Progress>", "<Progresz>", "Value=250"},
        {"players.txt", "<Player>", "<Plazer>", "FirstName=Ann"},
        {"scores.txt", ",1500,", ",15O0,", "level002.lvl,fb12,300"},
        {"alchemylog.txt", "Reactions={", "Reactions=(", "1002, 2003, 1003"},
    };
    const std::vector<Save> saves = Saves();
    rt::Workspace& workspace = rt::Workspace::Get();
    for (const First& first : firsts)
    {
        SCOPED_TRACE(first.save);
        const Save& save = SaveNamed(saves, first.save);
        std::vector<std::string> damaged = {FileBytes(save, Edited(save, first.from, first.to))};
        ASSERT_NE(ReadText(save, damaged[0]).find(InText(save, first.values)), std::string::npos);
        ReadAndSave(save, damaged[0]);
        EXPECT_EQ(log.LinesHolding("\" was read in part ("), 1u);
        // Each session saves twice; the next start finds new damage.
        for (const char* later : {"NULs over its last third", "garbled at its start"})
        {
            save.write();
            damaged.push_back(DamageNamed(later).make(save, workspace.Written("user", save.name)));
            workspace.Restart("user", save.name, damaged.back());
            AlchemyLog::Reset();
            logged.clear();
            save.read();
            save.write();
            save.write();
            EXPECT_EQ(log.LinesHolding("\" was read in part ("), 1u) << later;
        }
        for (size_t copy = 0; copy < damaged.size(); ++copy)
        {
            const std::string suffix =
                ".damaged" + (copy == 0 ? std::string() : "." + std::to_string(copy + 1));
            EXPECT_EQ(workspace.Written("user", save.name + suffix), damaged[copy]) << suffix;
        }
        EXPECT_NE(ReadText(save, workspace.Written("user", save.name + std::string(".damaged")))
                      .find(InText(save, first.values)),
                  std::string::npos);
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
