/*
 * Shows a modal message box with one button straight through Xlib, on a display connection of its
 * own. Show loads a font, has the text laid out, creates the window and hands over to Wait, which
 * feeds events to Handle until one answers the box or a termination is requested. Layout and
 * drawing turn text into glyphs by the same function, so measured widths match what appears. Show
 * returns false only when no display or font could be had.
 */
#include "Engine/Platform/X11MessageBox.h"

#include "Engine/Platform/MessageBoxLayout.h"
#include "Engine/Platform/Termination.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <optional>
#include <poll.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace Engine::X11MessageBox
{
namespace
{
// How long a wait for the display may last before the termination flag is looked at again; a
// signal cuts the wait short.
constexpr int kPollMs = 100;
constexpr unsigned long kBackground = 0xF0F0F0;
constexpr unsigned long kInk = 0x000000;
// The button's face: a colour of its own, so that a look at the screen finds it.
constexpr unsigned long kButtonFace = 0xD8D8D8;
constexpr unsigned long kButtonEdge = 0x707070;

// Core fonts the X server may hold; the last is one every server has built in.
constexpr const char* kFontNames[] = {
    "-*-dejavu sans-medium-r-normal--14-*-*-*-p-*-iso10646-1",
    "-misc-fixed-medium-r-normal--13-*-*-*-*-*-iso10646-1",
    "fixed",
};

// A font of one byte per character shows only Latin-1; a character outside it is a "?".
XChar2b Glyph(char16_t unit, const XFontStruct& font)
{
    // Tabs and carriage returns take the width and look of a space.
    if (unit == u'\t' || unit == u'\r')
    {
        unit = u' ';
    }
    if (font.max_byte1 == 0 && unit > 0xFF)
    {
        unit = u'?';
    }
    // The high byte comes first: U+0416 becomes {0x04, 0x16} in a two-byte font, while a one-byte
    // font has already turned it into "?".
    return XChar2b{static_cast<unsigned char>(unit >> 8), static_cast<unsigned char>(unit & 0xFF)};
}

std::vector<XChar2b> Glyphs(std::u16string_view text, const XFontStruct& font)
{
    std::vector<XChar2b> glyphs;
    glyphs.reserve(text.size());
    for (char16_t unit : text)
    {
        glyphs.push_back(Glyph(unit, font));
    }
    return glyphs;
}

int TextWidth(const XFontStruct& font, std::u16string_view text)
{
    std::vector<XChar2b> glyphs = Glyphs(text, font);
    // Xlib's signature lacks const, though measuring only reads the font.
    return XTextWidth16(const_cast<XFontStruct*>(&font), glyphs.data(),
                        static_cast<int>(glyphs.size()));
}

XFontStruct* LoadFont(Display* display)
{
    // Tried in order, and the first font the server has wins. The caller frees it.
    for (const char* name : kFontNames)
    {
        if (XFontStruct* font = XLoadQueryFont(display, name))
        {
            return font;
        }
    }
    return nullptr;
}

// The box for the text on the default screen; nothing when a termination was asked for meanwhile.
std::optional<MessageBoxLayout::Layout> LayOut(Display* display, const XFontStruct& font,
                                               const std::u16string& text)
{
    MessageBoxLayout::Font metrics;
    // The callback refers to the font instead of copying it, so the font must stay loaded while
    // metrics is in use.
    metrics.advance = [&font](char16_t unit)
    {
        XChar2b glyph = Glyph(unit, font);
        return XTextWidth16(const_cast<XFontStruct*>(&font), &glyph, 1);
    };
    metrics.ascent = font.ascent;
    metrics.descent = font.descent;
    const int screen = DefaultScreen(display);
    return MessageBoxLayout::LayOut(text, metrics, DisplayWidth(display, screen),
                                    DisplayHeight(display, screen),
                                    [] { return Termination::Requested(); });
}

void DrawText(Display* display, ::Window window, GC gc, const XFontStruct& font, int x, int y,
              std::u16string_view text)
{
    std::vector<XChar2b> glyphs = Glyphs(text, font);
    XDrawString16(display, window, gc, x, y, glyphs.data(), static_cast<int>(glyphs.size()));
}

void Draw(Display* display, ::Window window, GC gc, const XFontStruct& font,
          const MessageBoxLayout::Layout& layout)
{
    // Every call repaints the whole box, background first, so nothing needs to be remembered
    // between exposures.
    XSetForeground(display, gc, kBackground);
    XFillRectangle(display, window, gc, 0, 0, layout.box.width, layout.box.height);
    XSetForeground(display, gc, kInk);
    // XDrawString16 places text by its baseline, so the ascent is added to the top of the text
    // area.
    int baseline = layout.text.y + layout.ascent;
    for (const std::u16string& line : layout.lines)
    {
        DrawText(display, window, gc, font, layout.text.x, baseline, line);
        baseline += layout.lineHeight;
    }
    const MessageBoxLayout::Rect& button = layout.button;
    XSetForeground(display, gc, kButtonFace);
    XFillRectangle(display, window, gc, button.x, button.y, button.width, button.height);
    XSetForeground(display, gc, kButtonEdge);
    // X outlines reach one pixel past the given width and height. Taking 1 off keeps the edge on
    // the face: for x 10 and width 80, both cover 10 to 89.
    XDrawRectangle(display, window, gc, button.x, button.y, button.width - 1, button.height - 1);
    XSetForeground(display, gc, kInk);
    const std::u16string_view label = MessageBoxLayout::kButtonLabel;
    // Half the spare width goes on each side: a label of 20 in a button of 80 starts 30 in.
    const int labelX = button.x + (button.width - TextWidth(font, label)) / 2;
    const int labelY = button.y + (button.height - layout.lineHeight) / 2 + layout.ascent + 1;
    DrawText(display, window, gc, font, labelX, labelY, label);
    XFlush(display);
}

void SetProperties(Display* display, ::Window window, const std::string& title, uint64_t owner,
                   const MessageBoxLayout::Layout& layout)
{
    // XClassHint wants writable strings, so local copies are made; they must live until
    // Xutf8SetWMProperties has read them.
    std::string name = "quillstream-message";
    std::string windowClass = kWindowClass;
    XClassHint hint{name.data(), windowClass.data()};
    // A box of one size: the window manager may not stretch it.
    XSizeHints size{};
    size.flags = PPosition | PMinSize | PMaxSize;
    // Equal minimum and maximum sizes are what tell the window manager that the size is fixed.
    size.min_width = size.max_width = layout.box.width;
    size.min_height = size.max_height = layout.box.height;
    Xutf8SetWMProperties(display, window, title.c_str(), title.c_str(), nullptr, 0, &size, nullptr,
                         &hint);
    // The title as it is, whatever the locale made of WM_NAME.
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    // Xlib reads format 32 data as an array of long, even where long has 64 bits, so an int would
    // not do here.
    const long pid = static_cast<long>(getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog), 1);
    // An owner of 0 means none; otherwise the window manager can keep the box with its owner.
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

bool InButton(const MessageBoxLayout::Layout& layout, int x, int y)
{
    const MessageBoxLayout::Rect& b = layout.button;
    // Left and top edges count, right and bottom do not: for x 10 and width 80, 89 hits and 90
    // misses. This matches the filled face.
    return x >= b.x && y >= b.y && x < b.x + b.width && y < b.y + b.height;
}

// True when the event answers the box.
bool Handle(Display* display, ::Window window, GC gc, const XFontStruct& font,
            const MessageBoxLayout::Layout& layout, Atom closeAtom, XEvent& event)
{
    switch (event.type)
    {
    case Expose:
        // The count tells how many exposures are still to follow, so the box is drawn once, at the
        // last of a series.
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
        // Index 0 gives the key without modifiers, so Shift or Caps Lock makes no difference.
        const KeySym key = XLookupKeysym(&event.xkey, 0);
        return key == XK_Return || key == XK_KP_Enter || key == XK_Escape || key == XK_space;
    }
    case ClientMessage:
        // The window manager's close request carries the WM_DELETE_WINDOW atom in its first data
        // item.
        return static_cast<Atom>(event.xclient.data.l[0]) == closeAtom;
    // The window was destroyed from outside, so no answer can come any more.
    case DestroyNotify:
        return event.xdestroywindow.window == window;
    default:
        return false;
    }
}

// Until the box is answered or a termination is asked for.
void Wait(Display* display, ::Window window, GC gc, const XFontStruct& font,
          const MessageBoxLayout::Layout& layout, Atom closeAtom)
{
    while (!Termination::Requested())
    {
        // Events already read into Xlib's queue no longer make the socket readable, so the queue
        // must be emptied before poll. XPending also flushes pending output.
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
        // The result does not matter: data, a timeout and an interrupting signal all lead back to
        // the termination check.
        poll(&wait, 1, kPollMs);
    }
}
} // namespace

