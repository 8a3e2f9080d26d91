#pragma once

#include "game/values/LevelId.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{
class DescNode;
class DescWriter;
} // namespace Engine

// The player's persistent state that has no file of its own, saved as "settings.txt" together
// with the blocks of the other profile parts. Every change is followed by a whole rewrite of
// the file by the one who made it; nothing is written at exit.
class Settings
{
public:
    static constexpr const char* FileName = "settings.txt";
    // Indices into Money and the statistics' money counters (also the resource codes of the
    // analytics events); purses 3 to 6 are kept but unused.
    enum Purse : int
    {
        DiamondsPurse = 0,
        SecondDiamondsPurse = 1,
        LivesPurse = 2,
    };
    static constexpr int PurseCount = 7;

    // A top-level block of the file after "Money": its tag and its owner's write and read. The
    // owners add theirs at start (the composition root), in the order the file holds them; a
    // read takes each by its tag and skips other tags, and an absent block leaves its owner's
    // defaults.
    struct Block
    {
        const char* tag;
        void (*write)(Engine::DescWriter& writer, std::string_view tag);
        void (*read)(const Engine::DescNode& block);
    };
    // Appended after the blocks added before; a tag added again keeps its place.
    static void AddBlock(const Block& block);
    // The level packs' progress: one block per pack under the tag, written after the keys and
    // read from the whole document after the other blocks.
    struct ProgressBlocks
    {
        const char* tag;
        void (*write)(Engine::DescWriter& writer);
        void (*read)(const Engine::DescNode& document);
    };
    static void SetProgressBlocks(const ProgressBlocks& progress);

    // Every field to its start value; lives from the gameplay maximum at that moment.
    static void SetDefaults();
    // Only the two display toggles, before the window is set up.
    static void LoadDisplay();
    static void Load();
    static void Save();
    [[nodiscard]] static bool Write(const std::string& fileName);
    static void Read(const std::string& fileName);
    // Once per frame, last in the update: stamps the install time and sums the play time.
    static void AddGameTime();
    // Purse 0 first, then purse 1; the caller checks that both together cover the price.
    static void SpendDiamonds(int32_t price, int32_t& fromPurse0, int32_t& fromPurse1);
    static bool ShouldAskRate(const LevelId& level);
    static bool ShouldAskSurvey(const LevelId& level);
    // The play-time mark (in ms) that a frame taking the total from oldMs to newMs reaches,
    // or 0: the first mark above oldMs, and only when newMs has reached it.
    static int64_t PlayTimeMarkReached(int64_t oldMs, int64_t newMs);

    static bool Sound;
    static bool Music;
    static bool PushNotifications;
    static bool FullScreen;
    static bool CustomCursor;
    static bool FirstLaunch;
    static int64_t InstallTime;
    // Milliseconds; 64 bits, since 32 would overflow after about 596 hours of play.
    static int64_t TotalGameTime;
    // -1 means off.
    static int32_t RateCount;
    static int32_t SurveyCount;
    static bool GPGLoginAtStart;
    static int32_t NotificationRequestCounter;
    static int32_t FacebookRequestCounter;
    // By Purse.
    static int32_t Money[PurseCount];
    static int32_t LightningBonusPower;
    static int32_t BombBonusPower;
};
