// A window resized from outside draws what a window started at the new size draws. Each case
// starts the program (its start-up loader, in the GL test window) at one size, brings it to a
// screen (the map, a level in either orientation, a dialog over each) and resizes the window as a
// window manager does; then its frame is recorded draw by draw: every picture's texture and the
// corners, texture coordinates and colours of every vertex. The same test, run again in a child
// process whose window is that size from the start, records the screen a fresh start shows there,
// and the two records are the same. A record is made with every skeleton posed at the start of
// its animation and the clock at one moment, so that the frames' history does not enter it.
//
// A level and a dialog over it stay through the resize, their skeletons made again at the new
// size's scales; the map and a dialog over it leave, and the map is loaded again, as after the
// full-screen switch: a dialog over the map is therefore held to a fresh start's map.

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Platform/Clock.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/MessageQueue.h"
#include "Engine/Platform/Messages.h"
#include "Engine/Platform/SdlEventPump.h"
#include "Engine/Platform/Skeletal/Animation.h"
#include "Engine/Platform/Skeletal/AnimationState.h"
#include "Engine/Platform/Skeletal/Skeleton.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "game/board/QSField.h"
#include "game/dialogs/PauseGameScene.h"
#include "game/dialogs/SettingsScene.h"
#include "game/map/MapScene.h"
#include "game/play/GameScene.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRequests.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MainLoop.h"
#include "game/values/LevelId.h"

#include "e2e/gl/GLTestWindow.h"
#include "e2e/gl/ReturningPlayerStart.h"
#include "support/RecordingRenderer.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// The child process is told where to write the record of a fresh start by this variable.
constexpr const char* kReferenceVariable = "QS_RESIZE_REFERENCE";
constexpr int64_t kStartTime = 1700000000;
constexpr int kFrameMs = 17;
constexpr int kMostFrames = 3000;

struct Size
{
    int width;
    int height;
};

// What the program is brought to before the resize, and what a fresh start shows at the new size
// for it.
enum class Screen
{
    Map,
    SettingsOverMap,
    Level,
    PauseOverLevel,
};

struct Case
{
    const char* name;
    Screen screen;
    Size from;
    Size to;
};

std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << c.name;
}

// One draw of a frame: what it was drawn with and its vertices.
struct Drawn
{
    std::string texture;
    std::vector<Engine::Vertex> vertices;
};

// Records every draw with the texture bound on unit 0.
class DrawRecorder : public Engine::Testing::RecordingRenderer
{
public:
    void BindTexture(Engine::Texture* texture, int unit) override
    {
        if (unit == 0)
        {
            texture_ = texture != nullptr ? texture->name : std::string();
        }
    }
    void SetTexture(Engine::Texture* texture) override { BindTexture(texture, 0); }
    void DrawStrip(const Engine::Vertex* vertices, int count, int) override
    {
        recorded.push_back({texture_, {vertices, vertices + count}});
    }
    void DrawTriangles(const Engine::Vertex* vertices, int count, int) override
    {
        DrawStrip(vertices, count, 0);
    }

    std::vector<Drawn> recorded;

private:
    std::string texture_;
};

void Write(const std::vector<Drawn>& draws, const std::string& path)
{
    std::ofstream out(path);
    for (const Drawn& draw : draws)
    {
        out << (draw.texture.empty() ? "-" : draw.texture) << ' ' << draw.vertices.size();
        for (const Engine::Vertex& v : draw.vertices)
        {
            out << ' ' << v.x << ' ' << v.y << ' ' << v.u << ' ' << v.v;
            for (const uint8_t channel : v.color)
            {
                out << ' ' << static_cast<int>(channel);
            }
        }
        out << '\n';
    }
}

