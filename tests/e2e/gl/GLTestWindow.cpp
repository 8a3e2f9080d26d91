/*
 * Gives a GL test suite one real window to draw into and turns what was drawn into bytes, sums and
 * PNG pictures. The window object is shared by the whole program and is published through
 * Engine::TheWindow between opening and closing; the renderer is reached through
 * Engine::TheRenderer. The window has to be opened before a frame is begun or read. Pixel data
 * flows one way: the frame is read from GL and turned top row first, and both the saved picture
 * and the region sum work on those rows.
 */
#include "e2e/gl/GLTestWindow.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/MessageBox.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureManager.h"

#include "e2e/support/ShotFolder.h"

// Before the X11 headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <png.h>

#include <algorithm>
#include <iostream>
#include <memory>

namespace GLTesting
{
namespace
{
intptr_t IgnoreMessages(Engine::Window&, uint32_t, uintptr_t, intptr_t)
{
    // Every message is answered with 0 and dropped. GameSceneFixture hands its mouse messages to
    // MainLoop::WindowProc itself, so they don't pass through here.
    return 0;
}

Engine::Window& TheTestWindow()
{
    // Built at the first call and the same object ever after, so a suite that opens again reuses
    // it after Destroy.
    static Engine::Window window;
    return window;
}

// The X server resets when its last client leaves and refuses connections meanwhile, so a
// window opened right after the last one closed may find no display (SDL then takes its
// offscreen driver, where GL has no display either). One connection of the program's own, kept
// to its end, is never the last.
void KeepTheDisplay()
{
    // The static is initialised once, so later calls open nothing more. If the open fails, the
    // null pointer is kept and its deleter is not run.
    static const std::unique_ptr<Display, int (*)(Display*)> kept(XOpenDisplay(nullptr),
                                                                  XCloseDisplay);
}

// A box would wait for a person: the test fails with its text instead.
void FailOnMessageBox(const std::u16string& caption, const std::u16string& text)
{
    // ADD_FAILURE marks the test as failed but does not end it, so the code that raised the box
    // runs on.
    ADD_FAILURE() << "a message box: " << Engine::WideToUtf8(caption) << ": "
                  << Engine::WideToUtf8(text);
}
} // namespace

bool OpenWindow()
{
    using Engine::Graphics;
    KeepTheDisplay();
    // Set before the window is created, so that a box raised during creation or graphics start-up
    // is caught too.
    Engine::SetMessageBoxHook(FailOnMessageBox);
    TheTestWindow().Create(IgnoreMessages);
    Engine::TheWindow = &TheTestWindow();
    TheTestWindow().Show();
    Graphics::CreateRenderer();
    const bool ready = Graphics::Init();
    if (ready)
    {
        Graphics::ScreenWidth = static_cast<float>(Engine::TheRenderer->GetWidth());
        Graphics::ScreenHeight = static_cast<float>(Engine::TheRenderer->GetHeight());
    }
    else
    {
        // SDL returns null here when no video driver has been initialised, and streaming a null
        // string is not allowed.
        const char* driver = SDL_GetCurrentVideoDriver();
        std::cerr << "no GL window (video driver " << (driver != nullptr ? driver : "none")
                  << "): " << SDL_GetError() << "\n";
    }
    return ready;
}

void CloseWindow()
{
    if (Engine::TheRenderer != nullptr)
    {
        Engine::TheRenderer->Shutdown();
    }
    Engine::TheWindow = nullptr;
    TheTestWindow().Destroy();
    // The hook goes last, so a box raised while the renderer or window shuts down still fails the
    // test.
    Engine::SetMessageBoxHook({});
}

void UseFixturePictures()
{
    // The shaders as the build makes them: several programs share one source in content/.
    Engine::FileSystem::DataPath = std::string(QS_DATA_DIR) + "/shaders";
    Engine::FileSystem::UserPath = std::string(QS_TEST_FIXTURES) + "/images";
    Engine::FileSystem::Init();
    Engine::TextureManager::RegisterAllImages();
}

void BeginFrame()
{
    using Engine::Graphics;
    Graphics::ResetState();
    Graphics::ApplyState();
    Engine::TheRenderer->SetFullViewport();
    Engine::TheRenderer->SetModelMatrix(Graphics::ModelMatrix());
    Engine::TheRenderer->SetProjectionMatrix(Graphics::ProjectionMatrix());
    Engine::TheRenderer->Clear({0.0f, 0.0f, 0.0f, 1.0f});
    Graphics::BindTexture(nullptr);
}

std::vector<uint8_t> ReadFrame(int& width, int& height)
{
    width = Engine::TheRenderer->GetWidth();
    height = Engine::TheRenderer->GetHeight();
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    // GL counts rows from the bottom. Four bytes a pixel also keep each row a multiple of GL's
    // default pack alignment of 4, so no padding comes between rows.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> rows(bottomUp.size());
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
    {
        // Turns the rows over: at height 3, row 0 is copied from row 2, row 1 from itself and row
        // 2 from row 0.
        std::copy_n(&bottomUp[(height - 1 - y) * stride], stride, &rows[y * stride]);
    }
    return rows;
}

std::string SavePicture(const std::vector<uint8_t>& rows, int width, int height,
                        const std::string& name)
{
    // libpng's simplified API wants the structure zeroed and its version set before use.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    const std::string path = e2e::ShotPath(name).string();
    // The positive row stride, width * 4 bytes, tells libpng that the top row comes first in
    // memory.
    png_image_write_to_file(&image, path.c_str(), 0, rows.data(), width * 4, nullptr);
    return path;
}

std::string SaveFrame(const std::string& name)
{
    int width = 0;
    int height = 0;
    const std::vector<uint8_t> rows = ReadFrame(width, height);
    return SavePicture(rows, width, height, name);
}

bool ResizeWindowFromOutside(int width, int height)
{
    SDL_SysWMinfo info;
    // SDL reads this version to know which layout of the structure the caller was built with, so
    // it must be filled in before the query.
    SDL_VERSION(&info.version);
    if (Engine::TheWindow == nullptr ||
        SDL_GetWindowWMInfo(Engine::TheWindow->Handle(), &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11)
    {
        return false;
    }
    Display* other = XOpenDisplay(nullptr);
    if (other == nullptr)
    {
        return false;
    }
    XResizeWindow(other, info.info.x11.window, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    // Waits until the server has processed the request. True therefore means that the resize was
    // asked for, not that the engine has already taken up the new size.
    XSync(other, False);
    XCloseDisplay(other);
    return true;
}

long RegionSum(const Engine::Rect& r)
{
    int width = 0;
    int height = 0;
    const std::vector<uint8_t> pixels = ReadFrame(width, height);
    long sum = 0;
    // The rect is cut to the frame, and its right and bottom edges are left out: x0 = -5 and x1 =
    // 10.9 give columns 0 to 9. A rect wholly outside sums to 0.
    for (int y = std::max(0, static_cast<int>(r.y0)); y < std::min(height, static_cast<int>(r.y1));
         ++y)
    {
        for (int x = std::max(0, static_cast<int>(r.x0));
             x < std::min(width, static_cast<int>(r.x1)); ++x)
        {
            const size_t at = (static_cast<size_t>(y) * width + x) * 4;
            // Alpha is left out. Different sums prove that the region changed, but equal sums
            // don't prove that it stayed the same, since pixels that merely swap places add up
            // alike.
            sum += pixels[at] + pixels[at + 1] + pixels[at + 2];
        }
    }
    return sum;
}
} // namespace GLTesting
