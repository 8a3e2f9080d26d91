/*
 * Owns the SDL window, its cursors and its client size, and passes messages to the procedure given
 * to Create. Create starts SDL video, works out the windowed size and makes a hidden window; Show
 * or SetFullscreen brings it up, and Destroy releases everything in reverse. When video or the
 * window is missing, the methods that need them return early, so a failed Create leaves an object
 * that can still be called. The client size is shared state: the size rules, the display mode and
 * the drawable all write to it.
 */
#include "Engine/Platform/Window.h"

#include "Engine/Platform/CursorFile.h"
#include "Engine/Platform/IniFile.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/Paths.h"
#include "Engine/Platform/PlatformFileReader.h"
#include "Engine/Platform/SdlEventPump.h"
#include "Engine/Platform/X11WindowWatch.h"

#include <SDL.h>

namespace Engine
{
Window* TheWindow = nullptr;

ClientSize ChooseClientSize(int screenWidth, int screenHeight, int iniWidth, int iniHeight)
{
    if (iniWidth > 0 && iniHeight > 0)
    {
        return {iniWidth, iniHeight};
    }
    if (screenWidth == 1280 && screenHeight == 1024)
    {
        return {1024, 768};
    }
    // The cast drops the fraction: a 1366 x 768 screen gives 1092 x 614.
    return {static_cast<int>(static_cast<float>(screenWidth) * 0.8f),
            static_cast<int>(static_cast<float>(screenHeight) * 0.8f)};
}

WindowRect CentreRect(int screenWidth, int screenHeight, ClientSize client)
{
    // 1536 x 864 on 1920 x 1080 gives left 192, right 1728, top 108, bottom 972. A client 200
    // wider than the screen starts at -100.
    WindowRect rect;
    rect.left = (screenWidth - client.width) / 2;
    rect.right = rect.left + client.width;
    rect.top = (screenHeight - client.height) / 2;
    rect.bottom = rect.top + client.height;
    return rect;
}

int ChooseBestDisplayMode(const std::vector<DisplayMode>& modes)
{
    int best = -1;
    for (int i = 0; i < static_cast<int>(modes.size()); ++i)
    {
        // The first mode is taken unseen, so that modes[best] below has a valid index.
        if (best < 0)
        {
            best = i;
            continue;
        }
        const DisplayMode& a = modes[i];
        const DisplayMode& b = modes[best];
        // Depth outranks size: 1280 x 1024 at 32 bits beats 1920 x 1080 at 24. The strict
        // comparisons keep the earlier of two equal modes.
        bool better = a.bitsPerPixel > b.bitsPerPixel ||
                      (a.bitsPerPixel == b.bitsPerPixel &&
                       (a.width > b.width || (a.width == b.width && a.height > b.height)));
        if (better)
        {
            best = i;
        }
    }
    return best;
}

namespace
{
void ScreenSize(int& width, int& height)
{
    SDL_DisplayMode mode{};
    // Asks about display 0 only. The fallback size also serves when video did not start, so
    // callers get a usable size either way.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
    {
        width = mode.w;
        height = mode.h;
    }
    else
    {
        width = 1024;
        height = 768;
    }
}

bool RequestPixelFormat()
{
    // Double-buffered colour with a 16-bit depth buffer; no alpha, accumulation or stencil.
    bool ok = SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8) == 0;
    // The call stands before "&& ok", so every attribute is still requested after one has failed.
    ok = SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8) == 0 && ok;
    ok = SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8) == 0 && ok;
    ok = SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0) == 0 && ok;
    ok = SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16) == 0 && ok;
    ok = SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0) == 0 && ok;
    ok = SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1) == 0 && ok;
    ok = SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY) ==
             0 &&
         ok;
    return ok;
}
} // namespace