std::vector<Drawn> Read(const std::string& path)
{
    std::vector<Drawn> draws;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        Drawn draw;
        size_t count = 0;
        fields >> draw.texture >> count;
        draw.texture = draw.texture == "-" ? std::string() : draw.texture;
        draw.vertices.resize(count);
        for (Engine::Vertex& v : draw.vertices)
        {
            fields >> v.x >> v.y >> v.u >> v.v;
            for (uint8_t& channel : v.color)
            {
                int value = 0;
                fields >> value;
                channel = static_cast<uint8_t>(value);
            }
        }
        draws.push_back(std::move(draw));
    }
    return draws;
}

// Where two records part: empty when they are the same within a hundredth of a pixel and of a
// texture coordinate, and one step of a colour channel.
std::string FirstDifference(const std::vector<Drawn>& resized, const std::vector<Drawn>& fresh)
{
    std::ostringstream out;
    if (resized.size() != fresh.size())
    {
        out << resized.size() << " draws after the resize, " << fresh.size() << " at a fresh start";
    }
    for (size_t i = 0; i < resized.size() && i < fresh.size(); ++i)
    {
        const Drawn& a = resized[i];
        const Drawn& b = fresh[i];
        bool same = a.texture == b.texture && a.vertices.size() == b.vertices.size();
        for (size_t k = 0; same && k < a.vertices.size(); ++k)
        {
            const Engine::Vertex& p = a.vertices[k];
            const Engine::Vertex& q = b.vertices[k];
            same = std::fabs(p.x - q.x) <= 0.01f && std::fabs(p.y - q.y) <= 0.01f &&
                   std::fabs(p.u - q.u) <= 0.01f && std::fabs(p.v - q.v) <= 0.01f;
            for (int c = 0; same && c < 4; ++c)
            {
                same = std::abs(p.color[c] - q.color[c]) <= 1;
            }
        }
        if (!same)
        {
            out << "; draw " << i << ": " << a.texture << " (" << a.vertices.size()
                << " vertices, first at " << (a.vertices.empty() ? 0.0f : a.vertices[0].x) << ", "
                << (a.vertices.empty() ? 0.0f : a.vertices[0].y) << ") after the resize, "
                << b.texture << " (" << b.vertices.size() << " vertices, first at "
                << (b.vertices.empty() ? 0.0f : b.vertices[0].x) << ", "
                << (b.vertices.empty() ? 0.0f : b.vertices[0].y) << ") at a fresh start";
            break;
        }
    }
    return out.str();
}

class WindowResizeGLTest : public ::testing::TestWithParam<Case>
{
protected:
    void TearDown() override
    {
        if (started_)
        {
            GLTesting::EndStartedProgram();
        }
        GLTesting::CloseWindow();
        Engine::TestClock::Set(std::nullopt);
        user_.reset();
    }

    // The window at the size and the game started in it for a returning player, the clock
    // fixed and stepped by a 60 Hz frame, so that both processes make the same boards.
    bool Start(const Size& size)
    {
        if (!GLTesting::OpenWindow() || !TakeSize(size))
        {
            return false;
        }
        Engine::TestClock::Set(Engine::UnixTime{kStartTime, 0});
        user_ = std::make_unique<Engine::Testing::TempFolder>("qs-resize");
        // A life short of the most, so that the refill's countdown is drawn too.
        GLTesting::StartReturningPlayer(user_->Path(), 4);
        started_ = true;
        return Engine::Graphics::ScreenWidth == static_cast<float>(size.width) &&
               Engine::Graphics::ScreenHeight == static_cast<float>(size.height);
    }

    // The window resized from outside before anything is drawn in it.
    static bool TakeSize(const Size& size)
    {
        if (!GLTesting::ResizeWindowFromOutside(size.width, size.height))
        {
            return false;
        }
        for (int i = 0; i < kMostFrames; ++i)
        {
            SDL_PumpEvents();
            Engine::TheWindow->TakeDrawableSize();
            if (Engine::TheWindow->ClientWidth() == size.width &&
                Engine::TheWindow->ClientHeight() == size.height)
            {
                return true;
            }
            SDL_Delay(1);
        }
        return false;
    }

