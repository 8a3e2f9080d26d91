#include "e2e/support/GameProcess.h"

#include "Engine/Files/Scrambler.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int64_t kDay = 86400;

std::string ReadSettings(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    Engine::ScrambleBytes(text);
    return text;
}

// The "DailyBonus" + index line of a settings text, from its "=" to the end of the line.
std::string Record(const std::string& settings, int index)
{
    const std::string key = "   DailyBonus" + std::to_string(index) + "=";
    const size_t at = settings.find(key);
    if (at == std::string::npos)
    {
        return "";
    }
    const size_t start = at + key.size();
    return settings.substr(start, settings.find('\n', start) - start);
}

// "{ type, amount, " of a record, and its state.
std::string Reward(const std::string& record)
{
    const size_t second = record.find(", ", record.find(", ") + 2);
    return second == std::string::npos ? "" : record.substr(0, second + 2);
}

int State(const std::string& record)
{
    const size_t last = record.rfind(", ");
    return last == std::string::npos ? -1 : std::atoi(record.c_str() + last + 2);
}

void CopyData(const e2e::RunFolders& folders)
{
    fs::copy(fs::path(QS_BUILD_DIR) / "data", folders.data, fs::copy_options::recursive);
}

// The shipped cycle: day 1 is available within the first frames, the rest wait, and all of it is
// in "settings.txt".
TEST(DailyBonusStart, AFreshStartWritesTheShippedCycleWithDayOneAvailable)
{
    e2e::RunFolders folders("daily-fresh");
    CopyData(folders);
    e2e::GameProcess game(folders);
    const fs::path settings = folders.UserFolder() / "settings.txt";
    ASSERT_TRUE(e2e::WaitFor([&] { return State(Record(ReadSettings(settings), 0)) == 1; }, 60s))
        << game.Output();
    EXPECT_EQ(game.Stop(SIGTERM, 10s), 0) << game.Output();

    const std::string text = ReadSettings(settings);
    EXPECT_NE(text.find("   Number=7\n"), std::string::npos) << text;
    const char* rewards[] = {"{ 2, 20, ", "{ 1, 1, ", "{ 4, 1, ",  "{ 2, 40, ",
                             "{ 5, 1, ",  "{ 6, 1, ", "{ 2, 100, "};
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Reward(Record(text, i)), rewards[i]);
        EXPECT_EQ(State(Record(text, i)), i == 0 ? 1 : 0);
    }
}

// Days missed in a zone with clock changes: the claimed day reads back as done, the next day of
// the cycle (not the one three days on) is offered, and the rest keep waiting.
TEST(DailyBonusStart, MissedDaysOfferTheNextDayOfTheCycle)
{
    const Engine::Testing::ScopedTimeZone zone(Engine::Testing::kZoneWithClockChanges);
    e2e::RunFolders folders("daily-missed");
    CopyData(folders);
    const int64_t now = ::time(nullptr);
    std::string block = "<DailyBonuses>\n{\n   Number=7\n";
    for (int i = 0; i < 7; ++i)
    {
        const int64_t due = now + (i - 5) * kDay;
        block += "   DailyBonus" + std::to_string(i) + "={ 2, " + std::to_string(10 + i) + ", " +
                 std::to_string(due) + ", " + (i == 0 ? "2" : "0") + " }\n";
    }
    block += "}\n";
    std::string seeded = "Sound=0\nFirstLaunch=0\nMoney={ 30, 0, 5 }\n" + block;
    const std::string original = seeded;
    Engine::ScrambleBytes(seeded);
    fs::create_directories(folders.UserFolder());
    const fs::path settings = folders.UserFolder() / "settings.txt";
    std::ofstream(settings, std::ios::binary) << seeded;

    e2e::GameProcess game(folders);
    ASSERT_TRUE(e2e::WaitFor([&] { return State(Record(ReadSettings(settings), 1)) == 1; }, 60s))
        << game.Output();
    EXPECT_EQ(game.Stop(SIGTERM, 10s), 0) << game.Output();

    const std::string text = ReadSettings(settings);
    EXPECT_NE(text.find("Money={ 30, 0, 5"), std::string::npos) << text;
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        const std::string expected = "{ 2, " + std::to_string(10 + i) + ", " +
                                     std::to_string(now + (i - 5) * kDay) + ", " +
                                     (i == 0 ? "3" : (i == 1 ? "1" : "0")) + " }";
        EXPECT_EQ(Record(text, i), expected);
    }
    EXPECT_NE(text, original);
}
} // namespace