void Window::Create(WindowProc proc)
{
    fullscreen_ = false;
    cursorSize_ = 32;
    running_ = true;
    customCursor_ = nullptr;
    proc_ = proc;

    SdlEventPump::InstallSignalHandlers();
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    // SDL drops a click that comes within moments of the window getting its focus; the player
    // meant it, so it reaches the scene like any other.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window class name, as the desktop's window lists see it.
    SDL_SetHint("SDL_VIDEO_X11_WMCLASS", className_.c_str());
    X11WindowWatch::InstallHandler();
    // The hints are set before this call because SDL's X11 driver takes the window class when
    // video starts.
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoStarted_)
    {
        Log("Window: Failed To Register The Window Class!\n");
    }
    arrowCursor_ = videoStarted_ ? SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW) : nullptr;

    // Must run before the window is created, which uses the client size it fills in; it works
    // without video too.
    ComputeWindowedSize();

    // SDL applies GL attributes to windows created afterwards, so they are requested first. A
    // refusal is only logged further down, and the window is kept.
    bool formatRequested = videoStarted_ && RequestPixelFormat();
    if (videoStarted_)
    {
        handle_ = SDL_CreateWindow("", 10, 10, clientWidth_, clientHeight_,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    }
    // Video may be running even here, so videoStarted_ keeps its value and Destroy still shuts the
    // subsystem down.
    if (handle_ == nullptr)
    {
        Log("Window: Window Creation Error!\n");
        Log("Window: Can't Create A Device Context\n");
        return;
    }
    if (!formatRequested)
    {
        Log("Window: Can't Find A Suitable PixelFormat\n");
    }
    X11WindowWatch::Watch(handle_);
    SDL_DisableScreenSaver();
}

void Window::Destroy()
{
    // The custom cursor goes first, because freeing it may switch back to the arrow, which must
    // still exist. Cursors and window go before the video subsystem they belong to. Each member is
    // reset, so a second call does nothing.
    FreeCustomCursor();
    if (arrowCursor_ != nullptr)
    {
        SDL_FreeCursor(arrowCursor_);
        arrowCursor_ = nullptr;
    }
    if (handle_ != nullptr)
    {
        X11WindowWatch::DestroyWindow(handle_);
        handle_ = nullptr;
    }
    if (videoStarted_)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
}

void Window::Show()
{
    if (handle_ != nullptr)
    {
        SDL_ShowWindow(handle_);
    }
}

void Window::ComputeWindowedSize()
{
    int screenWidth = 0;
    int screenHeight = 0;
    ScreenSize(screenWidth, screenHeight);
    std::string ini = GetModuleFolder() + "Quillstream.ini";
    // A missing key reads as 0, which ChooseClientSize takes as not set; one missing value is
    // enough to ignore both.
    int iniWidth = IniReadInt(ini, "Window", "Width", 0);
    int iniHeight = IniReadInt(ini, "Window", "Height", 0);
    ClientSize client = ChooseClientSize(screenWidth, screenHeight, iniWidth, iniHeight);
    clientWidth_ = client.width;
    clientHeight_ = client.height;
    // The window manager adds the frame itself, so the rectangle stays the client's.
    rect_ = CentreRect(screenWidth, screenHeight, client);
}

void Window::SetFullscreen(bool on)
{
    if (on == fullscreen_)
    {
        return;
    }
    // Recorded before the handle is checked, so IsFullscreen reports the requested state even
    // without a window.
    fullscreen_ = on;
    if (handle_ == nullptr)
    {
        return;
    }
    if (on)
    {
        // Sets the window's display mode and the client size, both of which the calls below rely
        // on.
        SwitchToBestDisplayMode();
        // Placed at (0, 0) with the mode's size first, so that the window covers the screen
        // even where no window manager carries out the full-screen request.
        SDL_SetWindowPosition(handle_, 0, 0);
        SDL_SetWindowSize(handle_, clientWidth_, clientHeight_);
        SDL_SetWindowFullscreen(handle_, SDL_WINDOW_FULLSCREEN);
        SDL_ShowWindow(handle_);
        // The size really obtained can differ from the mode's, so the drawable has the last word.
        SDL_GL_GetDrawableSize(handle_, &clientWidth_, &clientHeight_);
        return;
    }
    SDL_SetWindowFullscreen(handle_, 0);
    // The client size still holds the full-screen values here. Working it out again also rereads
    // the .ini, so edits made meanwhile take effect.
    ComputeWindowedSize();
    SDL_SetWindowSize(handle_, clientWidth_, clientHeight_);
    SDL_SetWindowPosition(handle_, rect_.left, rect_.top);
    SDL_RestoreWindow(handle_);
}

