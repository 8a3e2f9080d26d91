// The program started as it starts, with the start-up loader in the GL test window, for a
// returning player: the title, the map and a level are each drawn as the frame draws them and
// again with the frame's savings switched off (every draw sent on its own, as it comes). Every
// pixel is the same, and the frame sends fewer draws. Drawn the same for long enough, the frame
// keeps its steady runs in a picture of the window: the frame that draws the picture and the
// next, which copies it in, keep every pixel too; and so do the frames after the window was
// resized from outside, drawn at its new size.

#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/MessageQueue.h"
#include "Engine/Platform/Messages.h"
#include "Engine/Platform/SdlEventPump.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/BackdropPicture.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/RendererOpenGL.h"
#include "Engine/Render/SteadyBackdrop.h"
#include "game/board/MoveFinder.h"
#include "game/board/QSField.h"
#include "game/map/MapScene.h"
#include "game/play/GameScene.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRequests.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MainLoop.h"
#include "game/shell/TitleScreen.h"
#include "game/values/LevelId.h"

#include "e2e/gl/GLTestWindow.h"
#include "e2e/gl/ReturningPlayerStart.h"
#include "support/TempFolder.h"

#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Engine::RendererOpenGL;

// A frame's pixels, the GL draws it took and the pixels it shaded (the kept picture's copies,
// which shade nothing, aside).
struct Drawn
{
    std::vector<uint8_t> pixels;
    uint64_t draws = 0;
    uint64_t shaded = 0;
};

class FrameIdentityGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GLTesting::OpenWindow());
        user_ = std::make_unique<Engine::Testing::TempFolder>("qs-identity");
        GLTesting::StartReturningPlayer(user_->Path(), 5);
    }

    void TearDown() override
    {
        Engine::Graphics::UseSavings(Engine::FrameSavings{});
        GLTesting::EndStartedProgram();
        GLTesting::CloseWindow();
        user_.reset();
    }

    static void Frame()
    {
        MainLoop::Update();
        MainLoop::Render();
        Engine::TheWindow->SwapBuffers();
    }

    // Frames until the condition holds, at most the given number.
    static bool FramesUntil(int most, const std::function<bool()>& condition)
    {
        for (int i = 0; i < most && !condition(); ++i)
        {
            Frame();
        }
        return condition();
    }

    static uint64_t DrawCalls()
    {
        return dynamic_cast<RendererOpenGL&>(*Engine::TheRenderer).DrawCallCount();
    }

    // The frame's savings, switched on one after another.
    struct Savings
    {
        const char* what;
        Engine::FrameSavings savings;
    };
    static constexpr Savings kOneByOne{"every draw sent as it comes",
                                       {true, false, false, false, false, false}};
    static constexpr Savings kSteps[] = {
        {"the draws collected", {true, true, false, false, false, false}},
        {"the opaque parts of large pictures drawn first", {true, true, true, false, false, false}},
        {"what is hidden or clear for certain not drawn", {true, true, true, true, false, false}},
    };
    static constexpr Savings kAll{"all the savings", {}};

    // The frame as it is now, drawn with no time passing, with the savings given.
    static Drawn Draw(const Savings& savings)
    {
        Engine::Graphics::UseSavings(savings.savings);
        Engine::FrameDeltaMs = 0.0f;
        Drawn drawn;
        const uint64_t before = DrawCalls();
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_SAMPLES_PASSED, query);
        MainLoop::Render();
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint64 shaded = 0;
        glGetQueryObjectui64v(query, GL_QUERY_RESULT, &shaded);
        glDeleteQueries(1, &query);
        drawn.shaded = shaded;
        drawn.draws = DrawCalls() - before;
        int width = 0;
        int height = 0;
        drawn.pixels = GLTesting::ReadFrame(width, height);
        Engine::Graphics::UseSavings(Engine::FrameSavings{});
        return drawn;
    }

    static size_t Differing(const Drawn& a, const Drawn& b)
    {
        size_t differing = a.pixels.size() == b.pixels.size() ? 0 : a.pixels.size();
        for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        {
            differing += a.pixels[i] != b.pixels[i] ? 1 : 0;
        }
        return differing;
    }

    // Drawn with every draw sent as it comes twice (the drawing repeats itself), then with each
    // saving added in turn: the same pixels each time. Then with all of them until the steady
    // runs are kept, the frames that take their picture and the one that copies it in. The draws
    // one by one and with the savings but the picture.
    static std::pair<uint64_t, uint64_t> ExpectSamePixels(const char* what)
    {
        const Drawn plain = Draw(kOneByOne);
        EXPECT_EQ(Draw(kOneByOne).pixels, plain.pixels) << what << ": the drawing repeats itself";
        Drawn saved;
        for (const Savings& step : kSteps)
        {
            saved = Draw(step);
            EXPECT_EQ(Differing(plain, saved), 0u) << what << " with " << step.what;
        }
        auto& renderer = dynamic_cast<RendererOpenGL&>(*Engine::TheRenderer);
        renderer.RestartSteadyRuns();
        for (int i = 1; i < Engine::SteadyBackdrop::kSteadyFrames; ++i)
        {
            Draw(kAll);
        }
        // The picture is taken a band a frame; each of those frames draws as the frame without it.
        Drawn drawing;
        for (int band = 0; band < Engine::BackdropPicture::kTakeBands; ++band)
        {
            drawing = Draw(kAll);
            EXPECT_EQ(Differing(plain, drawing), 0u)
                << what << ": the steady runs' picture drawn, band " << band;
        }
        // Copied in: the steady runs' picture, or the last frame's, nothing having changed.
        const uint64_t copies = renderer.BackdropCopyCount() + renderer.LastFrameCopyCount();
        const Drawn copying = Draw(kAll);
        PictureCopied = renderer.BackdropCopyCount() + renderer.LastFrameCopyCount() > copies;
        EXPECT_EQ(Differing(plain, copying), 0u) << what << ": the steady runs' picture copied in";
        if (PictureCopied)
        {
            // A frame of one draw can draw no less.
            EXPECT_TRUE(copying.draws < saved.draws || saved.draws <= 1)
                << what << ": the picture is drawn once, " << copying.draws << " draws";
            // The frame that makes the picture draws its runs as the frame without it does, and
            // copies them: it shades no more.
            EXPECT_LE(drawing.shaded, saved.shaded) << what << ": the picture made anew";
        }
        std::cout << what << ": " << copying.draws << " draws with all the savings"
                  << (PictureCopied ? ", the steady runs' picture copied in\n" : "\n");
        std::cout << what << ": " << plain.draws << " draws one by one, " << saved.draws
                  << " with the savings\n";
        return {plain.draws, saved.draws};
    }

    // The level's board, at rest and waiting for a chain.
    static bool EnterLevelAtRest()
    {
        CurrentLevelId = {7, 0};
        SceneRequests::Current().PrepareLevel(CurrentLevelId);
        TheLoadingScene().SetLevelLoader();
        SceneManager::SwitchTo(&TheLoadingScene());
        return FramesUntil(2000,
                           []
                           {
                               const auto* board = dynamic_cast<QSField*>(TheField);
                               return SceneManager::CurrentScene == &TheGameScene() &&
                                      board != nullptr && board->State == QSField::Input;
                           });
    }

    // The window resized by another client of the X server, as a window manager or
    // "xdotool windowsize" does, and the messages that brings dispatched between frames until
    // the game draws at the new size (at most the frames given).
    static bool ResizeFromOutside(int width, int height, int frames)
    {
        if (!GLTesting::ResizeWindowFromOutside(width, height))
        {
            return false;
        }
        Engine::MessageQueue queue;
        queue.SetPump([](Engine::MessageQueue& q) { Engine::TheSdlEventPump().Pump(q); });
        return FramesUntil(frames,
                           [&]
                           {
                               Engine::Message message;
                               while (queue.Peek(message))
                               {
                                   MainLoop::WindowProc(*Engine::TheWindow, message.message,
                                                        message.wParam, message.lParam);
                               }
                               return Engine::Graphics::ScreenWidth == static_cast<float>(width) &&
                                      Engine::Graphics::ScreenHeight == static_cast<float>(height);
                           });
    }

    // Whether the last frame drawn the same for long enough copied the steady runs' picture in.
    static inline bool PictureCopied = false;

    std::unique_ptr<Engine::Testing::TempFolder> user_;
};

