// The blocking pool: threads for work that blocks (database, files, vault,
// system calls), grown one at a time while every thread is busy, up to a
// limit, and let go after a while idle. Submitting and shutting down are safe
// from any thread; a job runs on exactly one pool thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

namespace orvane::ipc {

// One piece of blocking work. Exactly one of run and cancel is called, once:
// run on a pool thread, or cancel (on the thread that shuts the pool down or
// submits after that) when the pool will never run it.
class BlockingJob {
public:
    virtual ~BlockingJob() = default;
    virtual void run() noexcept = 0;
    virtual void cancel() noexcept = 0;
};

class BlockingPool {
public:
    struct Options {
        std::size_t max_threads = 64;
        std::chrono::milliseconds keep_alive{10'000};
    };

    explicit BlockingPool(Options options);
    // Shuts down.
    ~BlockingPool();
    BlockingPool(const BlockingPool&) = delete;
    BlockingPool& operator=(const BlockingPool&) = delete;

    void submit(std::unique_ptr<BlockingJob> job);

    // Cancels the jobs still queued and refuses later ones, then waits until
    // the running jobs have finished and every pool thread has ended. Must not
    // be called from a pool thread.
    void shutdown();

    // Threads alive now, busy or idle.
    std::size_t thread_count() const;

private:
    struct State;
    static void worker(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

}  // namespace orvane::ipc
