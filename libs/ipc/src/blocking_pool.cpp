#include "orvane/ipc/blocking_pool.hpp"

#include "orvane/base/threads.hpp"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace orvane::ipc {

namespace {

// An idle thread's place: a job handed to it and its own wake-up, so a
// submit wakes that one thread and no other. Shared, as the wake-up is
// given after the lock is let go, when the thread may have moved on.
struct Sleeper {
    std::condition_variable wake;
    std::unique_ptr<BlockingJob> job;
};

}  // namespace

struct BlockingPool::State {
    explicit State(Options o) : options(o) {}

    Options options;
    mutable std::mutex mutex;
    std::condition_variable finished;  // a thread ended
    std::deque<std::unique_ptr<BlockingJob>> queue;
    // Idle threads, the one idle longest first: a job goes to the last, whose
    // caches are warm, and the first ones are left to reach their keep-alive
    // and end.
    std::deque<std::shared_ptr<Sleeper>> sleepers;
    std::size_t threads = 0;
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
    // Named, or it shows as whichever thread happened to start it.
    base::name_this_thread("orvane-blocking");
    std::unique_lock lock(state->mutex);
    const auto self = std::make_shared<Sleeper>();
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
        lock.unlock();
        job->run();
        job.reset();
        lock.lock();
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
    std::shared_ptr<Sleeper> woken;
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

void BlockingPool::shutdown() {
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
