// The frame benchmark: the real program's loop and scenes in a window, beside a bare window in the
// same run. Run it by hand under Xvfb with one llvmpipe thread (bench/frame-bench.sh does).
//
//   qs_frame_bench [frames] [--frames N] [--level N] [--play SECONDS] [--data FOLDER]
//       The map's loading frames (the costliest, and its pictures decoded again with their facts
//       from the builder's table and from a scan) and the frames around the level's first start
//       (those over their neighbours). A returning player's map and a level, each measured on N
//       of the program's frames after it settled: each frame is drawn again, with no time
//       passing, in eight ways, each adding one saving to the way before it (every draw sent as
//       it comes and every picture blended, as the design draws; opaque pictures unblended; the
//       draws collected; the opaque parts of large pictures drawn first; what they hide, and the
//       clear parts of pictures, left out; the steady runs kept in a picture of the window; the
//       last frame kept, drawn only where it changed, whose pictures only this way and the
//       program's own frames see; and all of them once more, whose ratio to the first drawing is
//       the machine's noise), in a new order each round; and after them, in the same window, a bare
//       frame (clear and swap) and two frames of one blended layer over the whole window, the
//       second counted (a 1024 x 1024 picture stretched over it, as the game's backgrounds are).
//       For each: GL draw calls (the kept picture's copy one), pixels shaded in screens (a
//       GL_SAMPLES_PASSED query over the frame, the copy one screen) and fragments rasterised in
//       screens, the process's CPU time, the main thread's and the wall time, medians, the ratio to
//       the bare frame, and the median of the ratios to the layer frame of the same round. Then
//       each saving's gain: its way's CPU and main-thread time over the way before it, round by
//       round, the median with its 95 % interval; a saving whose interval holds 1 gains nothing
//       beyond the noise. Then the level is played for SECONDS of game time (60; 0 plays none) as a
//       player plays it (bench/frame/PlayRun.h): each frame drawn with every saving, with the
//       steady runs' picture alone and without either picture, the median, 99th percentile and
//       worst frame of each, the worst jump from one frame to the next, what the frames that made
//       the picture anew cost over the frame without it, and the frames in motion and at rest over
//       a layer of their turn and over the frame without either picture.
//   qs_frame_bench first-frame [--runs N] [--data FOLDER]
//       The time from starting the program to its first frame on the screen, for a returning
//       player (windowed) and a first launch (full screen), against a bare window (the engine's
//       window and GL context, one clear, one swap), taking turns N times, each kind as often in
//       each place of the turn.
#include "Engine/Files/Scrambler.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Messages.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/RendererOpenGL.h"
#include "Engine/Render/Texture.h"
#include "game/board/QSField.h"
#include "game/map/MapScene.h"
#include "game/play/GameScene.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRequests.h"
#include "game/shell/GlobalObjects.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MainLoop.h"
#include "game/values/LevelId.h"

#include "FrameMeter.h"
#include "LayerFrame.h"
#include "LevelStartWatch.h"
#include "MapLoadWatch.h"
#include "MedianInterval.h"
#include "PlayRun.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options
{
    std::string mode = "frames";
    int frames = 60;
    int runs = 10;
    int level = 7;
    // Seconds of game time the level is played for after it was measured at rest; 0 plays none.
    double play = 60.0;
    std::string data = QS_BENCH_DATA_DIR;
    std::string child;
    int childFd = -1;
};

struct Figures
{
    std::string name;
    Sample median;
    // The median over the rounds of this frame's CPU time over the layer frame's of its round.
    double perLayer = 0.0;
};

Figures Summarise(const std::string& name, const std::vector<Sample>& samples,
                  const std::vector<double>& perLayer)
{
    std::vector<double> cpu;
    std::vector<double> main;
    std::vector<double> wall;
    std::vector<double> screens;
    std::vector<double> invoked;
    std::vector<double> draws;
    for (const Sample& s : samples)
    {
        cpu.push_back(s.cpuMs);
        main.push_back(s.mainMs);
        wall.push_back(s.wallMs);
        screens.push_back(s.screens);
        invoked.push_back(s.invoked);
        draws.push_back(s.draws);
    }
    return {
        name,
        {Median(cpu), Median(main), Median(wall), Median(screens), Median(invoked), Median(draws)},
        Median(perLayer)};
}

