#pragma once
// Reads a text as one of the game's saves, with the game's own reader on a fresh profile, and
// returns what the game's own writer makes of it. Whatever the text, what the game writes must
// read back to the values it wrote (ReadsBackAsWritten), and whole: the reader marks nothing of
// it damaged. Written again, it is the same but for a number written with two zero decimals
// ("3.00", a fraction that rounds to a whole number), which reads as the whole number and is
// written so ("3"); written a third time, nothing changes. The unit tests check it over the kept
// seeds and the fixtures, the fuzz targets over mutated inputs.
// Header-only, so that the fuzz targets take it as well.

// Beside this file, so that the fuzz targets find them too.
#include "ProfileReset.h"
#include "TempFolder.h"

#include "Engine/Files/AtomicFileWriter.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Files/TextCodec.h"
#include "Engine/Platform/Clock.h"
#include "game/board/LevelDesc.h"
#include "game/map/LevelPacks.h"
#include "game/map/ScoresTable.h"
#include "game/profile/Players.h"
#include "game/profile/RfmData.h"
#include "game/profile/Settings.h"
#include "game/profile/SpecialOffers.h"
#include "game/profile/Statistics.h"
#include "game/profile/achievements/AchievementManager.h"
#include "game/values/GameplaySettings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace SaveRoundTrip
{

enum class Format
{
    Settings,
    // The text is the file's UTF-16 little-endian units, descrambled, without the byte-order
    // mark.
    Players,
    Scores,
    Statistics,
    Achievements,
    Rfm,
    Decorations,
};

namespace Detail
{

// 2024-03-01 12:00:00 UTC.
constexpr int64_t kNow = 1709294400;

constexpr const char* kLevelPacks = "<LevelPack>\n{\n   Name=stage1\n   Levels={ 1, 2, 3, 4 }\n"
                                    "   Alchemy={ 2 }\n   Branches={ 3 }\n   Comics={ 1 }\n}\n"
                                    "<LevelPack>\n{\n   Name=stage2\n   Levels={ 5, 6 }\n}\n";
constexpr const char* kOffers = "<Offer>\n{\n   Name=offer_a\n   StartType=1\n   Level={ 3 }\n"
                                "   OfferTime=24\n   CooldownTime=48\n}\n"
                                "<Offer>\n{\n   Name=offer_b\n   StartType=2\n   OfferTime=2\n"
                                "   CooldownTime=1\n   TotalFailsNum=3\n}\n";
constexpr const char* kAchievements =
    "<StarsAchievement>\n{\n   Id=Stars\n   Steps={ 10, 50 }\n}\n"
    "<DestroyChipsAchievement>\n{\n   Id=Chips\n   Steps={ 500, 5000 }\n}\n"
    "<UseBoosterAchievement>\n{\n   Id=Shuffles\n   Steps={ 1, 10 }\n   BoosterId=3\n}\n"
    "<AllBoostersAchievement>\n{\n   Id=AllBoosters\n}\n";

inline std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Scrambled(std::string text)
{
    Engine::ScrambleBytes(text);
    return text;
}

// One temporary data and per-user folder for the whole process, removed at its end.
class Workspace
{
public:
    static Workspace& Get()
    {
        static Workspace workspace;
        return workspace;
    }

    // The profile at its start values, with only `name` (in `folder`) holding `bytes`.
    void Start(const std::string& folder, const std::string& name, const std::string& bytes)
    {
        Empty(Root() / "user");
        Empty(Root() / "data" / "levels");
        Restart(folder, name, bytes);
    }

    // The next start of the same profile: the folders keep what the last one left, but `name`
    // (in `folder`) holds `bytes`.
    void Restart(const std::string& folder, const std::string& name, const std::string& bytes)
    {
        WriteAll(Root() / folder / name, bytes);
        Engine::FileSystem::DataPath = (Root() / "data").string();
        Engine::FileSystem::UserPath = (Root() / "user").string();
        Engine::FileSystem::LanguageSuffix.clear();
        Engine::FileSystem::UserSubfolder.clear();
        Engine::FileSystem::Init();
        Engine::TestClock::Set(Engine::UnixTime{kNow, 0});
        ResetProfile();
    }

    // Every global the round trip touched back at its start, the file system emptied, so that
    // what runs after it in the same process finds nothing of it.
    static void Finish()
    {
        ResetProfile();
        LevelPacks::Clear();
        SpecialOffers::Clear();
        AchievementManager::Clear();
        Engine::TestClock::Set(std::nullopt);
        Engine::FileSystem::Index.clear();
        Engine::FileSystem::DataRoot.Rescan("");
        Engine::FileSystem::UserRoot.Rescan("");
    }

    // What the game wrote under that name, or "" when it wrote nothing.
    std::string Written(const std::string& folder, const std::string& name) const
    {
        return ReadAll(Root() / folder / name);
    }

    // The read file goes before the write, so a refused write leaves nothing behind.
    void Remove(const std::string& folder, const std::string& name) const
    {
        std::error_code ignored;
        std::filesystem::remove(Root() / folder / name, ignored);
    }

    // The workspace's own folder, holding "data" and "user".
    const std::filesystem::path& Root() const { return folder_.Path(); }

private:
    Workspace() : folder_("qs-roundtrip", Base())
    {
        if (!folder_.Made())
        {
            std::abort();
        }
        WriteAll(Root() / "data" / "levelpacks.desc", Scrambled(kLevelPacks));
        WriteAll(Root() / "data" / "offers.desc", Scrambled(kOffers));
        WriteAll(Root() / "data" / "ad.desc", Scrambled(kAchievements));
    }

    // In memory where there is such a folder: the fuzz targets start a profile per input.
    static std::filesystem::path Base()
    {
        const std::filesystem::path memory = "/dev/shm";
        std::error_code error;
        return std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0
                   ? memory
                   : std::filesystem::temp_directory_path();
    }

    static void Empty(const std::filesystem::path& folder)
    {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        {
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }

    static void ResetProfile()
    {
        GameplaySettings::SetDefaults();
        Settings::SetDefaults();
        ProfileTesting::ResetProfileGlobals();
        SpecialOffers::Load("offers.desc");
        LevelPacks::Clear();
        LevelPacks::Load("levelpacks.desc");
        TheStatistics() = Statistics();
        Players::Clear();
        ScoresTable::Records.clear();
        RfmData::Clear();
        RfmData::PlayingDay = 0;
        AchievementManager::LoadDescriptions();
    }

    Engine::Testing::TempFolder folder_;
};

inline std::string UnitsToBytes(const std::u16string& units)
{
    std::string bytes;
    for (char16_t unit : units)
    {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

inline std::u16string BytesToUnits(const std::string& bytes)
{
    std::u16string units;
    for (size_t at = 0; at + 1 < bytes.size(); at += 2)
    {
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                                              static_cast<unsigned char>(bytes[at + 1]) << 8));
    }
    return units;
}

// Whether the read of the save of that name marked it damaged.
inline bool MarkedDamaged(const std::string& name)
{
    const Engine::FileNode* node = Engine::FileSystem::Find(name);
    return node != nullptr && !node->Damage.empty();
}

// A narrow save of the per-user folder, read and written by the two calls.
template <typename Read, typename Write>
std::string NarrowSave(const std::string& name, const std::string& text, Read read, Write write,
                       bool* marked)
{
    Workspace& workspace = Workspace::Get();
    workspace.Start("user", name, Scrambled(text));
    read();
    if (marked != nullptr)
    {
        *marked = MarkedDamaged(name);
    }
    workspace.Remove("user", name);
    write();
    return Scrambled(workspace.Written("user", name));
}

} // namespace Detail

// `marked`, when given, says whether the read marked the text damaged.
inline std::string ReadAndWrite(Format format, const std::string& text, bool* marked = nullptr)
{
    using namespace Detail;
    struct Finisher
    {
        ~Finisher() { Workspace::Finish(); }
    } finisher;
    switch (format)
    {
    case Format::Settings:
        return NarrowSave(
            "settings.txt", text, [] { Settings::Read("settings.txt"); },
            [] { (void)Settings::Write("settings.txt"); }, marked);
    case Format::Scores:
        return NarrowSave(
            "scores.txt", text, [] { ScoresTable::Load(); }, [] { (void)ScoresTable::Save(); },
            marked);
    case Format::Achievements:
        return NarrowSave(
            "ap.txt", text, [] { AchievementManager::LoadProgress(); },
            [] { AchievementManager::SaveProgress(); }, marked);
    case Format::Rfm:
        return NarrowSave(
            "rfm.txt", text, [] { RfmData::Read(); }, [] { RfmData::Save(); }, marked);
    case Format::Statistics:
    {
        Workspace::Get().Start("user", "statistics.txt", Scrambled(text));
        Statistics statistics;
        (void)statistics.ReadFile("statistics.txt");
        if (marked != nullptr)
        {
            *marked = MarkedDamaged("statistics.txt");
        }
        return statistics.ToText();
    }
    case Format::Players:
    {
        Workspace& workspace = Workspace::Get();
        workspace.Start("user", "players.txt", Engine::EncodeWideText(BytesToUnits(text), true));
        Players::Load();
        if (marked != nullptr)
        {
            *marked = MarkedDamaged("players.txt");
        }
        workspace.Remove("user", "players.txt");
        (void)Players::WriteFile("players.txt");
        const std::string written = workspace.Written("user", "players.txt");
        std::u16string units;
        Engine::DecodeWideText(reinterpret_cast<const uint8_t*>(written.data()), written.size(),
                               units, true);
        return UnitsToBytes(units);
    }
    case Format::Decorations:
    {
        Workspace& workspace = Workspace::Get();
        workspace.Start("data/levels", "level001.lvl_d", Scrambled(text));
        LevelDesc level;
        level.LoadDecals("level001.lvl");
        if (marked != nullptr)
        {
            *marked = false;
        }
        workspace.Remove("data/levels", "level001.lvl_d");
        (void)level.SaveDecals("level001.lvl");
        return Scrambled(workspace.Written("data/levels", "level001.lvl_d"));
    }
    }
    return std::string();
}

// Whether `again` is `written` but for numbers that `written` gives two zero decimals ("3.00")
// and `again` none ("3").
inline bool SameButWholeNumbers(const std::string& written, const std::string& again)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    size_t at = 0;
    size_t atAgain = 0;
    while (at < written.size())
    {
        if (atAgain < again.size() && written[at] == again[atAgain])
        {
            ++at;
            ++atAgain;
            continue;
        }
        const bool zeroDecimals = at > 0 && digit(written[at - 1]) &&
                                  written.compare(at, 3, ".00") == 0 &&
                                  (at + 3 == written.size() || !digit(written[at + 3]));
        if (!zeroDecimals)
        {
            return false;
        }
        at += 3;
    }
    return atAgain == again.size();
}

// The property above for a text the game wrote.
inline bool ReadsBackAsWritten(Format format, const std::string& written)
{
    bool marked = false;
    const std::string again = ReadAndWrite(format, written, &marked);
    return !marked && SameButWholeNumbers(written, again) && ReadAndWrite(format, again) == again;
}

// For the fuzz targets: the property above, on arbitrary bytes; a breach stops the run. Saves
// are not synced to the disk there, which only slows the runs down.
inline void CheckRoundTrip(Format format, const uint8_t* data, size_t size)
{
    static const bool unsynced = []
    {
        Engine::AtomicFileWriter::SystemCalls calls =
            Engine::AtomicFileWriter::DefaultSystemCalls();
        calls.Sync = [](int) { return 0; };
        Engine::AtomicFileWriter::ReplaceSystemCalls(calls);
        return true;
    }();
    (void)unsynced;
    const std::string once =
        ReadAndWrite(format, std::string(reinterpret_cast<const char*>(data), size));
    if (!ReadsBackAsWritten(format, once))
    {
        __builtin_trap();
    }
}

} // namespace SaveRoundTrip