bool Show(const std::string& title, const std::u16string& text, uint64_t owner)
{
    // Counts as handled, so the caller does not take it for a box that could not be shown.
    if (Termination::Requested())
    {
        return true;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        return false;
    }
    // The handler is global to the process, so each way out below puts the previous one back. That
    // happens after XCloseDisplay, which can still deliver late errors.
    const XErrorHandler previousHandler = XSetErrorHandler(IgnoreError);
    XFontStruct* font = LoadFont(display);
    if (font == nullptr)
    {
        XCloseDisplay(display);
        XSetErrorHandler(previousHandler);
        return false;
    }
    const std::optional<MessageBoxLayout::Layout> laidOut = LayOut(display, *font, text);
    // A termination came during layout; like an answered box, this returns true.
    if (!laidOut)
    {
        XFreeFont(display, font);
        XCloseDisplay(display);
        XSetErrorHandler(previousHandler);
        return true;
    }
    const MessageBoxLayout::Layout& layout = *laidOut;
    const ::Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), layout.box.x, layout.box.y,
                            layout.box.width, layout.box.height, 1, kButtonEdge, kBackground);
    SetProperties(display, window, title, owner, layout);
    Atom closeAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);
    // With this protocol registered, closing the box arrives as a ClientMessage instead of the
    // connection being cut.
    XSetWMProtocols(display, window, &closeAtom, 1);
    // Selected before mapping, or the first Expose and the MapNotify that sets the focus could be
    // missed. StructureNotifyMask also brings DestroyNotify.
    XSelectInput(display, window,
                 ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                     StructureNotifyMask);
    GC gc = XCreateGC(display, window, 0, nullptr);
    // The drawing calls name no font of their own, so the context must hold the one used for
    // measuring.
    XSetFont(display, gc, font->fid);
    XMapRaised(display, window);
    XFlush(display);

    Wait(display, window, gc, *font, layout, closeAtom);

    XFreeGC(display, gc);
    XFreeFont(display, font);
    // If the window is already gone, the resulting X error goes to IgnoreError, which is still
    // installed here.
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    XSetErrorHandler(previousHandler);
    return true;
}
} // namespace Engine::X11MessageBox
