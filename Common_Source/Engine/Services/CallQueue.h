#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <utility>

namespace Engine
{

// One half of a deferred call: run on the frame, then deleted.
class QueuedCall
{
public:
    virtual ~QueuedCall() = default;
    virtual void Run() = 0;
};

// Deferred calls, queued in pairs, possibly from another thread; the frame runs at most one pair.
// Nothing in this system queues a pair yet; the queue is drained anyway.
class CallQueue
{
public:
    void Add(std::unique_ptr<QueuedCall> first, std::unique_ptr<QueuedCall> second);
    // Runs the first pair, both halves, then deletes both. Returns at once, running nothing,
    // when another thread holds the lock.
    void RunNext();
    size_t Count() const { return count_; }
    bool Busy() const { return busy_; }

    // The program's queue, once per frame from the main loop.
    static void Drain();

private:
    using Pair = std::pair<std::unique_ptr<QueuedCall>, std::unique_ptr<QueuedCall>>;

    std::list<Pair> pairs_;
    size_t count_ = 0;
    // Recursive, so that a call may queue another one on its own thread.
    std::recursive_mutex lock_;
    bool busy_ = false;
};

} // namespace Engine