// Every pixel of every picture was shaded and clear texels blended, for nothing. Large opaque runs
// go out first and write depth; what they cover, and the clear edges of pictures (from the content
// builder's facts, else a scan), are left out, so fewer pixels are shaded and each is the same. The
// parts are held by RunDrawerTest, UncoveredTest, PictureFactsTest and CollectedDrawsGLTest.
TEST_F(FrameIdentityGLTest, TheTitleTheMapAndALevelKeepEveryPixelWithTheFramesSavings)
{
    ASSERT_EQ(SceneManager::CurrentScene, &TheTitleScreen());
    ExpectSamePixels("title");

    ASSERT_TRUE(FramesUntil(2000, [] { return SceneManager::CurrentScene == &TheMapScene(); }));
    // The map's pictures and icons have come in.
    for (int i = 0; i < 60; ++i)
    {
        Frame();
    }
    const auto [mapOneByOne, mapCollected] = ExpectSamePixels("map");
    EXPECT_LT(mapCollected, mapOneByOne);
    // Half-way into a zoom onto a point of the map: the matrices scale the map.
    MapScene& map = TheMapScene();
    const Engine::Point centre{Engine::Graphics::ScreenWidth / 2.0f,
                               Engine::Graphics::ScreenHeight / 2.0f};
    map.Zoom.Start(centre, {centre.x - 200.0f, centre.y + 100.0f}, 1.0f, 1.7f, 1000.0f);
    const std::vector<uint8_t> unzoomed = Draw(kOneByOne).pixels;
    map.ZoomTime = 500.0f;
    ASSERT_NE(Draw(kOneByOne).pixels, unzoomed) << "the zoom shows";
    ExpectSamePixels("map zoomed");
    map.ZoomTime = 0.0f;
    // Scrolled to where the two pictures of the first stage meet, and into the next stage.
    const float scroll = map.Scroll;
    for (const float by : {600.0f, 1500.0f})
    {
        map.Scroll = scroll + by;
        ASSERT_NE(Draw(kOneByOne).pixels, unzoomed) << "the map scrolls by " << by;
        ExpectSamePixels("map scrolled");
    }
    map.Scroll = scroll;

    ASSERT_TRUE(EnterLevelAtRest());
    const auto board = [] { return dynamic_cast<QSField*>(TheField); };
    Frame();
    // The chips of one page go out together: a frame at rest, without effects, stays within 25
    // draws.
    const auto [levelOneByOne, levelCollected] = ExpectSamePixels("level");
    EXPECT_LT(levelCollected, levelOneByOne / 2);
    EXPECT_LE(levelCollected, 25u);
    EXPECT_TRUE(PictureCopied) << "a level at rest keeps its steady runs in a picture";

    // A chain held: the chips outside its colour are dimmed.
    const auto press = [&](uint32_t message, int row, int column)
    {
        const Engine::Point at = board()->GetCell(row, column)->centre;
        MainLoop::WindowProc(
            *Engine::TheWindow, message, 0,
            Engine::MakePointLParam(static_cast<int>(at.x), static_cast<int>(at.y)));
        Frame();
    };
    press(Engine::Msg::LeftButtonDown, 0, 0);
    press(Engine::Msg::MouseMove, 0, 1);
    ExpectSamePixels("level with a chain held");
    press(Engine::Msg::LeftButtonUp, 0, 1);
}

