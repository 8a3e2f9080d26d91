#pragma once

#include "Engine/Platform/Messages.h"

#include <cstdint>
#include <vector>

union SDL_Event;

namespace Engine
{
class MessageQueue;

// Turns SDL's events into the window messages of the game's window procedure.
class SdlEventPump
{
public:
    // Installs the SIGTERM and SIGINT handlers, which arrive as a close message.
    static void InstallSignalHandlers();

    // Moves every waiting SDL event (and a caught signal) into the queue.
    void Pump(MessageQueue& queue);

    // Asks for one pointer-leave message, as the desktop's leave tracking does.
    void ArmLeaveTracking() { leaveArmed_ = true; }

    // One SDL event to zero or more messages.
    void Translate(const SDL_Event& event, std::vector<Message>& out);

    // Windows virtual-key code of an SDL key code, 0 for keys the game never sees.
    static uint32_t VirtualKeyOf(int32_t key);

private:
    bool leaveArmed_ = false;
};

SdlEventPump& TheSdlEventPump();
} // namespace Engine