std::string MakeTempFolder()
{
    std::string pattern = (fs::temp_directory_path() / "qs-frame-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
    {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

// A returning player on the map: the first levels passed, windowed, sound off.
void SeedReturningPlayer(const std::string& xdgDataHome)
{
    const fs::path folder = fs::path(xdgDataHome) / "Brimlow" / "qs_frame_bench";
    fs::create_directories(folder);
    std::string text =
        "Sound=0\nMusic=0\nPushNotifications=0\nFullScreen=0\nCustomCursor=0\n"
        "FirstLaunch=0\nInstallTime=1700000000\nTotalGameTime=600000\n"
        "<LevelPackProgress>\n{\n   Name=stage1\n   ProgressMain={ 3, 3, 2, 2, 0, 0 }\n"
        "   TriesMain={ 1, 1, 1, 1, 1, 1 }\n   ProgressAlchemy={ 1 }\n"
        "   TriesAlchemy={ 1 }\n   ProgressBranch={ }\n   TriesBranch={ }\n}\n"
        "Money={ 20, 0, 5, 0, 0, 0, 0 }\n";
    Engine::ScrambleBytes(text);
    std::ofstream(folder / "settings.txt", std::ios::binary) << text;
}

// The map, then a level, then the bare frames, driven frame by frame from the program's loop.
class FrameRun
{
public:
    explicit FrameRun(const Options& options) : options_(options) {}

    void AfterFrame(Engine::Window& window)
    {
        ++framesInPhase_;
        switch (phase_)
        {
        case Phase::WaitMap:
            mapLoad_.AfterFrame();
            if (SceneManager::CurrentScene == &TheMapScene() &&
                SceneManager::PendingScene == nullptr && framesInPhase_ > kSettleFrames)
            {
                Next(Phase::MeasureMap);
            }
            else if (SceneManager::CurrentScene != &TheMapScene())
            {
                framesInPhase_ = 0;
            }
            break;
        case Phase::MeasureMap:
            if (MeasureEveryWay("map", window))
            {
                startWatch_ = std::make_unique<LevelStartWatch>();
                StartLevel();
                Next(Phase::WaitLevel);
            }
            break;
        case Phase::WaitLevel:
            if (startWatch_ != nullptr && startWatch_->AfterFrame(LevelAtRest()))
            {
                startWatch_->Report("the level's first start");
                startWatch_.reset();
            }
            if (!LevelAtRest())
            {
                framesInPhase_ = 0;
            }
            else if (framesInPhase_ > kSettleFrames)
            {
                Next(Phase::MeasureLevel);
            }
            break;
        case Phase::MeasureLevel:
            if (MeasureEveryWay("level", window))
            {
                SummariseBareFrames();
                Report();
                if (options_.play > 0.0)
                {
                    play_ = std::make_unique<PlayRun>(options_.play, [this] { StartLevel(); });
                    Next(Phase::Play);
                }
                else
                {
                    MainLoop::Quit();
                    Next(Phase::Done);
                }
            }
            break;
        case Phase::Play:
            if (play_->AfterFrame(window))
            {
                play_->Report();
                play_.reset();
                MainLoop::Quit();
                Next(Phase::Done);
            }
            break;
        case Phase::Done:
            break;
        }
    }

private:
    enum class Phase
    {
        WaitMap,
        MeasureMap,
        WaitLevel,
        MeasureLevel,
        Play,
        Done,
    };
    static constexpr int kSettleFrames = 150;

    // The ways a scene is drawn, one after the other on the same frame, each adding one saving
    // to the way before it: every draw sent as it comes and every picture blended (as the design
    // draws), opaque pictures drawn unblended, the draws collected into runs, the opaque parts of
    // large pictures drawn first, what they hide and the clear parts of pictures left out, the
    // steady runs kept in a picture (all the savings, as the program draws); and all of them
    // again, whose ratio to the first drawing is the machine's noise.
    struct Way
    {
        const char* suffix;
        // What it adds to the way before it.
        const char* saving;
        Engine::FrameSavings savings;
    };
    static constexpr Way kWays[] = {
        {" as designed", "", {false, false, false, false, false, false}},
        {" unblended", "opaque pictures unblended", {true, false, false, false, false, false}},
        {" collected", "the draws collected", {true, true, false, false, false, false}},
        {" opaque first", "opaque parts first", {true, true, true, false, false, false}},
        {" hidden left out",
         "hidden and clear parts left out",
         {true, true, true, true, false, false}},
        {" steady kept", "the steady runs kept", {true, true, true, true, true, false}},
        {"", "the last frame kept", {}},
        {" again", "noise: all of them again", {}},
    };
    static constexpr size_t kWayCount = sizeof(kWays) / sizeof(kWays[0]);
    // The program's own way: all the savings.
    static constexpr size_t kProgramWay = kWayCount - 2;

    void UseWay(size_t way)
    {
        way_ = way;
        Engine::Graphics::UseSavings(kWays[way].savings);
    }

    // After each of the program's frames the scene as it stands is drawn once in every way,
    // with no time passing, each drawing one sample; true once the scene is measured. The
    // program's own way is left in use.
    // The ways come in a new order each round (the same orders in every run), so that none
    // always finds the caches as another way left them; and each round ends with a bare frame
    // and layer frames, so that every ratio is taken under the machine's load of that moment:
    // on a shared machine it drifts by more than the differences measured.
    bool MeasureEveryWay(const std::string& name, Engine::Window& window)
    {
        std::array<size_t, kWayCount> order{};
        std::iota(order.begin(), order.end(), size_t{0});
        std::shuffle(order.begin(), order.end(), orders_);
        for (const size_t way : order)
        {
            UseWay(way);
            meter_.Begin();
            Engine::FrameDeltaMs = 0.0f;
            MainLoop::Render();
            window.SwapBuffers();
            byWay_[way].push_back(meter_.End());
        }
        UseWay(kProgramWay);
        bare_.push_back(BareFrame(window, false));
        // The first layer frame brings its picture back into the caches, as the scene's last way
        // finds its own pictures there after the ways before it.
        BareFrame(window, true);
        layer_.push_back(BareFrame(window, true));
        const double layerMs = layer_.back().cpuMs;
        for (size_t way = 0; way < kWayCount; ++way)
        {
            perLayer_[way].push_back(layerMs > 0.0 ? byWay_[way].back().cpuMs / layerMs : 0.0);
        }
        if (static_cast<int>(byWay_[0].size()) < options_.frames)
        {
            return false;
        }
        for (size_t way = 0; way < kWayCount; ++way)
        {
            results_.push_back(Summarise(name + kWays[way].suffix, byWay_[way], perLayer_[way]));
        }
        for (size_t way = 1; way < kWayCount; ++way)
        {
            gains_.push_back(GainOf(name + ": " + kWays[way].saving, byWay_[way], byWay_[way - 1]));
        }
        for (size_t way = 0; way < kWayCount; ++way)
        {
            byWay_[way].clear();
            perLayer_[way].clear();
        }
        return true;
    }

    // A way's figures over the way before it, round by round.
    struct Gain
    {
        std::string name;
        MedianInterval cpu;
        MedianInterval main;
        MedianInterval screens;
    };

    static Gain GainOf(const std::string& name, const std::vector<Sample>& way,
                       const std::vector<Sample>& before)
    {
        std::vector<double> cpu;
        std::vector<double> main;
        std::vector<double> screens;
        const auto ratio = [](double a, double b) { return b > 0.0 ? a / b : 1.0; };
        for (size_t i = 0; i < way.size() && i < before.size(); ++i)
        {
            cpu.push_back(ratio(way[i].cpuMs, before[i].cpuMs));
            main.push_back(ratio(way[i].mainMs, before[i].mainMs));
            screens.push_back(ratio(way[i].screens, before[i].screens));
        }
        return {name, MedianWithInterval(cpu), MedianWithInterval(main),
                MedianWithInterval(screens)};
    }

    void ReportGains() const
    {
        std::printf("\neach saving: its way's figure over the way before it, the median of the "
                    "rounds [its 95 %% interval]\n");
        std::printf("%-48s %22s %22s %9s  %s\n", "saving", "cpu", "main thread", "screens", "gain");
        for (const Gain& g : gains_)
        {
            // The processor's whole work first; the main thread's alone where that holds 1.
            const char* verdict = g.cpu.Below(1.0)    ? "beyond the noise"
                                  : g.cpu.Above(1.0)  ? "a loss"
                                  : g.main.Below(1.0) ? "main thread only"
                                                      : "within the noise";
            std::printf("%-48s %6.3f [%5.3f %5.3f] %6.3f [%5.3f %5.3f] %9.3f  %s\n", g.name.c_str(),
                        g.cpu.median, g.cpu.low, g.cpu.high, g.main.median, g.main.low, g.main.high,
                        g.screens.median, verdict);
        }
    }

    const Sample& Result(const std::string& name) const
    {
        for (const Figures& f : results_)
        {
            if (f.name == name)
            {
                return f.median;
            }
        }
        return results_.front().median;
    }

    void Next(Phase phase)
    {
        phase_ = phase;
        framesInPhase_ = 0;
    }

    void StartLevel()
    {
        CurrentLevelId = {options_.level, 0};
        SceneRequests::Current().PrepareLevel(CurrentLevelId);
        TheLoadingScene().SetLevelLoader();
        SceneManager::SwitchTo(&TheLoadingScene());
    }

    static bool LevelAtRest()
    {
        const auto* board = dynamic_cast<QSField*>(TheField);
        return SceneManager::CurrentScene == &TheGameScene() && board != nullptr &&
               board->State == QSField::Input;
    }

    // A bare frame (clear and swap), or one with a blended layer over the whole window: a
    // picture of the size of the game's own backgrounds and stage pictures, stretched over the
    // window as they are.
    Sample BareFrame(Engine::Window& window, bool withLayer)
    {
        // The kept picture counts the program's frames alone, as it does in the game.
        Engine::FrameSavings savings = kWays[way_].savings;
        savings.keepSteadyBackdrop = false;
        Engine::Graphics::UseSavings(savings);
        meter_.Begin();
        layerFrame_.Draw(withLayer);
        window.SwapBuffers();
        const Sample sample = meter_.End();
        Engine::Graphics::UseSavings(kWays[way_].savings);
        return sample;
    }

    // The bare and layer frames of every round, map and level together.
    void SummariseBareFrames()
    {
        std::vector<double> perLayer;
        for (size_t i = 0; i < bare_.size() && i < layer_.size(); ++i)
        {
            perLayer.push_back(layer_[i].cpuMs > 0.0 ? bare_[i].cpuMs / layer_[i].cpuMs : 0.0);
        }
        results_.push_back(Summarise("bare", bare_, perLayer));
        results_.push_back(Summarise("one layer", layer_, std::vector<double>(layer_.size(), 1.0)));
        layerFrame_.Release();
    }

    void Report() const
    {
        const Sample& bare = Result("bare");
        std::printf("window %dx%d, %d frames each, medians\n", Engine::TheRenderer->GetWidth(),
                    Engine::TheRenderer->GetHeight(), options_.frames);
        std::printf("%-20s %6s %8s %8s %8s %8s %8s %9s %9s %9s\n", "frame", "draws", "screens",
                    "raster", "cpu ms", "main ms", "wall ms", "cpu/bare", "cpu/layer", "wall/bare");
        for (const Figures& f : results_)
        {
            const Sample& m = f.median;
            std::printf("%-20s %6.0f %8.2f %8.2f %8.2f %8.2f %8.2f %9.2f %9.2f %9.2f\n",
                        f.name.c_str(), m.draws, m.screens, m.invoked, m.cpuMs, m.mainMs, m.wallMs,
                        m.cpuMs / bare.cpuMs, f.perLayer, m.wallMs / bare.wallMs);
        }
        std::printf("screens: samples passed (GL_SAMPLES_PASSED) over the window's pixels, "
                    "and one for each copy of the kept picture; "
                    "raster: fragments rasterised (GL_FRAGMENT_SHADER_INVOCATIONS), those the "
                    "depth test leaves out or a discard drops included\n");
        ReportGains();
        mapLoad_.Report(Result("one layer").cpuMs);
    }

    Options options_;
    Phase phase_ = Phase::WaitMap;
    size_t way_ = kWayCount - 1;
    int framesInPhase_ = 0;
    FrameMeter meter_;
    std::vector<Sample> byWay_[kWayCount];
    std::vector<double> perLayer_[kWayCount];
    std::vector<Sample> bare_;
    std::vector<Sample> layer_;
    LayerFrame layerFrame_;
    std::vector<Figures> results_;
    std::vector<Gain> gains_;
    std::unique_ptr<PlayRun> play_;
    std::unique_ptr<LevelStartWatch> startWatch_;
    MapLoadWatch mapLoad_;
    std::mt19937 orders_{20260301u};
};

int RunFrames(const Options& options)
{
    const std::string home = MakeTempFolder();
    SeedReturningPlayer(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    FrameRun run(options);
    ConstructGlobalObjects();
    const int result = MainLoop::Run([&run](Engine::Window& window) { run.AfterFrame(window); });
    fs::remove_all(home);
    return result;
}

intptr_t IgnoreMessages(Engine::Window&, uint32_t, uintptr_t, intptr_t)
{
    return 0;
}

void Signal(int fd)
{
    const char done = 1;
    if (write(fd, &done, 1) != 1)
    {
        std::_Exit(2);
    }
}

// A child of the first-frame run: says on the descriptor when its first frame is on the screen.
int RunChild(const Options& options)
{
    const int fd = options.childFd;
    if (options.child == "bare")
    {
        Engine::Window window;
        window.Create(IgnoreMessages);
        Engine::TheWindow = &window;
        window.Show();
        Engine::Graphics::CreateRenderer();
        if (!Engine::Graphics::Init())
        {
            return 1;
        }
        Engine::TheRenderer->Clear({0.0f, 0.0f, 0.0f, 1.0f});
        window.SwapBuffers();
        Signal(fd);
        std::_Exit(0);
    }
    ConstructGlobalObjects();
    MainLoop::Run(
        [fd](Engine::Window&)
        {
            Signal(fd);
            std::_Exit(0);
        });
    return 1;
}

// Milliseconds from starting a child to its first frame; negative when it failed.
double TimeChild(const std::string& self, const std::string& kind)
{
    int fds[2];
    if (pipe(fds) != 0)
    {
        return -1.0;
    }
    const std::string home = MakeTempFolder();
    if (kind == "returning")
    {
        SeedReturningPlayer(home);
    }
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e)
    {
        if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0)
        {
            environment.emplace_back(*e);
        }
    }
    environment.push_back("XDG_DATA_HOME=" + home);
    std::vector<char*> envp;
    for (std::string& e : environment)
    {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::string fdText = std::to_string(fds[1]);
    std::vector<std::string> args = {self, "child", kind, fdText};
    std::vector<char*> argv;
    for (std::string& a : args)
    {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const double start = WallMs();
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
    {
        return -1.0;
    }
    close(fds[1]);
    char byte = 0;
    const bool signalled = read(fds[0], &byte, 1) == 1;
    const double elapsed = WallMs() - start;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    fs::remove_all(home);
    return signalled ? elapsed : -1.0;
}

int RunFirstFrame(const Options& options)
{
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    // A returning player's program starts in a window, as the bare one does; a first launch
    // goes to full screen before its first frame.
    const char* const kinds[] = {"bare", "returning", "first"};
    constexpr size_t count = std::size(kinds);
    std::vector<double> times[count];
    for (int i = 0; i < options.runs; ++i)
    {
        // Each kind takes each place in the turn as often: a child started just after another
        // one ended starts slower, while the server is still letting the other one go.
        for (size_t place = 0; place < count; ++place)
        {
            const size_t k = (place + static_cast<size_t>(i)) % count;
            times[k].push_back(TimeChild(self, kinds[k]));
            if (times[k].back() < 0.0)
            {
                std::fprintf(stderr, "a child failed\n");
                return 1;
            }
        }
    }
    const double bare = Median(times[0]);
    const double returning = Median(times[1]);
    const double first = Median(times[2]);
    std::printf("first frame, medians of %d: bare window %.0f ms; returning player (windowed) %.0f "
                "ms, %.2f x; first launch (full screen) %.0f ms, %.2f x\n",
                options.runs, bare, returning, returning / bare, first, first / bare);
    return 0;
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "child" && i + 2 < argc)
        {
            options.mode = "child";
            options.child = argv[i + 1];
            options.childFd = std::atoi(argv[i + 2]);
            i += 2;
        }
        else if (arg == "frames" || arg == "first-frame")
        {
            options.mode = arg;
        }
        else if (arg == "--frames" && hasValue)
        {
            options.frames = std::max(1, std::atoi(argv[++i]));
        }
        else if (arg == "--runs" && hasValue)
        {
            options.runs = std::max(1, std::atoi(argv[++i]));
        }
        else if (arg == "--level" && hasValue)
        {
            options.level = std::atoi(argv[++i]);
        }
        else if (arg == "--play" && hasValue)
        {
            options.play = std::max(0.0, std::atof(argv[++i]));
        }
        else if (arg == "--data" && hasValue)
        {
            options.data = argv[++i];
        }
        else
        {
            std::fprintf(stderr,
                         "usage: %s [frames|first-frame] [--frames N] [--runs N] [--level N] "
                         "[--play SECONDS] [--data FOLDER]\n",
                         argv[0]);
            std::exit(2);
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = ParseOptions(argc, argv);
    if (options.mode == "child")
    {
        return RunChild(options);
    }
    // The program reads "data" in the current folder.
    std::error_code error;
    fs::current_path(fs::path(options.data).parent_path(), error);
    if (error || fs::path(options.data).filename() != "data")
    {
        std::fprintf(stderr, "the data folder must be a folder named data: %s\n",
                     options.data.c_str());
        return 2;
    }
    return options.mode == "first-frame" ? RunFirstFrame(options) : RunFrames(options);
}
