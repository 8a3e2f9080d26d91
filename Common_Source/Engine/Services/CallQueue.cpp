/*
 * Keeps pairs of calls in arrival order and runs the oldest under a recursive lock, so a running
 * call may add to the queue or run it again from its own thread.
 */
#include "Engine/Services/CallQueue.h"

#include "Engine/Services/PlatformHosts.h"

namespace Engine
{

void CallQueue::Add(std::unique_ptr<QueuedCall> first, std::unique_ptr<QueuedCall> second)
{
    std::lock_guard guard(lock_);
    pairs_.emplace_back(std::move(first), std::move(second));
    ++count_;
}

void CallQueue::RunNext()
{
    // Trying instead of waiting keeps the frame from stalling; the pair stays queued for a later
    // run.
    std::unique_lock guard(lock_, std::try_to_lock);
    if (!guard.owns_lock())
    {
        return;
    }
    // Restored at the end rather than cleared, since a nested run must leave the flag true for the
    // outer one.
    const bool outerBusy = busy_;
    busy_ = true;
    if (!pairs_.empty())
    {
        // Unlinked before it runs, so that a call draining again cannot run it twice.
        Pair pair = std::move(pairs_.front());
        pairs_.pop_front();
        --count_;
        if (pair.first)
        {
            pair.first->Run();
        }
        if (pair.second)
        {
            pair.second->Run();
        }
        pair.first.reset();
        pair.second.reset();
    }
    busy_ = outerBusy;
}

void CallQueue::Drain()
{
    ThePlatformHosts().Calls.RunNext();
}

} // namespace Engine
