// What a blocking pool and its threads share: the queue, the idle threads,
// the handles and the count of threads alive. Under its mutex.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "orvane/ipc/blocking_pool.hpp"

namespace orvane::ipc {

// An idle thread's place: a job handed to it and its own wake-up, so a
// submit wakes that one thread and no other. Shared, as the wake-up is
// given after the lock is let go, when the thread may have moved on.
struct BlockingPoolSleeper {
    std::condition_variable wake;
    std::unique_ptr<BlockingJob> job;
};

struct BlockingPool::State {
    explicit State(Options o) : options(o) {}

    Options options;
    mutable std::mutex mutex;
    std::condition_variable finished;  // a thread ended
    std::deque<std::unique_ptr<BlockingJob>> queue;
    // Idle threads, the one idle longest first: a job goes to the last, whose
    // caches are warm, and the first ones are left to reach their keep-alive
    // and end.
    std::deque<std::shared_ptr<BlockingPoolSleeper>> sleepers;
    std::size_t threads = 0;
    bool stopping = false;
    // Handles of threads still in their loop, and of threads whose loop has
    // ended: those are joined, since a thread's own clean-up (its
    // thread-local state, such as a crypto library's random generators) runs
    // after its loop and must be over before shutdown answers.
    std::map<std::thread::id, std::thread> running;
    std::vector<std::thread> ended;
    // What each busy thread's job is doing.
    std::map<std::thread::id, std::string> doing;
};

}  // namespace orvane::ipc
