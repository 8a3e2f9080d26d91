/*
 * Checks the order in which a queue of call pairs runs and deletes its entries, and how it behaves
 * when drained from inside a call or from another thread. Each call writes to a shared log when it
 * runs and when it is destroyed, so one comparison covers both order and lifetime.
 */
#include "Engine/Services/CallQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{

class LoggedCall : public Engine::QueuedCall
{
public:
    LoggedCall(std::vector<std::string>& log, std::string tag, std::function<void()> work = {})
        : log_(log), tag_(std::move(tag)), work_(std::move(work))
    {
    }
    ~LoggedCall() override { log_.push_back("delete " + tag_); }
    void Run() override
    {
        log_.push_back("run " + tag_);
        if (work_)
        {
            work_();
        }
    }

private:
    std::vector<std::string>& log_;
    std::string tag_;
    std::function<void()> work_;
};

// Both calls of a pair run before either is deleted, so the second may still use what the first
// owns.
TEST(CallQueueTest, RunsOnePairPerDrainThenDeletesBoth)
{
    std::vector<std::string> log;
    Engine::CallQueue queue;
    queue.RunNext(); // empty: nothing to run
    queue.Add(std::make_unique<LoggedCall>(log, "a1"), std::make_unique<LoggedCall>(log, "a2"));
    queue.Add(std::make_unique<LoggedCall>(log, "b1"), std::make_unique<LoggedCall>(log, "b2"));
    EXPECT_EQ(queue.Count(), 2u);

    queue.RunNext();
    EXPECT_EQ(log, (std::vector<std::string>{"run a1", "run a2", "delete a1", "delete a2"}));
    EXPECT_EQ(queue.Count(), 1u);
    EXPECT_FALSE(queue.Busy());

    log.clear();
    queue.RunNext();
    queue.RunNext();
    EXPECT_EQ(log, (std::vector<std::string>{"run b1", "run b2", "delete b1", "delete b2"}));
    EXPECT_EQ(queue.Count(), 0u);
}

TEST(CallQueueTest, DrainOnAnotherThreadNeverWaitsForTheLock)
{
    // Declared before the queue because "b" is still queued at the end, and its destructor writes
    // here when the queue goes.
    std::vector<std::string> log;
    Engine::CallQueue queue;
    // While the first pair runs, this thread holds the lock: a drain elsewhere returns at once.
    const auto drainElsewhere = [&queue, &log]
    {
        EXPECT_TRUE(queue.Busy());
        std::thread other([&queue] { queue.RunNext(); });
        // Joining inside the running call would hang if the other drain waited for the lock, since
        // this thread holds it until the call returns.
        other.join();
        log.push_back("other drain returned");
    };
    queue.Add(std::make_unique<LoggedCall>(log, "a", drainElsewhere), nullptr);
    queue.Add(std::make_unique<LoggedCall>(log, "b"), nullptr);
    queue.RunNext();
    EXPECT_EQ(log, (std::vector<std::string>{"run a", "other drain returned", "delete a"}));
    EXPECT_EQ(queue.Count(), 1u);
}

TEST(CallQueueTest, ACallThatDrainsAgainDoesNotRunItselfTwice)
{
    std::vector<std::string> log;
    Engine::CallQueue queue;
    // The pair must leave the queue before it runs, or the inner RunNext would find "a" again. The
    // same thread may enter while it holds the lock, so "b" runs and is deleted inside "a".
    queue.Add(std::make_unique<LoggedCall>(log, "a", [&queue] { queue.RunNext(); }), nullptr);
    queue.Add(std::make_unique<LoggedCall>(log, "b"), nullptr);
    queue.RunNext();
    EXPECT_EQ(log, (std::vector<std::string>{"run a", "run b", "delete b", "delete a"}));
    EXPECT_EQ(queue.Count(), 0u);
    Engine::CallQueue::Drain(); // the program's queue is empty
}

} // namespace
