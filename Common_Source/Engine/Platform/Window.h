#pragma once
// The game window on SDL: its size rules, display modes, full screen, cursors and dispatch.

#include "Engine/Platform/Messages.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;

namespace Engine
{
struct WindowRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct DisplayMode
{
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};

struct ClientSize
{
    int width = 0;
    int height = 0;
};

// The client size: the .ini's Width and Height when both are above 0; 1024 x 768 on a
// 1280 x 1024 screen; else 80 % of the screen, truncated.
ClientSize ChooseClientSize(int screenWidth, int screenHeight, int iniWidth, int iniHeight);
// A client area of that size centred on the screen (signed division: larger areas overhang).
WindowRect CentreRect(int screenWidth, int screenHeight, ClientSize client);
// The mode with the most bits per pixel, then the widest, then the tallest; the first of
// equal modes stays chosen. -1 for an empty list.
int ChooseBestDisplayMode(const std::vector<DisplayMode>& modes);

// The game's one window with an OpenGL-capable surface, windowed or full screen.
class Window
{
public:
    using WindowProc = intptr_t (*)(Window& window, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam);

    // Creates and prepares the window; each failure is logged and creation carries on.
    void Create(WindowProc proc);
    void Destroy();
    void Show();
    void ComputeWindowedSize();
    void SetFullscreen(bool on);
    void SwitchToBestDisplayMode();
    // After a change of the window's size, made by a window manager or another client too: the
    // client size becomes the drawable's. True when it changed.
    bool TakeDrawableSize();
    void UseCustomCursor(bool on);
    void SetCursorSize(int size);

    // The window procedure registered at creation; the message loop dispatches through it.
    intptr_t Dispatch(const Message& message);
    // Asks for one pointer-leave message.
    void TrackPointerLeave();
    void SwapBuffers();

    SDL_Window* Handle() const { return handle_; }
    bool IsFullscreen() const { return fullscreen_; }
    bool IsRunning() const { return running_; }
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    const WindowRect& Rect() const { return rect_; }
    int CursorSize() const { return cursorSize_; }
    bool HasCustomCursor() const { return customCursor_ != nullptr; }

private:
    [[nodiscard]] bool LoadCustomCursor();
    void FreeCustomCursor();
    void ApplyCursor(SDL_Cursor* cursor);

    std::string className_ = "Quillstream";
    WindowProc proc_ = nullptr;
    SDL_Window* handle_ = nullptr;
    bool fullscreen_ = false;
    WindowRect rect_;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    SDL_Cursor* arrowCursor_ = nullptr;
    SDL_Cursor* customCursor_ = nullptr;
    bool wantCustomCursor_ = false;
    int cursorSize_ = 32;
    bool running_ = false;
    bool videoStarted_ = false;
};

// The one window, set while it exists.
extern Window* TheWindow;
} // namespace Engine