    static void Frame()
    {
        Engine::TestClock::AdvanceMs(kFrameMs);
        MainLoop::Update();
        MainLoop::Render();
        Engine::TheWindow->SwapBuffers();
    }

    static bool FramesUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < kMostFrames && !condition(); ++i)
        {
            Frame();
        }
        return condition();
    }

    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }

    static bool Shows(BaseScene& scene)
    {
        return SceneManager::CurrentScene == &scene && SceneManager::PendingScene == nullptr &&
               scene.State == BaseScene::StateActive;
    }

    static bool ReachMap()
    {
        return FramesUntil([] { return Shows(TheMapScene()); });
    }

    static bool ReachLevel()
    {
        CurrentLevelId = {7, 0};
        SceneRequests::Current().PrepareLevel(CurrentLevelId);
        TheLoadingScene().SetLevelLoader();
        SceneManager::SwitchTo(&TheLoadingScene());
        return FramesUntil(
            []
            {
                const auto* board = dynamic_cast<QSField*>(TheField);
                return Shows(TheGameScene()) && board != nullptr && board->State == QSField::Input;
            });
    }

    // The screen of the case, reached from the start; with `resized`, what a resize from it
    // shows.
    static bool Reach(Screen screen, bool resized)
    {
        if (!ReachMap())
        {
            return false;
        }
        switch (screen)
        {
        case Screen::Map:
            return true;
        case Screen::SettingsOverMap:
            return resized || (SceneManager::OpenDialog(&TheSettingsScene(), &TheMapScene()) &&
                               FramesUntil([] { return Shows(TheSettingsScene()); }));
        case Screen::Level:
            return ReachLevel();
        case Screen::PauseOverLevel:
            return ReachLevel() && TheGameScene().OnBack() &&
                   FramesUntil([] { return Shows(ThePauseGameScene()); });
        }
        return false;
    }

    // Whether what the screen shows after a resize is there: the level or the dialog over it
    // stays, the map is loaded again.
    static bool ShowsAfterResize(Screen screen)
    {
        const auto* board = dynamic_cast<QSField*>(TheField);
        switch (screen)
        {
        case Screen::Level:
            return Shows(TheGameScene()) && board != nullptr && board->State == QSField::Input;
        case Screen::PauseOverLevel:
            return Shows(ThePauseGameScene());
        default:
            return Shows(TheMapScene());
        }
    }

    // The messages of a resize from outside dispatched between frames until the game draws at
    // the new size.
    static bool ResizeFromOutside(const Size& size)
    {
        if (!GLTesting::ResizeWindowFromOutside(size.width, size.height))
        {
            return false;
        }
        Engine::MessageQueue queue;
        queue.SetPump([](Engine::MessageQueue& q) { Engine::TheSdlEventPump().Pump(q); });
        return FramesUntil(
            [&]
            {
                Engine::Message message;
                while (queue.Peek(message))
                {
                    MainLoop::WindowProc(*Engine::TheWindow, message.message, message.wParam,
                                         message.lParam);
                }
                return Engine::Graphics::ScreenWidth == static_cast<float>(size.width) &&
                       Engine::Graphics::ScreenHeight == static_cast<float>(size.height);
            });
    }

    // The frame drawn draw by draw, every skeleton posed at the start of its animation and the
    // clock at one moment. The last thing a run does: textures first bound now get no GL name.
    static std::vector<Drawn> Record()
    {
        for (const auto& instance : Engine::AnimationCache::Instances)
        {
            Skeletal::AnimationState* state = instance->GetState();
            const Skeletal::TrackEntry* entry = state != nullptr ? state->GetCurrent(0) : nullptr;
            if (!instance->playing || entry == nullptr || entry->animation == nullptr)
            {
                continue;
            }
            instance->GetSkeleton()->SetBonesToSetupPose();
            entry->animation->Apply(*instance->GetSkeleton(), 0.0f, 0.0f, entry->loop, nullptr,
                                    1.0f, Skeletal::MixPose::Setup, Skeletal::MixDirection::In);
            instance->SetScale(instance->rootScaleX, instance->rootScaleY);
        }
        Engine::TestClock::Set(Engine::UnixTime{kStartTime + 3600, 0});
        Engine::FrameDeltaMs = 0.0f;
        Engine::Renderer* real = Engine::TheRenderer;
        DrawRecorder recorder;
        recorder.width = real->GetWidth();
        recorder.height = real->GetHeight();
        Engine::TheRenderer = &recorder;
        MainLoop::Render();
        Engine::TheRenderer = real;
        return recorder.recorded;
    }

    // This test run again in a child process for its fresh start; its record, or none when the
    // child failed.
    static bool RecordFreshStart(const std::string& path)
    {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        const std::string filter =
            std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
        const pid_t child = fork();
        if (child == 0)
        {
            setenv(kReferenceVariable, path.c_str(), 1);
            execl("/proc/self/exe", "/proc/self/exe", filter.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

    std::unique_ptr<Engine::Testing::TempFolder> user_;
    bool started_ = false;
};

// The window takes the size a window manager or another client gives it: drawn on at the old
// size, it showed that cropped, then at the old scale. A level (with any dialog over it), the
// start and the loading scene stay, their skeletons going on at the new scales; any other scene
// leaves for the map, loaded again as after the full-screen switch.
TEST_P(WindowResizeGLTest, DrawsWhatAFreshStartAtTheNewSizeDraws)
{
    const Case& c = GetParam();
    if (const char* reference = std::getenv(kReferenceVariable))
    {
        // The child: a fresh start at the new size.
        ASSERT_TRUE(Start(c.to));
        ASSERT_TRUE(Reach(c.screen, true));
        Frames(30);
        std::cout << "fresh start: " << GLTesting::SaveFrame(std::string(c.name) + "-fresh.png")
                  << "\n";
        Write(Record(), reference);
        return;
    }
    Engine::Testing::TempFolder records("qs-resize-records");
    const std::string reference = (records.Path() / "fresh.txt").string();
    ASSERT_TRUE(RecordFreshStart(reference)) << "the fresh start at the new size";
    const std::vector<Drawn> fresh = Read(reference);
    ASSERT_FALSE(fresh.empty());

    ASSERT_TRUE(Start(c.from));
    ASSERT_TRUE(Reach(c.screen, false));
    Frames(30);
    std::cout << "before: " << GLTesting::SaveFrame(std::string(c.name) + "-before.png") << "\n";
    ASSERT_TRUE(ResizeFromOutside(c.to));
    ASSERT_TRUE(FramesUntil([&] { return ShowsAfterResize(c.screen); }));
    Frames(30);
    std::cout << "resized: " << GLTesting::SaveFrame(std::string(c.name) + "-resized.png") << "\n";
    EXPECT_EQ(FirstDifference(Record(), fresh), "");
}

const Case kCases[] = {
    {"map", Screen::Map, {1600, 900}, {1280, 720}},
    {"map_to_portrait", Screen::Map, {1600, 900}, {800, 1000}},
    {"settings_over_map", Screen::SettingsOverMap, {1600, 900}, {1000, 600}},
    {"level", Screen::Level, {1600, 900}, {1280, 720}},
    {"level_to_portrait", Screen::Level, {1600, 900}, {800, 1000}},
    {"level_to_landscape", Screen::Level, {800, 1000}, {1000, 600}},
    {"pause_over_level", Screen::PauseOverLevel, {1600, 900}, {1000, 600}},
};

INSTANTIATE_TEST_SUITE_P(Screens, WindowResizeGLTest, ::testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info)
                         { return std::string(info.param.name); });

} // namespace
