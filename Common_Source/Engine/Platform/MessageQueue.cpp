/*
 * Peek runs the pump before it tests for emptiness, so a message the pump posts can be returned by
 * that same call.
 */
#include "Engine/Platform/MessageQueue.h"

namespace Engine
{
void MessageQueue::PostQuit(int exitCode)
{
    Post(Message{Msg::Quit, static_cast<uintptr_t>(exitCode), 0});
}

bool MessageQueue::Peek(Message& message)
{
    if (pump_)
    {
        pump_(*this);
    }
    if (messages_.empty())
    {
        return false;
    }
    message = messages_.front();
    messages_.pop_front();
    return true;
}

MessageQueue& TheMessageQueue()
{
    static MessageQueue queue;
    return queue;
}
} // namespace Engine
