// The automatic tests without a window, a GL context or a sound device, for balancing levels:
// the program's own start-up, scenes and frames play the tests of "autotests.desc" and write
// their result files, with the clock stepped by a 60 Hz frame instead of read from the wall:
// the frame clock reads it, so every frame's game time is that step.
//
//   qs_autoplay <data folder> <user folder> <seed>
//
// The seed is the start time in seconds after a fixed day, so that the start-up seeds the game's
// generator with it: a seed plays the same runs every time.
//
// Beside the result files it prints, for each run, the line "finale<TAB>score" as the end of the
// level begins, before the moves left are turned into bonuses: what the finale adds is the
// result's score less that one. At the end it prints "diamonds<TAB>count": the board diamonds
// the runs won, those still flying to the purse included.
#include "NullRenderer.h"

#include "Engine/Files/Scrambler.h"
#include "Engine/Platform/Clock.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/play/DiamondFlyFX.h"
#include "game/profile/Analytics.h"
#include "game/profile/Settings.h"
#include "game/scenes/SceneManager.h"
#include "game/shell/GameLoader.h"
#include "game/shell/GlobalObjects.h"
#include "game/shell/MainLoop.h"
#include "game/shell/TitleScreen.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// 2026-01-01 00:00:00 UTC.
constexpr int64_t kFirstDay = 1767225600;
constexpr int kFramesPerSecond = 60;
// A run that has not ended after this much game time is stuck.
constexpr int64_t kMaxFrames = int64_t{kFramesPerSecond} * 60 * 60 * 4;

// Shaders need a GL context: an empty list in the user folder stands in for the shipped one.
bool WriteNoShaders(const std::filesystem::path& user)
{
    std::string text = "Shaders={ }\n";
    Engine::ScrambleBytes(text);
    std::ofstream out(user / "shaders.desc", std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Prints the score as the board's end of level begins, once per run: the board waits for a move
// again only in a new run (the end of a level fires its bonuses through the removal and gravity
// states, never through the waiting one).
class FinaleWatch
{
public:
    void AfterFrame()
    {
        const auto* board = dynamic_cast<const QSField*>(TheField);
        if (board == nullptr)
        {
            return;
        }
        if (!started_)
        {
            // The start-up has read the purse by the time a board exists.
            started_ = true;
            purse_ = Settings::Money[Settings::DiamondsPurse];
        }
        if (board->State == QSField::Intro || board->State == QSField::Input)
        {
            armed_ = true;
        }
        else if (armed_ && board->State >= QSField::ConvertMove)
        {
            armed_ = false;
            std::printf("finale\t%d\n", TheLevelDesc.Score);
            std::fflush(stdout);
        }
    }

    // Every board diamond flight adds one to the purse when it lands.
    int32_t DiamondsWon() const
    {
        return started_ ? Settings::Money[Settings::DiamondsPurse] + FlyingDiamondCount - purse_
                        : 0;
    }

private:
    bool armed_ = false;
    bool started_ = false;
    int32_t purse_ = 0;
};
} // namespace

int main(int argc, char** argv)
{
    int64_t seed = 0;
    const std::string seedText = argc == 4 ? argv[3] : "";
    const auto parsed = std::from_chars(seedText.data(), seedText.data() + seedText.size(), seed);
    if (argc != 4 || parsed.ec != std::errc() || parsed.ptr != seedText.data() + seedText.size() ||
        seed < 0)
    {
        std::fprintf(stderr, "usage: qs_autoplay <data folder> <user folder> <seed>\n");
        return 2;
    }
    if (!std::filesystem::is_directory(argv[2]) || !WriteNoShaders(argv[2]))
    {
        std::fprintf(stderr, "qs_autoplay: cannot write into the user folder %s\n", argv[2]);
        return 2;
    }

    ConstructGlobalObjects();
    TheGameLoader().MakeSoundBackend = nullptr;
    Engine::TestClock::Set(Engine::UnixTime{kFirstDay + seed, 0});
    NullRenderer renderer(1920, 1080);
    Engine::TheRenderer = &renderer;
    DataPath = argv[1];
    UserPath = argv[2];
    Analytics::Init();

    // As MainLoop::Run, without the window and its messages.
    TheGameLoader().Step();
    SceneManager::SwitchTo(&TheTitleScreen());
    MainLoop::ChooseLanguage();
    MainLoop::StartUp();
    int64_t frame = 0;
    FinaleWatch finale;
    while (!MainLoop::QuitRequested && frame < kMaxFrames)
    {
        ++frame;
        // Whole milliseconds that keep to 60 frames a second: 17, 17, 16, ...
        const int64_t elapsed = frame * 1000 / kFramesPerSecond;
        const int64_t before = (frame - 1) * 1000 / kFramesPerSecond;
        Engine::TestClock::AdvanceMs(elapsed - before);
        MainLoop::RunFrame(nullptr);
        finale.AfterFrame();
    }
    std::printf("diamonds\t%d\n", finale.DiamondsWon());
    MainLoop::OnExit();
    MainLoop::Shutdown();
    Engine::TheRenderer = nullptr;
    if (!MainLoop::QuitRequested)
    {
        std::fprintf(stderr, "qs_autoplay: the tests did not end within %lld frames\n",
                     static_cast<long long>(kMaxFrames));
        return 1;
    }
    return 0;
}