bool Window::TakeDrawableSize()
{
    if (handle_ == nullptr)
    {
        return false;
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(handle_, &width, &height);
    // An empty drawable is ignored and the last good size kept. Storing a new size makes the next
    // call return false until it changes again.
    if (width <= 0 || height <= 0 || (width == clientWidth_ && height == clientHeight_))
    {
        return false;
    }
    clientWidth_ = width;
    clientHeight_ = height;
    return true;
}

void Window::SwitchToBestDisplayMode()
{
    std::vector<DisplayMode> modes;
    std::vector<SDL_DisplayMode> sdlModes;
    // An SDL error gives a negative count, which skips the loop and leaves the list empty.
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i)
    {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, i, &mode) == 0)
        {
            // Both lists grow together, so the index chosen from modes also fits sdlModes even
            // when some modes could not be read.
            sdlModes.push_back(mode);
            modes.push_back({mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format))});
        }
    }
    int best = ChooseBestDisplayMode(modes);
    if (best >= 0 && handle_ != nullptr)
    {
        // This mode takes effect under SDL_WINDOW_FULLSCREEN, so it is set before that flag is.
        // With no modes listed, the client size stays as it was.
        SDL_SetWindowDisplayMode(handle_, &sdlModes[best]);
        clientWidth_ = sdlModes[best].w;
        clientHeight_ = sdlModes[best].h;
    }
}

bool Window::LoadCustomCursor()
{
    // Overwrites customCursor_ without freeing it, so callers come here only when it is null.
    std::vector<uint8_t> bytes;
    if (!ReadPlatformFile("data/cursor.cur", bytes))
    {
        return false;
    }
    CursorImage picture;
    if (!ParseCursorFile(bytes, cursorSize_, picture))
    {
        return false;
    }
    // The surface borrows the pixels of picture rather than copying them, so picture must outlive
    // it. A row is four bytes per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        picture.image.rgba.data(), picture.image.width, picture.image.height, 32,
        picture.image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
    {
        return false;
    }
    customCursor_ = SDL_CreateColorCursor(surface, picture.hotX, picture.hotY);
    SDL_FreeSurface(surface);
    return customCursor_ != nullptr;
}

void Window::FreeCustomCursor()
{
    if (customCursor_ != nullptr)
    {
        // The cursor in use is replaced by the arrow before it is freed.
        if (SDL_GetCursor() == customCursor_ && arrowCursor_ != nullptr)
        {
            SDL_SetCursor(arrowCursor_);
        }
        SDL_FreeCursor(customCursor_);
        customCursor_ = nullptr;
    }
}

void Window::ApplyCursor(SDL_Cursor* cursor)
{
    if (cursor != nullptr)
    {
        SDL_SetCursor(cursor);
    }
}

void Window::UseCustomCursor(bool on)
{
    // The wish is kept even without video, since SetCursorSize consults it after reloading.
    wantCustomCursor_ = on;
    if (!videoStarted_)
    {
        return;
    }
    if (on)
    {
        // The cursor is loaded on first use and then reused. If loading fails, the cursor now
        // showing stays.
        if (customCursor_ != nullptr || LoadCustomCursor())
        {
            ApplyCursor(customCursor_);
        }
        return;
    }
    ApplyCursor(arrowCursor_);
}

void Window::SetCursorSize(int size)
{
    if (size == cursorSize_)
    {
        return;
    }
    cursorSize_ = size;
    if (!videoStarted_)
    {
        return;
    }
    // The picture is chosen by size, so the old cursor is dropped and the file parsed again. It is
    // loaded even while the arrow shows, ready for UseCustomCursor.
    FreeCustomCursor();
    if (LoadCustomCursor() && wantCustomCursor_)
    {
        ApplyCursor(customCursor_);
    }
}

intptr_t Window::Dispatch(const Message& message)
{
    return proc_ != nullptr ? proc_(*this, message.message, message.wParam, message.lParam) : 0;
}

void Window::TrackPointerLeave()
{
    TheSdlEventPump().ArmLeaveTracking();
}

void Window::SwapBuffers()
{
    // Swapping needs a current GL context, so calls made before one exists do nothing.
    if (handle_ != nullptr && SDL_GL_GetCurrentContext() != nullptr)
    {
        SDL_GL_SwapWindow(handle_);
    }
}
} // namespace Engine
