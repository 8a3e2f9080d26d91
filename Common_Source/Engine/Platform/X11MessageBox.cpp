#include "Engine/Platform/X11MessageBox.h"

#include "Engine/Platform/Termination.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <poll.h>
#include <unistd.h>

namespace Engine::X11MessageBox
{
namespace
{
constexpr int kMargin = 16;
constexpr int kMaxTextWidth = 560;
constexpr int kButtonMinWidth = 88;
constexpr int kButtonPadding = 12;
// How long a wait for the display may last before the termination flag is looked at again; a
// signal cuts the wait short.
constexpr int kPollMs = 100;
constexpr unsigned long kBackground = 0xF0F0F0;
constexpr unsigned long kInk = 0x000000;
// The button's face: a colour of its own, so that a look at the screen finds it.
constexpr unsigned long kButtonFace = 0xD8D8D8;
constexpr unsigned long kButtonEdge = 0x707070;
constexpr std::u16string_view kButtonLabel = u"OK";

// Core fonts the X server may hold; the last is one every server has built in.
constexpr const char* kFontNames[] = {
    "-*-dejavu sans-medium-r-normal--14-*-*-*-p-*-iso10646-1",
    "-misc-fixed-medium-r-normal--13-*-*-*-*-*-iso10646-1",
    "fixed",
};

void AddLine(std::u16string_view rest, int maxWidth,
             const std::function<int(std::u16string_view)>& width,
             std::vector<std::u16string>& lines)
{
    while (true)
    {
        if (width(rest) <= maxWidth)
        {
            lines.emplace_back(rest);
            return;
        }
        size_t fits = 0;
        while (fits < rest.size() && width(rest.substr(0, fits + 1)) <= maxWidth)
        {
            ++fits;
        }
        // The space just after what fits may end the line too: it is not written.
        const size_t space = rest.substr(0, fits + 1).rfind(u' ');
        if (space != std::u16string_view::npos && space > 0)
        {
            lines.emplace_back(rest.substr(0, space));
            rest = rest.substr(space + 1);
        }
        else
        {
            fits = std::max<size_t>(fits, 1);
            lines.emplace_back(rest.substr(0, fits));
            rest = rest.substr(fits);
        }
        if (rest.empty())
        {
            return;
        }
    }
}

// A font of one byte per character shows only Latin-1; a character outside it is a "?".
std::vector<XChar2b> Glyphs(std::u16string_view text, const XFontStruct& font)
{
    const bool latin1 = font.max_byte1 == 0;
    std::vector<XChar2b> glyphs;
    glyphs.reserve(text.size());
    for (char16_t unit : text)
    {
        if (unit == u'\t' || unit == u'\r')
        {
            unit = u' ';
        }
        if (latin1 && unit > 0xFF)
        {
            unit = u'?';
        }
        glyphs.push_back(XChar2b{static_cast<unsigned char>(unit >> 8),
                                 static_cast<unsigned char>(unit & 0xFF)});
    }
    return glyphs;
}

int TextWidth(const XFontStruct& font, std::u16string_view text)
{
    std::vector<XChar2b> glyphs = Glyphs(text, font);
    return XTextWidth16(const_cast<XFontStruct*>(&font), glyphs.data(),
                        static_cast<int>(glyphs.size()));
}

XFontStruct* LoadFont(Display* display)
{
    for (const char* name : kFontNames)
    {
        if (XFontStruct* font = XLoadQueryFont(display, name))
        {
            return font;
        }
    }
    return nullptr;
}

// Where everything of the box lies, in its window's pixels.
struct Layout
{
    std::vector<std::u16string> lines;
    int lineHeight = 0;
    int ascent = 0;
    int width = 0;
    int height = 0;
    XRectangle button{};
};

Layout LayOut(const XFontStruct& font, const std::u16string& text)
{
    Layout layout;
    const auto measure = [&font](std::u16string_view piece) { return TextWidth(font, piece); };
    layout.lines = WrapLines(text, kMaxTextWidth, measure);
    layout.ascent = font.ascent;
    layout.lineHeight = font.ascent + font.descent + 2;
    int textWidth = 0;
    for (const std::u16string& line : layout.lines)
    {
        textWidth = std::max(textWidth, measure(line));
    }
    const int buttonWidth = std::max(kButtonMinWidth, measure(kButtonLabel) + 2 * kButtonPadding);
    const int buttonHeight = layout.lineHeight + kButtonPadding;
    layout.width = std::max(textWidth, buttonWidth) + 2 * kMargin;
    const int textHeight = static_cast<int>(layout.lines.size()) * layout.lineHeight;
    layout.height = kMargin + textHeight + kMargin + buttonHeight + kMargin;
    layout.button = XRectangle{static_cast<short>((layout.width - buttonWidth) / 2),
                               static_cast<short>(layout.height - kMargin - buttonHeight),
                               static_cast<unsigned short>(buttonWidth),
                               static_cast<unsigned short>(buttonHeight)};
    return layout;
}

void DrawText(Display* display, ::Window window, GC gc, const XFontStruct& font, int x, int y,
              std::u16string_view text)
{
    std::vector<XChar2b> glyphs = Glyphs(text, font);
    XDrawString16(display, window, gc, x, y, glyphs.data(), static_cast<int>(glyphs.size()));
}

void Draw(Display* display, ::Window window, GC gc, const XFontStruct& font, const Layout& layout)
{
    XSetForeground(display, gc, kBackground);
    XFillRectangle(display, window, gc, 0, 0, layout.width, layout.height);
    XSetForeground(display, gc, kInk);
    int baseline = kMargin + layout.ascent;
    for (const std::u16string& line : layout.lines)
    {
        DrawText(display, window, gc, font, kMargin, baseline, line);
        baseline += layout.lineHeight;
    }
    const XRectangle& button = layout.button;
    XSetForeground(display, gc, kButtonFace);
    XFillRectangle(display, window, gc, button.x, button.y, button.width, button.height);
    XSetForeground(display, gc, kButtonEdge);
    XDrawRectangle(display, window, gc, button.x, button.y, button.width - 1, button.height - 1);
    XSetForeground(display, gc, kInk);
    const int labelX = button.x + (button.width - TextWidth(font, kButtonLabel)) / 2;
    const int labelY = button.y + (button.height - layout.lineHeight) / 2 + layout.ascent + 1;
    DrawText(display, window, gc, font, labelX, labelY, kButtonLabel);
    XFlush(display);
}

void SetProperties(Display* display, ::Window window, const std::string& title, uint64_t owner,
                   const Layout& layout)
{
    std::string name = "quillstream-message";
    std::string windowClass = kWindowClass;
    XClassHint hint{name.data(), windowClass.data()};
    // A box of one size: the window manager may not stretch it.
    XSizeHints size{};
    size.flags = PPosition | PMinSize | PMaxSize;
    size.min_width = size.max_width = layout.width;
    size.min_height = size.max_height = layout.height;
    Xutf8SetWMProperties(display, window, title.c_str(), title.c_str(), nullptr, 0, &size, nullptr,
                         &hint);
    // The title as it is, whatever the locale made of WM_NAME.
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    const long pid = static_cast<long>(getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog), 1);
    if (owner != 0)
    {
        XSetTransientForHint(display, window, static_cast<::Window>(owner));
    }
}

// A refused focus or an owner window gone changes nothing of the box; Xlib's own handler would end
// the program.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

bool InButton(const Layout& layout, int x, int y)
{
    const XRectangle& b = layout.button;
    return x >= b.x && y >= b.y && x < b.x + b.width && y < b.y + b.height;
}

// True when the event answers the box.
bool Handle(Display* display, ::Window window, GC gc, const XFontStruct& font, const Layout& layout,
            Atom closeAtom, XEvent& event)
{
    switch (event.type)
    {
    case Expose:
        if (event.xexpose.count == 0)
        {
            Draw(display, window, gc, font, layout);
        }
        return false;
    case MapNotify:
        // The answer may come from the keyboard without a click on the box first.
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        return false;
    case ButtonRelease:
        return event.xbutton.button == Button1 &&
               InButton(layout, event.xbutton.x, event.xbutton.y);
    case KeyPress:
    {
        const KeySym key = XLookupKeysym(&event.xkey, 0);
        return key == XK_Return || key == XK_KP_Enter || key == XK_Escape || key == XK_space;
    }
    case ClientMessage:
        return static_cast<Atom>(event.xclient.data.l[0]) == closeAtom;
    case DestroyNotify:
        return event.xdestroywindow.window == window;
    default:
        return false;
    }
}

// Until the box is answered or a termination is asked for.
void Wait(Display* display, ::Window window, GC gc, const XFontStruct& font, const Layout& layout,
          Atom closeAtom)
{
    while (!Termination::Requested())
    {
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            if (Handle(display, window, gc, font, layout, closeAtom, event))
            {
                return;
            }
        }
        pollfd wait{ConnectionNumber(display), POLLIN, 0};
        poll(&wait, 1, kPollMs);
    }
}
} // namespace

