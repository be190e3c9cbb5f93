// The blocking pool: threads for work that blocks (database, files, vault,
// system calls), grown one at a time while every thread is busy, up to a
// limit, and let go after a while idle. Submitting and shutting down are safe
// from any thread; a job runs on exactly one pool thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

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
    // The same, waiting at most `bound`: what the jobs still running were
    // doing when it ran out (their work labels), none when all ended. Those
    // jobs' threads are left running.
    std::vector<std::string> shutdown_within(std::chrono::milliseconds bound);

    // What the calling pool thread's job is doing, for shutdown_within's
    // answer, until it goes; outside a pool thread it does nothing.
    class WorkLabel {
    public:
        explicit WorkLabel(std::string what);
        ~WorkLabel();
        WorkLabel(const WorkLabel&) = delete;
        WorkLabel& operator=(const WorkLabel&) = delete;

    private:
        std::string before_;
    };

private:
    friend struct BlockingPoolProbe;
    struct State;
    // The pool whose thread this is; none outside the pool.
    static thread_local State* current_;
    static void worker(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

}  // namespace orvane::ipc
