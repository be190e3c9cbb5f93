/*
 * Saves noted reads from a thread of its own. noted adds to the tracker and raises signalled_; the
 * thread waits for more, lowers the flag and calls flush_now. mutex_ guards the flag and the start
 * of the thread, while the tracker has its own lock, so reads can be noted during a save. When
 * stopped, the thread leaves without a last save.
 */
#include "read_relay.hpp"

#include <system_error>

#include "orvane/base/threads.hpp"

namespace orvane::bridge::detail {

// log_ is declared before tracker_, so it takes its copy before the logger is moved away.
ReadRelay::ReadRelay(ReadRelayHooks hooks, base::Logger log, std::chrono::milliseconds gather,
                     std::chrono::milliseconds spacing)
    : hooks_(std::move(hooks)), log_(log), tracker_(std::move(log)), gather_(gather), spacing_(spacing) {}

ReadRelay::~ReadRelay() {
    if (thread_.joinable()) {
        thread_.request_stop();
        woken_.notify_all();
        thread_.join();
    }
}

void ReadRelay::noted(const std::string& client_id, domain::CivilDate day, std::uint64_t tasks) {
    if (tasks == 0) return;
    // Counted before the flag is raised, so a thread that sees the flag finds the count.
    tracker_.note(client_id, day, tasks);
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
        start_thread();
    }
    woken_.notify_all();
}

void ReadRelay::start() {
    std::lock_guard lock(mutex_);
    start_thread();
}

void ReadRelay::start_thread() {
    if (thread_.joinable() || no_thread_) return;
    try {
        thread_ = std::jthread([this](std::stop_token stop) {
            base::name_this_thread("bridge-reads");
            run(stop);
        });
    } catch (const std::system_error& e) {
        // The counts stay in memory and are saved when the bridge stops.
        no_thread_ = true;
        log_.warn("agent bridge: read counts are written only when the app quits", {{"error", e.what()}});
    }
}

void ReadRelay::flush_now() {
    auto database = hooks_.database ? hooks_.database() : std::nullopt;
    // Without a database the counts stay in the tracker for a later flush.
    if (!database) return;
    if (tracker_.flush(*database, hooks_.now()) && hooks_.emit_reads) hooks_.emit_reads();
}

void ReadRelay::run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    for (;;) {
        woken_.wait(lock, stop, [&] { return signalled_; });
        if (stop.stop_requested()) return;  // the bridge's stop saves what is left
        // Let a burst of reads gather, then save them in one go.
        woken_.wait_for(lock, stop, gather_, [] { return false; });
        // Lowered before the save and under the lock: a read noted while flush_now runs raises it
        // again and gets its own round.
        signalled_ = false;
        if (stop.stop_requested()) return;
        lock.unlock();
        flush_now();
        lock.lock();
        // With the defaults this rests 57 s, and the next round's 3 s of gathering bring saves to
        // 60 s apart. Reads meanwhile only raise the flag, as the predicate never ends the wait.
        woken_.wait_for(lock, stop, spacing_ - gather_, [] { return false; });
        if (stop.stop_requested()) return;
    }
}

}  // namespace orvane::bridge::detail