std::vector<std::u16string> WrapLines(const std::u16string& text, int maxWidth,
                                      const std::function<int(std::u16string_view)>& width)
{
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (true)
    {
        const size_t end = text.find(u'\n', start);
        const size_t stop = end == std::u16string::npos ? text.size() : end;
        AddLine(std::u16string_view(text).substr(start, stop - start), maxWidth, width, lines);
        if (end == std::u16string::npos)
        {
            return lines;
        }
        start = end + 1;
    }
}

bool Show(const std::string& title, const std::u16string& text, uint64_t owner)
{
    if (Termination::Requested())
    {
        return true;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        return false;
    }
    const XErrorHandler previousHandler = XSetErrorHandler(IgnoreError);
    XFontStruct* font = LoadFont(display);
    if (font == nullptr)
    {
        XCloseDisplay(display);
        XSetErrorHandler(previousHandler);
        return false;
    }
    const Layout layout = LayOut(*font, text);
    const int screen = DefaultScreen(display);
    const int x = std::max(0, (DisplayWidth(display, screen) - layout.width) / 2);
    const int y = std::max(0, (DisplayHeight(display, screen) - layout.height) / 2);
    const ::Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), x, y, layout.width, layout.height,
                            1, kButtonEdge, kBackground);
    SetProperties(display, window, title, owner, layout);
    Atom closeAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &closeAtom, 1);
    XSelectInput(display, window,
                 ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                     StructureNotifyMask);
    GC gc = XCreateGC(display, window, 0, nullptr);
    XSetFont(display, gc, font->fid);
    XMapRaised(display, window);
    XFlush(display);

    Wait(display, window, gc, *font, layout, closeAtom);

    XFreeGC(display, gc);
    XFreeFont(display, font);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    XSetErrorHandler(previousHandler);
    return true;
}
} // namespace Engine::X11MessageBox
