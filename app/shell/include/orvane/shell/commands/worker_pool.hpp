// Where command bodies run off the main loop: a fixed set of threads of
// its own, or the runtime's blocking pool. Post from any thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "orvane/ipc/blocking_pool.hpp"

namespace orvane::shell {

class Executor {
public:
    virtual ~Executor() = default;
    virtual void post(std::function<void()> job) = 0;
};

// A fixed set of threads; destruction finishes what was posted, then joins.
class WorkerPool final : public Executor {
public:
    explicit WorkerPool(unsigned threads);
    ~WorkerPool() override;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void post(std::function<void()> job) override;

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// Hands each job to the blocking pool that `pool` gives (which grows while
// every thread is busy, so one slow body never holds up another), or to
// `fallback` while there is none. A job the pool drops at its shutdown is
// not run.
class BlockingPoolExecutor final : public Executor {
public:
    BlockingPoolExecutor(std::function<ipc::BlockingPool*()> pool, Executor* fallback = nullptr)
        : pool_(std::move(pool)), fallback_(fallback) {}

    void post(std::function<void()> job) override;

private:
    std::function<ipc::BlockingPool*()> pool_;
    Executor* fallback_;
};

}  // namespace orvane::shell
