#include "Engine/Platform/MessageQueue.h"

namespace Engine
{
void MessageQueue::PostQuit(int exitCode)
{
    Post(Message{Msg::Quit, static_cast<uintptr_t>(exitCode), 0});
}

bool MessageQueue::Peek(Message& message)
{
    if (m_Pump)
    {
        m_Pump(*this);
    }
    if (m_Messages.empty())
    {
        return false;
    }
    message = m_Messages.front();
    m_Messages.pop_front();
    return true;
}

MessageQueue& TheMessageQueue()
{
    static MessageQueue queue;
    return queue;
}
} // namespace Engine
