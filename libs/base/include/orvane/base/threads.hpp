// The program's long-lived threads: each started with a name the logs and
// the debugger show, none detached. A group joins what it started when it
// is stopped or goes, so whoever owns the group decides when shutdown waits
// for them; its bodies may sleep on the group to wake at the stop.
// Starting reaps the threads that have ended. Thread-safe.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace orvane::base {

// Names the calling thread; the kernel keeps the first 15 bytes.
void name_this_thread(std::string_view name);
// The name name_this_thread gave the calling thread (as the kernel keeps
// it); empty for a thread never named, whose kernel name is its creator's.
std::string_view this_thread_given_name();

class Threads {
public:
    Threads() = default;
    ~Threads() { stop_and_join(); }
    Threads(const Threads&) = delete;
    Threads& operator=(const Threads&) = delete;

    // Runs `body` on a new thread named `name`; false once stopped or when
    // the system refused a thread (the body never runs then).
    bool start(std::string_view name, std::function<void()> body);
    // Sleeps that long unless stopped; false once stopped.
    bool sleep(std::chrono::milliseconds d);
    // Refuses new threads, wakes the sleepers and waits for every thread.
    // Never from one of the group's own threads.
    void stop_and_join();
    // The same, waiting until `until` at most: the names of the threads
    // still running then (left running, detached), none when all ended.
    // For a process that ends at once when some are left.
    std::vector<std::string> stop_and_join_until(std::chrono::steady_clock::time_point until);

private:
    struct Entry {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> ended;
        std::string name;
    };
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
    std::vector<Entry> entries_;
};

}  // namespace orvane::base
