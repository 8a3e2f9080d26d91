#include "e2e/support/GameProcess.h"
#include "e2e/support/Screen.h"
#include "e2e/support/ShotFolder.h"

#include "Engine/Files/Scrambler.h"
#include "OggEncoder.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kHostileEffects = 200;
constexpr const char* kSettings = "Sound=1\nFirstLaunch=0\nMoney={ 120, 0, 5 }\n";
constexpr const char* kRfm = "PlayingDay=9\nActivations={ }\nPaymentTimes={ }\nPaymentValues={ }\n";

void WriteScrambled(const fs::path& path, std::string text)
{
    Engine::ScrambleBytes(text);
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadScrambled(const fs::path& path)
{
    std::string text = Engine::Testing::ReadWholeFile(path);
    Engine::ScrambleBytes(text);
    return text;
}

bool Logged(const e2e::GameProcess& game, const std::string& text)
{
    return game.Output().find(text) != std::string::npos;
}

// A returning player's folder whose own "sounds.preload" lists a 1 Hz effect, refused and logged
// at once, then many effects of 14 KB that declare 8 kHz and decode to nearly three minutes each.
fs::path SeedHostileEffects(const e2e::RunFolders& folders)
{
    fs::copy(fs::path(QS_BUILD_DIR) / "data", folders.data, fs::copy_options::recursive);
    const fs::path user = folders.UserFolder();
    fs::create_directories(user);
    WriteScrambled(user / "settings.txt", kSettings);
    WriteScrambled(user / "rfm.txt", kRfm);
    fs::copy_file(fs::path(QS_SOURCE_DIR) / "fuzz" / "corpus" / "ogg" / "rate-1hz.ogg",
                  user / "first.ogg");
    constexpr int kRate = 8000;
    const std::string bomb = Content::OggEncoder::Encode(
        std::vector<float>(static_cast<size_t>(kRate) * 176, 0.0f), 1, kRate, 0.5f);
    std::string list = "PreloadedSounds={ first.ogg";
    for (int i = 1; i <= kHostileEffects; ++i)
    {
        const std::string name = "hostile" + std::to_string(i) + ".ogg";
        std::ofstream(user / name, std::ios::binary) << bomb;
        list += ", " + name;
    }
    std::ofstream(user / "sounds.preload") << list << " }\n";
    return user;
}

// The effects would take the sum of what effects may hold decoded past its budget eight times
// over: before the length of each was learnt from its file, every one past the sum was decoded up
// to the room left to be refused, and the preload read no termination flag, so a SIGTERM waited
// for all of them (13 s here with 200, 4 s with 60; 83 s and 22 s on a slower machine). The
// signal is sent once the 1 Hz effect is refused, while the first of the eight that fit decodes
// (about a second each), so it always lands in the preload: the program now stops the list at
// the next file, is gone well within the bound and writes no save over the profile it has not
// read.
TEST(SoundPreload, ASigtermDuringThePreloadEndsTheProgramAndKeepsTheProfile)
{
    e2e::RunFolders folders("hostilesounds");
    const fs::path user = SeedHostileEffects(folders);
    e2e::GameProcess game(folders);
    ASSERT_TRUE(e2e::WaitFor([&] { return Logged(game, "\"first.ogg\" plays nothing"); }, 60s))
        << game.Output();
    // The settings were read and saved again before the sounds; the recency file comes later.
    const std::string settingsBytes = Engine::Testing::ReadWholeFile(user / "settings.txt");
    e2e::Screenshot shot;
    if (e2e::CaptureScreen(shot))
    {
        shot.WritePng(e2e::ShotPath("qs-sound-preload-sigterm.png"));
    }

    EXPECT_EQ(game.Stop(SIGTERM, 10s), 0) << game.Output();
    const std::string settings = ReadScrambled(user / "settings.txt");
    EXPECT_NE(settings.find("Money={ 120, 0, 5"), std::string::npos) << settings;
    EXPECT_NE(settings.find("FirstLaunch=0"), std::string::npos) << settings;
    EXPECT_NE(ReadScrambled(user / "rfm.txt").find("PlayingDay=9"), std::string::npos);
    EXPECT_TRUE(Logged(game, "Start-up step 5: cut short, the program is ending")) << game.Output();
    EXPECT_TRUE(Logged(game, "no exit saves")) << game.Output();
    EXPECT_EQ(Engine::Testing::ReadWholeFile(user / "settings.txt"), settingsBytes);
    EXPECT_EQ(ReadScrambled(user / "rfm.txt"), kRfm);
    const std::string last = "\"hostile" + std::to_string(kHostileEffects) + ".ogg\"";
    EXPECT_FALSE(Logged(game, last)) << "the preload went on to its end";
}

} // namespace
