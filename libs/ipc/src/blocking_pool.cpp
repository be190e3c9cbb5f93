#include "orvane/ipc/blocking_pool.hpp"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace orvane::ipc {

struct BlockingPool::State {
    explicit State(Options o) : options(o) {}

    Options options;
    mutable std::mutex mutex;
    std::condition_variable work;      // a job was queued, or shutdown began
    std::condition_variable finished;  // a thread ended
    std::deque<std::unique_ptr<BlockingJob>> queue;
    std::size_t threads = 0;
    std::size_t idle = 0;
    bool stopping = false;
    // Handles of threads still in their loop, and of threads whose loop has
    // ended: those are joined, since a thread's own clean-up (its
    // thread-local state, such as a crypto library's random generators) runs
    // after its loop and must be over before shutdown answers.
    std::map<std::thread::id, std::thread> running;
    std::vector<std::thread> ended;
};

namespace {

void join_all(std::vector<std::thread>& threads) {
    for (auto& t : threads)
        if (t.joinable()) t.join();
    threads.clear();
}

}  // namespace

// Each thread holds the state, so a thread still unwinding after the pool
// object is gone touches only memory it co-owns.
void BlockingPool::worker(std::shared_ptr<State> state) {
    std::unique_lock lock(state->mutex);
    for (;;) {
        if (state->queue.empty() && !state->stopping) {
            ++state->idle;
            bool woke = state->work.wait_for(lock, state->options.keep_alive,
                                             [&] { return !state->queue.empty() || state->stopping; });
            --state->idle;
            if (!woke) break;
        }
        if (state->queue.empty()) break;  // stopping
        auto job = std::move(state->queue.front());
        state->queue.pop_front();
        lock.unlock();
        job->run();
        job.reset();
        lock.lock();
    }
    --state->threads;
    if (auto self = state->running.find(std::this_thread::get_id()); self != state->running.end()) {
        state->ended.push_back(std::move(self->second));
        state->running.erase(self);
    }
    state->finished.notify_all();
}

BlockingPool::BlockingPool() : BlockingPool(Options{}) {}

BlockingPool::BlockingPool(Options options) : state_(std::make_shared<State>(options)) {
    if (state_->options.max_threads == 0) state_->options.max_threads = 1;
}

BlockingPool::~BlockingPool() { shutdown(); }

void BlockingPool::submit(std::unique_ptr<BlockingJob> job) {
    std::unique_lock lock(state_->mutex);
    if (state_->stopping) {
        lock.unlock();
        job->cancel();
        return;
    }
    state_->queue.push_back(std::move(job));
    // A new thread only when no idle one is left to take this job.
    if (state_->idle < state_->queue.size() && state_->threads < state_->options.max_threads) {
        ++state_->threads;
        // The thread waits for the lock held here, so its handle is filed first.
        std::thread t(worker, state_);
        const auto id = t.get_id();
        state_->running.emplace(id, std::move(t));
    } else {
        state_->work.notify_one();
    }
    // Threads let go while idle are joined on the way.
    std::vector<std::thread> ended;
    ended.swap(state_->ended);
    lock.unlock();
    join_all(ended);
}

void BlockingPool::shutdown() {
    std::deque<std::unique_ptr<BlockingJob>> dropped;
    std::unique_lock lock(state_->mutex);
    state_->stopping = true;
    dropped.swap(state_->queue);
    state_->work.notify_all();
    lock.unlock();
    for (auto& job : dropped) job->cancel();
    dropped.clear();
    lock.lock();
    state_->finished.wait(lock, [&] { return state_->threads == 0; });
    std::vector<std::thread> ended;
    ended.swap(state_->ended);
    lock.unlock();
    join_all(ended);
}

std::size_t BlockingPool::thread_count() const {
    std::lock_guard lock(state_->mutex);
    return state_->threads;
}

}  // namespace orvane::ipc
