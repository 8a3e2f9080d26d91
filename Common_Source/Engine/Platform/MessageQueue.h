#pragma once

#include "Engine/Platform/Messages.h"

#include <deque>
#include <functional>

namespace Engine
{
// Where the message loop takes its messages from: one message per call, removed.
class MessageSource
{
public:
    virtual ~MessageSource() = default;
    virtual bool Peek(Message& message) = 0;
};

// The window's message queue. Platform events are pumped in before each take, so one pass of
// the loop takes at most one message, as the game's loop expects.
class MessageQueue : public MessageSource
{
public:
    using Pump = std::function<void(MessageQueue& queue)>;

    void SetPump(Pump pump) { m_Pump = std::move(pump); }
    void Post(const Message& message) { m_Messages.push_back(message); }
    void PostQuit(int exitCode);
    bool Peek(Message& message) override;
    bool Empty() const { return m_Messages.empty(); }

private:
    Pump m_Pump;
    std::deque<Message> m_Messages;
};

MessageQueue& TheMessageQueue();
} // namespace Engine
