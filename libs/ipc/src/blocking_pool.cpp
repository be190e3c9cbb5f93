#include "orvane/ipc/blocking_pool.hpp"

#include "blocking_pool_state.hpp"

#include "orvane/base/threads.hpp"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace orvane::ipc {

thread_local BlockingPool::State* BlockingPool::current_ = nullptr;

namespace {

constexpr const char* kUnlabelled = "a blocking job";

void join_all(std::vector<std::thread>& threads) {
    for (auto& t : threads)
        if (t.joinable()) t.join();
    threads.clear();
}

}  // namespace

// Each thread holds the state, so a thread still unwinding after the pool
// object is gone touches only memory it co-owns.
void BlockingPool::worker(std::shared_ptr<State> state) {
    // Named, or it shows as whichever thread happened to start it.
    base::name_this_thread("orvane-blocking");
    current_ = state.get();
    std::unique_lock lock(state->mutex);
    const auto self = std::make_shared<BlockingPoolSleeper>();
    for (;;) {
        std::unique_ptr<BlockingJob> job;
        if (!state->queue.empty()) {
            job = std::move(state->queue.front());
            state->queue.pop_front();
        } else if (!state->stopping) {
            state->sleepers.push_back(self);
            const bool woke = self->wake.wait_for(lock, state->options.keep_alive,
                                                  [&] { return self->job || state->stopping; });
            job = std::move(self->job);
            // Handed a job or told to stop, it was taken off the list.
            if (!woke) std::erase(state->sleepers, self);
            if (!job) break;
        } else {
            break;
        }
        state->doing[std::this_thread::get_id()] = kUnlabelled;
        lock.unlock();
        job->run();
        job.reset();
        lock.lock();
        state->doing.erase(std::this_thread::get_id());
    }
    --state->threads;
    if (auto it = state->running.find(std::this_thread::get_id()); it != state->running.end()) {
        state->ended.push_back(std::move(it->second));
        state->running.erase(it);
    }
    state->finished.notify_all();
}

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
    std::shared_ptr<BlockingPoolSleeper> woken;
    if (!state_->sleepers.empty()) {
        woken = state_->sleepers.back();
        state_->sleepers.pop_back();
        woken->job = std::move(job);
    } else {
        state_->queue.push_back(std::move(job));
        // A new thread only when none is idle; a busy one takes the queue's
        // jobs in turn once the limit is reached.
        if (state_->threads < state_->options.max_threads) {
            ++state_->threads;
            // The thread waits for the lock held here, so its handle is filed first.
            std::thread t(worker, state_);
            const auto id = t.get_id();
            state_->running.emplace(id, std::move(t));
        }
    }
    // Threads let go while idle are joined on the way.
    std::vector<std::thread> ended;
    ended.swap(state_->ended);
    // Woken once the lock is free, the thread takes it at once rather than
    // sleep again until this one lets go.
    lock.unlock();
    if (woken) woken->wake.notify_one();
    join_all(ended);
}

void BlockingPool::shutdown() { (void)shutdown_within(std::chrono::milliseconds::max()); }

std::vector<std::string> BlockingPool::shutdown_within(std::chrono::milliseconds bound) {
    std::deque<std::unique_ptr<BlockingJob>> dropped;
    std::unique_lock lock(state_->mutex);
    state_->stopping = true;
    dropped.swap(state_->queue);
    for (auto& s : state_->sleepers) s->wake.notify_one();
    state_->sleepers.clear();
    lock.unlock();
    for (auto& job : dropped) job->cancel();
    dropped.clear();
    lock.lock();
    const auto all_ended = [&] { return state_->threads == 0; };
    if (bound == std::chrono::milliseconds::max()) state_->finished.wait(lock, all_ended);
    else if (!state_->finished.wait_for(lock, bound, all_ended)) {
        std::vector<std::string> still;
        for (const auto& [id, what] : state_->doing) still.push_back(what);
        return still;
    }
    std::vector<std::thread> ended;
    ended.swap(state_->ended);
    lock.unlock();
    join_all(ended);
    return {};
}

BlockingPool::WorkLabel::WorkLabel(std::string what) {
    if (!current_) return;
    std::lock_guard lock(current_->mutex);
    auto& doing = current_->doing[std::this_thread::get_id()];
    before_ = std::exchange(doing, std::move(what));
}

BlockingPool::WorkLabel::~WorkLabel() {
    if (!current_) return;
    std::lock_guard lock(current_->mutex);
    if (auto it = current_->doing.find(std::this_thread::get_id()); it != current_->doing.end())
        it->second = std::move(before_);
}

}  // namespace orvane::ipc
