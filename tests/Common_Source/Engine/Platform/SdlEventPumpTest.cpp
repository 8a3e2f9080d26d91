/*
 * Feeds hand-built SDL events to the pump and checks the messages it appends to a vector, then
 * checks the message queue on its own. No window is opened, because Translate takes the event as
 * an argument and does not have to poll for it. The pump remembers whether leave tracking is
 * armed, so the order of calls on one pump matters. The queue test puts a lambda in place of the
 * real pump and counts how often taking a message runs it.
 */
#include "Engine/Platform/SdlEventPump.h"
#include "Engine/Platform/MessageQueue.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace
{
using Engine::Message;
namespace Msg = Engine::Msg;

// Zeroes the whole event first, so fields that a test does not set read as 0.
SDL_Event WindowEvent(uint8_t kind)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

TEST(SdlEventPump, PointerLeaveArrivesOnlyOncePerArming)
{
    Engine::SdlEventPump pump;
    std::vector<Message> out;
    // Before ArmLeaveTracking a leave event is dropped and the vector stays empty.
    pump.Translate(WindowEvent(SDL_WINDOWEVENT_LEAVE), out);
    EXPECT_TRUE(out.empty());
    pump.ArmLeaveTracking();
    pump.Translate(WindowEvent(SDL_WINDOWEVENT_LEAVE), out);
    // The first leave used up the arming, so this second one adds nothing.
    pump.Translate(WindowEvent(SDL_WINDOWEVENT_LEAVE), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].message, Msg::MouseLeave);
}

TEST(SdlEventPump, AChangeOfTheWindowsSizeBecomesASizeMessage)
{
    Engine::SdlEventPump pump;
    std::vector<Message> out;
    pump.Translate(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), out);
    // A move must add no message, so the size change stays alone in the vector.
    pump.Translate(WindowEvent(SDL_WINDOWEVENT_MOVED), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].message, Msg::Size);
}

TEST(SdlEventPump, ButtonsMovesAndWheelBecomeWindowMessages)
{
    Engine::SdlEventPump pump;
    std::vector<Message> out;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 12;
    e.button.y = 34;
    pump.Translate(e, out);
    e.type = SDL_MOUSEBUTTONUP;
    // The event is reused, so it still carries the left button and the position 12, 34.
    pump.Translate(e, out);
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    pump.Translate(e, out);
    e.type = SDL_MOUSEBUTTONUP; // right release means nothing to the game
    pump.Translate(e, out);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    pump.Translate(wheel, out);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump.Translate(quit, out);

    // Six events went in and five messages come out, since the right release is dropped.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].message, Msg::LeftButtonDown);
    EXPECT_EQ(Engine::LParamX(out[0].lParam), 12);
    EXPECT_EQ(Engine::LParamY(out[0].lParam), 34);
    EXPECT_EQ(out[1].message, Msg::LeftButtonUp);
    EXPECT_EQ(out[2].message, Msg::RightButtonDown);
    EXPECT_EQ(out[3].message, Msg::MouseWheel);
    // Each wheel step counts 120, so -2 steps give -240.
    EXPECT_EQ(Engine::WheelDelta(out[3].wParam), -240);
    EXPECT_EQ(out[4].message, Msg::Close);
}

TEST(SdlEventPump, KeysMapToVirtualKeyCodes)
{
    using Engine::SdlEventPump;
    EXPECT_EQ(SdlEventPump::VirtualKeyOf(SDLK_ESCAPE), 0x1Bu);
    EXPECT_EQ(SdlEventPump::VirtualKeyOf(SDLK_a), static_cast<uint32_t>('A'));
    EXPECT_EQ(SdlEventPump::VirtualKeyOf(SDLK_7), static_cast<uint32_t>('7'));
    EXPECT_EQ(SdlEventPump::VirtualKeyOf(SDLK_F5), 0x74u);
    EXPECT_EQ(SdlEventPump::VirtualKeyOf(SDLK_LEFT), 0x25u);
    // A key without a mapping gives 0.
    EXPECT_EQ(SdlEventPump::VirtualKeyOf(SDLK_CAPSLOCK), 0u);
}

TEST(MessageQueue, PumpsBeforeEachTakeAndHandsOutOneMessage)
{
    Engine::MessageQueue queue;
    int pumps = 0;
    queue.SetPump(
        [&](Engine::MessageQueue& q)
        {
            // Only the first pump posts, so later calls to Peek drain what is already queued.
            if (++pumps == 1)
            {
                q.Post({Msg::KeyDown, 'A', 0});
                q.Post({Msg::KeyDown, 'B', 0});
            }
        });
    Message m;
    ASSERT_TRUE(queue.Peek(m));
    EXPECT_EQ(m.wParam, static_cast<uintptr_t>('A'));
    ASSERT_TRUE(queue.Peek(m));
    EXPECT_EQ(m.wParam, static_cast<uintptr_t>('B'));
    EXPECT_FALSE(queue.Peek(m));
    queue.PostQuit(0);
    ASSERT_TRUE(queue.Peek(m));
    EXPECT_EQ(m.message, Msg::Quit);
    // Four calls to Peek ran the pump four times, even while 'B' was still waiting in the queue.
    EXPECT_EQ(pumps, 4);
}
} // namespace
