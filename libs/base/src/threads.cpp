/*
 * Runs named background threads that can be stopped together, and gives small helpers that name
 * the calling thread or lower its priority. mutex_ guards both the list of entries and stopped_;
 * once a stop call sets that flag, start() refuses new work and sleep() returns early with false,
 * which is how a body learns that it should end. Each entry shares an atomic flag with its thread,
 * so finished threads can be told from running ones without blocking on a join.
 */
#include "orvane/base/threads.hpp"
#include "orvane/base/thread_priority.hpp"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace orvane::base {

namespace {

// A new thread inherits its creator's kernel name: only this tells a name
// given from one inherited.
thread_local std::string given_name;

}  // namespace

void name_this_thread(std::string_view name) {
    if (name.empty()) return;
    // Linux allows 16 bytes for a thread name with its terminator and refuses a longer one, so at
    // most 15 are kept; the same cut name is what this_thread_given_name() returns.
    const std::string kept(name.substr(0, 15));
    pthread_setname_np(pthread_self(), kept.c_str());
    given_name = kept;
}

std::string_view this_thread_given_name() { return given_name; }

bool lower_this_thread() {
    // Both take a thread id on Linux: the rest of the process keeps its own.
    const auto tid = static_cast<id_t>(::gettid());
    // 19 is the weakest nice value. The disk priority below packs class and level into one number,
    // (2 << 13) | 7 = 16391. Both calls are made even if the first fails, and the result is true
    // just when both worked.
    const bool cpu = ::setpriority(PRIO_PROCESS, tid, 19) == 0;
    constexpr int kBestEffortClass = 2, kClassShift = 13, kWhoProcess = 1, kLowestLevel = 7;
    const bool disk =
        ::syscall(SYS_ioprio_set, kWhoProcess, static_cast<int>(tid), (kBestEffortClass << kClassShift) | kLowestLevel) == 0;
    return cpu && disk;
}

// Returns false after a stop, or when the system can't create a thread. Each start also collects
// the threads that have ended since, so a long-lived owner doesn't pile up entries.
bool Threads::start(std::string_view name, std::function<void()> body) {
    std::vector<std::thread> finished;
    bool started = false;
    {
        std::lock_guard hold(mutex_);
        if (stopped_) return false;
        // The thread is moved out before its entry is erased, since destroying a std::thread that
        // is still joinable ends the process. The joins then happen after the lock is released.
        std::erase_if(entries_, [&](Entry& e) {
            if (!e.ended->load()) return false;
            finished.push_back(std::move(e.thread));
            return true;
        });
        auto ended = std::make_shared<std::atomic<bool>>(false);
        try {
            std::thread t([name = std::string(name), body = std::move(body), ended] {
                name_this_thread(name);
                body();
                // Set last: whoever reads true knows that the body has returned and a join will be
                // brief.
                ended->store(true);
            });
            entries_.push_back({std::move(t), std::move(ended), std::string(name)});
            started = true;
        } catch (const std::system_error&) {
        }
    }
    // Their bodies have returned: joining only collects them.
    for (auto& t : finished) t.join();
    return started;
}

bool Threads::sleep(std::chrono::milliseconds d) {
    std::unique_lock hold(mutex_);
    // The predicate covers spurious wake-ups and a stop that came before the wait. The lock is
    // given up while waiting, so other threads can start, sleep or stop meanwhile.
    wake_.wait_for(hold, d, [&] { return stopped_; });
    return !stopped_;
}

void Threads::stop_and_join() {
    std::vector<Entry> all;
    {
        std::lock_guard hold(mutex_);
        stopped_ = true;
        // Taking the entries out lets the joins run without the mutex, which a thread waking in
        // sleep() needs before it can return; joining under the lock would deadlock.
        all.swap(entries_);
    }
    wake_.notify_all();
    for (auto& e : all)
        if (e.thread.joinable()) e.thread.join();
}

// Like stop_and_join(), but gives up at `until` and returns the names of the threads still
// running. The deadline is shared by all of them, not granted to each in turn; a thread that has
// already ended is joined even when the deadline has passed.
std::vector<std::string> Threads::stop_and_join_until(std::chrono::steady_clock::time_point until) {
    std::vector<Entry> all;
    {
        std::lock_guard hold(mutex_);
        stopped_ = true;
        all.swap(entries_);
    }
    wake_.notify_all();
    std::vector<std::string> left;
    for (auto& e : all) {
        while (!e.ended->load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!e.thread.joinable()) continue;
        if (e.ended->load()) {
            e.thread.join();
        } else {
            left.push_back(e.name);
            // A detached thread runs on after this returns, so whatever its body refers to must
            // outlive it. Its ended flag does, because the thread holds its own shared_ptr to it.
            e.thread.detach();
        }
    }
    return left;
}

}  // namespace orvane::base
