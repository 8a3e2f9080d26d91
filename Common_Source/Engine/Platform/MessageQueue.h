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

    void SetPump(Pump pump) { pump_ = std::move(pump); }
    void Post(const Message& message) { messages_.push_back(message); }
    void PostQuit(int exitCode);
    bool Peek(Message& message) override;
    bool Empty() const { return messages_.empty(); }

private:
    Pump pump_;
    std::deque<Message> messages_;
};

MessageQueue& TheMessageQueue();
} // namespace Engine
