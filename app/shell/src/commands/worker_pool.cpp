/*
 * Runs posted jobs on a fixed number of threads, taking them in the order they were queued. A
 * second executor offers the same post call on top of the runtime's blocking pool.
 */
#include "orvane/shell/commands/worker_pool.hpp"

#include "orvane/base/threads.hpp"

namespace orvane::shell {

WorkerPool::WorkerPool(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a worker about to wait cannot miss the change.
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::run() {
    base::name_this_thread("orvane-commands");
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            // An empty queue after waking means the pool is stopping. Jobs still queued at that
            // point are run first, so the destructor waits for them.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The mutex is released by now, so other workers can take jobs and this one may post more.
        job();
    }
}

void BlockingPoolExecutor::post(std::function<void()> job) {
    // The pool is looked up for each job. Without one, the job goes to the fallback or, failing
    // that, runs on the calling thread before post returns.
    ipc::BlockingPool* pool = pool_ ? pool_() : nullptr;
    if (!pool) {
        if (fallback_) fallback_->post(std::move(job));
        else job();
        return;
    }
    struct Job final : ipc::BlockingJob {
        std::function<void()> fn;
        void run() noexcept override { fn(); }
        void cancel() noexcept override {}
    };
    auto j = std::make_unique<Job>();
    j->fn = std::move(job);
    pool->submit(std::move(j));
}

}  // namespace orvane::shell
