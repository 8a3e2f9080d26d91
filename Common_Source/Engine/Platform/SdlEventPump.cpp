/*
 * Gathers caught signals, a lost window and SDL's waiting events as window messages, then posts
 * them to the queue. Pump collects them in that order, so a close from a signal or a lost window
 * stands ahead of the input of the same pass. Translate maps one event, using VirtualKeyOf for
 * keys, and the only state kept between calls is the leave flag, which is armed from outside and
 * cleared by the leave it reports.
 */
#include "Engine/Platform/SdlEventPump.h"

#include "Engine/Platform/MessageQueue.h"
#include "Engine/Platform/Termination.h"
#include "Engine/Platform/X11WindowWatch.h"

#include <SDL.h>

namespace Engine
{
void SdlEventPump::InstallSignalHandlers()
{
    // SDL looks at this hint when its event handling starts, so this must run before SDL is
    // initialised; otherwise SDL could install its own SIGINT and SIGTERM handlers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Termination::InstallHandlers();
}

void SdlEventPump::Pump(MessageQueue& queue)
{
    std::vector<Message> messages;
    if (Termination::TakeNew())
    {
        messages.push_back(Message{Msg::Close, 0, 0});
    }
    // A window destroyed by another client ends the game as a close does.
    if (X11WindowWatch::TakeWindowLost())
    {
        messages.push_back(Message{Msg::Close, 0, 0});
    }
    // Signals and a lost window are still reported while SDL's video is not up; only the polling
    // needs it.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
    {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0)
        {
            Translate(event, messages);
        }
    }
    for (const Message& message : messages)
    {
        queue.Post(message);
    }
}

void SdlEventPump::Translate(const SDL_Event& event, std::vector<Message>& out)
{
    switch (event.type)
    {
    case SDL_QUIT:
        out.push_back(Message{Msg::Close, 0, 0});
        break;
    case SDL_KEYDOWN:
        // A key that maps to 0 gives no message. Repeats are not told apart from first presses, so
        // a held key can send more.
        if (uint32_t key = VirtualKeyOf(event.key.keysym.sym); key != 0)
        {
            out.push_back(Message{Msg::KeyDown, key, 0});
        }
        break;
    case SDL_MOUSEMOTION:
        out.push_back(Message{Msg::MouseMove, 0, MakePointLParam(event.motion.x, event.motion.y)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        intptr_t point = MakePointLParam(event.button.x, event.button.y);
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (event.button.button == SDL_BUTTON_LEFT)
        {
            out.push_back(Message{down ? Msg::LeftButtonDown : Msg::LeftButtonUp, 0, point});
        }
        else if (event.button.button == SDL_BUTTON_RIGHT && down)
        {
            // Only the press of the right button is reported; its release gives nothing.
            out.push_back(Message{Msg::RightButtonDown, 0, point});
        }
        break;
    }
    case SDL_MOUSEWHEEL:
    {
        // A flipped wheel reports its sign reversed, so it is turned back: y = -2 when flipped
        // gives 2 notches and a delta of 240. A purely horizontal scroll has y = 0 and is dropped.
        int notches =
            event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (notches != 0)
        {
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            out.push_back(
                Message{Msg::MouseWheel, MakeWheelWParam(notches * 120), MakePointLParam(x, y)});
        }
        break;
    }
    case SDL_WINDOWEVENT:
        // One arming gives one leave message; the flag must be armed again before the next is
        // reported.
        if (event.window.event == SDL_WINDOWEVENT_LEAVE && leaveArmed_)
        {
            leaveArmed_ = false;
            out.push_back(Message{Msg::MouseLeave, 0, 0});
        }
        else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        {
            // Carries no dimensions, so the receiver has to get the new size elsewhere.
            out.push_back(Message{Msg::Size, 0, 0});
        }
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                 event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        {
            out.push_back(Message{Msg::Activate,
                                  event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? 1u : 0u, 0});
        }
        break;
    default:
        break;
    }
}

uint32_t SdlEventPump::VirtualKeyOf(int32_t key)
{
    // SDL's letter codes are lower-case ASCII, so SDLK_c becomes 'A' + 2, which is 'C'.
    if (key >= SDLK_a && key <= SDLK_z)
    {
        return static_cast<uint32_t>('A' + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9)
    {
        return static_cast<uint32_t>(key);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12)
    {
        return VKey::F1 + static_cast<uint32_t>(key - SDLK_F1);
    }
    // SDL numbers keypad 0 after keypad 9, so 0 is handled in the switch below. Keypad 5 gives
    // 0x60 + 1 + 4 = 0x65.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
    {
        return VKey::Numpad0 + 1 + static_cast<uint32_t>(key - SDLK_KP_1);
    }
    switch (key)
    {
    case SDLK_ESCAPE:
        return VKey::Escape;
    case SDLK_BACKSPACE:
        return VKey::Back;
    case SDLK_TAB:
        return VKey::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VKey::Return;
    case SDLK_SPACE:
        return VKey::Space;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VKey::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VKey::Control;
    case SDLK_LALT:
    case SDLK_RALT:
        return VKey::Menu;
    case SDLK_PAUSE:
        return VKey::Pause;
    case SDLK_PAGEUP:
        return VKey::Prior;
    case SDLK_PAGEDOWN:
        return VKey::Next;
    case SDLK_END:
        return VKey::End;
    case SDLK_HOME:
        return VKey::Home;
    case SDLK_LEFT:
        return VKey::Left;
    case SDLK_UP:
        return VKey::Up;
    case SDLK_RIGHT:
        return VKey::Right;
    case SDLK_DOWN:
        return VKey::Down;
    case SDLK_INSERT:
        return VKey::Insert;
    case SDLK_DELETE:
        return VKey::Delete;
    case SDLK_KP_0:
        return VKey::Numpad0;
    case SDLK_PLUS:
    case SDLK_EQUALS:
        return VKey::OemPlus;
    case SDLK_COMMA:
        return VKey::OemComma;
    case SDLK_MINUS:
        return VKey::OemMinus;
    case SDLK_PERIOD:
        return VKey::OemPeriod;
    default:
        return 0;
    }
}

SdlEventPump& TheSdlEventPump()
{
    static SdlEventPump pump;
    return pump;
}
} // namespace Engine
