/*
 * Runs the game as a child process and deals with its windows through X. The constructor forks and
 * starts the binary inside the folders that RunFolders made, with its output sent to a log.
 * Running() collects the exit status without blocking, and Stop() polls it through WaitFor() after
 * sending a signal. The message box functions search the whole window tree by class, over
 * connections opened for the one call, so they depend on the display and not on a particular
 * child.
 */
#include "e2e/support/GameProcess.h"

// Before Xlib, whose macros would change its names.
#include <gtest/gtest.h>

#include "e2e/support/InputDriver.h"
#include "e2e/support/Screen.h"
#include "e2e/support/X11Windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e
{
RunFolders::RunFolders(const std::string& name) : folder("qs-e2e-" + name)
{
    if (!folder.Made())
    {
        throw std::runtime_error("no temporary folder for " + name);
    }
    root = folder.Path();
    run = root / "run";
    data = run / "data";
    dataHome = root / "xdg";
    // Makes the run folder too, as data lies inside it.
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(dataHome);
}

GameProcess::GameProcess(const RunFolders& folders) : log_(folders.root / "game.log")
{
    pid_ = fork();
    // Only the child enters this block, so its redirected output, working folder and environment
    // leave the test program untouched.
    if (pid_ == 0)
    {
        int log = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Both streams share one open file and so one write position; their lines mix in order
        // instead of overwriting each other.
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        if (chdir(folders.run.c_str()) != 0)
        {
            // _exit skips the exit handlers and buffered output copied from the test program.
            // Stop() would report 126 for a missing run folder and 127 for a binary that did not
            // start.
            _exit(126);
        }
        setenv("XDG_DATA_HOME", folders.dataHome.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(QS_GAME_BINARY, QS_GAME_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
}

GameProcess::~GameProcess()
{
    if (pid_ > 0 && !reaped_)
    {
        // Has to come before the kill, which would take the box off the screen with the game.
        FailOnUnexpectedMessageBox();
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void GameProcess::FailOnUnexpectedMessageBox()
{
    if (!boxesExpected_ && Running() && ShowsMessageBox())
    {
        // ADD_FAILURE marks the test as failed but does not leave the function, so the caller
        // still gets to stop the game.
        ADD_FAILURE() << "the game shows a message box no one answers: \"" << MessageBoxTitle()
                      << "\"\n"
                      << Output();
    }
}

bool GameProcess::Running()
{
    if (reaped_)
    {
        return false;
    }
    // WNOHANG gives 0 while the child runs and its pid once it has ended. The status can be
    // collected only once, so it is kept in status_ and reaped_ stops further waits.
    pid_t done = waitpid(pid_, &status_, WNOHANG);
    if (done == pid_)
    {
        reaped_ = true;
    }
    return !reaped_;
}

int GameProcess::Stop(int signal, std::chrono::seconds timeout)
{
    FailOnUnexpectedMessageBox();
    if (Running())
    {
        kill(pid_, signal);
    }
    if (!WaitFor([this] { return !Running(); }, timeout))
    {
        // The game is left running after a time-out; the destructor kills it.
        return -1;
    }
    // An exit with code 3 gives 3, while a death by the signal itself gives -1, the same as a
    // time-out.
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

std::string GameProcess::Output() const
{
    // Reads the log afresh on each call, so during a run it holds what the game has written so
    // far.
    std::ifstream file(log_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

namespace
{
XErrorHandler previousHandler = nullptr;

// A window may go away between the tree's listing and the questions about it (another
// program's window closing, a window being made): that is no fault of the walk, while Xlib's
// own handler would end the test program.
int IgnoreVanishedWindow(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow)
    {
        return 0;
    }
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

void IgnoreVanishedWindows()
{
    const XErrorHandler previous = XSetErrorHandler(IgnoreVanishedWindow);
    // On a repeated call the replaced handler is IgnoreVanishedWindow itself. Storing that would
    // make it call itself without end on any error but BadWindow.
    if (previous != IgnoreVanishedWindow)
    {
        previousHandler = previous;
    }
}
} // namespace

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
        {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last check catches a condition that came true during the final sleep, and gives a zero
    // time-out a single try.
    return condition();
}

// Searches depth first, the window itself before its children, and returns the first match or 0.
// The whole tree is walked because a window manager may put a program's window inside a frame of
// its own.
Window FindMappedWindowOfClass(Display* display, Window window, const std::string& windowClass)
{
    IgnoreVanishedWindows();
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) != 0)
    {
        bool match = (hint.res_class != nullptr && windowClass == hint.res_class) ||
                     (hint.res_name != nullptr && windowClass == hint.res_name);
        XFree(hint.res_name);
        XFree(hint.res_class);
        XWindowAttributes attributes{};
        // IsViewable also requires every ancestor to be mapped. A match that is not viewable does
        // not end the search; its children are still looked at.
        if (match && XGetWindowAttributes(display, window, &attributes) != 0 &&
            attributes.map_state == IsViewable)
        {
            return window;
        }
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0)
    {
        for (unsigned i = 0; i < count && found == 0; ++i)
        {
            found = FindMappedWindowOfClass(display, children[i], windowClass);
        }
        XFree(children);
    }
    return found;
}

bool HasMappedWindowOfClass(const std::string& windowClass)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        return false;
    }
    const bool found =
        FindMappedWindowOfClass(display, DefaultRootWindow(display), windowClass) != 0;
    XCloseDisplay(display);
    return found;
}

namespace
{
constexpr const char* kMessageBoxClass = "QuillstreamMessage";
// The face of the box's button, a colour of its own.
constexpr Screenshot::Pixel kButtonFace{0xD8, 0xD8, 0xD8};
} // namespace

bool GameProcess::ShowsMessageBox()
{
    return HasMappedWindowOfClass(kMessageBoxClass);
}

std::string GameProcess::MessageBoxTitle()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        return "";
    }
    std::string title;
    const Window box =
        FindMappedWindowOfClass(display, DefaultRootWindow(display), kMessageBoxClass);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* bytes = nullptr;
    // The length is counted in units of four bytes, so 1024 reads at most 4096 bytes of the title.
    // For UTF8_STRING the returned count is in bytes, which suits assign().
    if (box != 0 &&
        XGetWindowProperty(display, box, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024,
                           False, XInternAtom(display, "UTF8_STRING", False), &type, &format,
                           &count, &after, &bytes) == Success &&
        bytes != nullptr)
    {
        title.assign(reinterpret_cast<const char*>(bytes), count);
    }
    if (bytes != nullptr)
    {
        XFree(bytes);
    }
    XCloseDisplay(display);
    return title;
}

bool GameProcess::AnswerMessageBox()
{
    return AnswerMessageBox(XK_Return);
}

bool GameProcess::AnswerMessageBox(unsigned long keysym)
{
    InputDriver box(kMessageBoxClass);
    if (!box.Ready())
    {
        return false;
    }
    // Fake keys go to whatever has the keyboard focus. Where focus follows the pointer, that is
    // the box only once the pointer is over it.
    box.Move(box.Width() / 2, box.Height() / 2);
    box.Key(keysym);
    return true;
}

bool GameProcess::ClickMessageBoxButton()
{
    InputDriver box(kMessageBoxClass);
    Screenshot screen;
    if (!box.Ready() || !CaptureScreen(screen))
    {
        return false;
    }
    // The bounds start inside out, so the first matching pixel sets all four, and right stays -1
    // when none matches.
    int left = screen.width;
    int top = screen.height;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < box.Height(); ++y)
    {
        for (int x = 0; x < box.Width(); ++x)
        {
            const int sx = box.Left() + x;
            const int sy = box.Top() + y;
            // A box may reach past the screen's edge, where the picture has no pixels.
            if (sx < 0 || sy < 0 || sx >= screen.width || sy >= screen.height)
            {
                continue;
            }
            const Screenshot::Pixel p = screen.At(sx, sy);
            if (p.r == kButtonFace.r && p.g == kButtonFace.g && p.b == kButtonFace.b)
            {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
    {
        return false;
    }
    // Clicks the middle of the matched area in box coordinates: x from 120 to 199 and y from 80 to
    // 109 give (159, 94).
    box.Click((left + right) / 2, (top + bottom) / 2);
    return true;
}

bool DestroyWindowOfClass(const std::string& windowClass)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        return false;
    }
    const Window window = FindMappedWindowOfClass(display, DefaultRootWindow(display), windowClass);
    if (window != 0)
    {
        XDestroyWindow(display, window);
        // Waits until the server has handled the request. If the window vanished in between, the
        // handler set by the search ignores the BadWindow.
        XSync(display, False);
    }
    XCloseDisplay(display);
    return window != 0;
}
} // namespace e2e