// A chain drawn over the board's best move and the cascade after it, frame by frame as the game
// runs them: each frame drawn with every saving, so only where it changed since the frame before
// with the rest copied from the last frame's picture, keeps every pixel of the frame drawn one
// draw at a time.
TEST_F(FrameIdentityGLTest, AChainAndItsCascadeKeepEveryPixelFrameByFrame)
{
    ASSERT_TRUE(FramesUntil(2000, [] { return SceneManager::CurrentScene == &TheMapScene(); }));
    ASSERT_TRUE(EnterLevelAtRest());
    auto* board = dynamic_cast<QSField*>(TheField);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->Finder, nullptr);
    ASSERT_FALSE(board->Finder->moves.empty());
    const std::vector<BoardPoint> chain = board->Finder->moves.front().cells;
    Draw(kAll);
    std::cout << "the level's first playable frame: " << GLTesting::SaveFrame("level_playable.png")
              << "\n";
    auto& renderer = dynamic_cast<RendererOpenGL&>(*Engine::TheRenderer);
    const uint64_t within = renderer.LastFrameCopyCount();
    const auto touch = [&](uint32_t message, BoardPoint cell)
    {
        const Engine::Point at = board->GetCell(cell)->centre;
        MainLoop::WindowProc(
            *Engine::TheWindow, message, 0,
            Engine::MakePointLParam(static_cast<int>(at.x), static_cast<int>(at.y)));
    };
    constexpr int kFramesAfter = 90;
    const int frames = static_cast<int>(chain.size()) + 1 + kFramesAfter;
    for (int frame = 0; frame < frames; ++frame)
    {
        const size_t step = static_cast<size_t>(frame);
        if (step == 0)
        {
            touch(Engine::Msg::LeftButtonDown, chain.front());
        }
        else if (step < chain.size())
        {
            touch(Engine::Msg::MouseMove, chain[step]);
        }
        else if (step == chain.size())
        {
            touch(Engine::Msg::LeftButtonUp, chain.back());
        }
        MainLoop::Update();
        const Drawn saved = Draw(kAll);
        const Drawn whole = Draw(kOneByOne);
        EXPECT_EQ(Differing(whole, saved), 0u) << "frame " << frame;
        // Frames of the chain and of its cascade.
        const std::pair<int, const char*> shots[] = {
            {0, "level_chain_begun.png"},
            {static_cast<int>(chain.size()) - 1, "level_chain.png"},
            {static_cast<int>(chain.size()) + 12, "level_cascade.png"}};
        for (const auto& [at, name] : shots)
        {
            if (frame == at)
            {
                std::cout << name << ": " << GLTesting::SaveFrame(name) << "\n";
            }
        }
    }
    EXPECT_GT(renderer.LastFrameCopyCount() - within, static_cast<uint64_t>(frames / 2))
        << "most frames were drawn only where they changed";
}

TEST_F(FrameIdentityGLTest, AfterAResizeFromOutsideALevelIsDrawnAtTheNewSizeWithEveryPixelKept)
{
    ASSERT_TRUE(FramesUntil(2000, [] { return SceneManager::CurrentScene == &TheMapScene(); }));
    ASSERT_TRUE(EnterLevelAtRest());
    ExpectSamePixels("level");
    ASSERT_TRUE(PictureCopied) << "a level at rest keeps its steady runs in a picture";

    const int width = Engine::TheWindow->ClientWidth() - 256;
    const int height = Engine::TheWindow->ClientHeight() - 144;
    ASSERT_TRUE(ResizeFromOutside(width, height, 100))
        << "the game draws at " << Engine::Graphics::ScreenWidth << " x "
        << Engine::Graphics::ScreenHeight << ", not at the window's " << width << " x " << height;
    EXPECT_EQ(Engine::TheRenderer->GetWidth(), width);
    EXPECT_EQ(Engine::TheRenderer->GetHeight(), height);
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(Engine::TheWindow->Handle(), &drawableWidth, &drawableHeight);
    EXPECT_EQ(drawableWidth, width);
    EXPECT_EQ(drawableHeight, height);
    // The level laid out again for the new size, its picture kept again at that size.
    ExpectSamePixels("level resized");
    EXPECT_TRUE(PictureCopied) << "the resized level keeps its steady runs in a picture";
}

} // namespace
