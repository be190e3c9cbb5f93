// The agent read relay: reads noted by the catalogue wake a thread that
// waits 3 s for more, saves the counts and tells the page (bridge-reads),
// then rests so that saves come at least 60 s apart. Any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "orvane/bridge/read_counts.hpp"

namespace orvane::bridge::detail {

struct ReadRelayHooks {
    // The open database, none while locked or erasing.
    std::function<std::optional<db::Database>()> database;
    std::function<domain::Timestamp()> now;
    std::function<void()> emit_reads;
};

class ReadRelay {
public:
    ReadRelay(ReadRelayHooks hooks, base::Logger log, std::chrono::milliseconds gather = std::chrono::seconds(3),
              std::chrono::milliseconds spacing = std::chrono::seconds(60));
    ~ReadRelay();
    ReadRelay(const ReadRelay&) = delete;
    ReadRelay& operator=(const ReadRelay&) = delete;

    // Starts the thread, named bridge-reads, with the bridge; a read noted
    // before then starts it too.
    void start();
    void noted(const std::string& client_id, domain::CivilDate day, std::uint64_t tasks);
    // Saves what is pending now (the bridge's stop); tells the page when saved.
    void flush_now();
    void reset() { tracker_.reset(); }

private:
    void run(std::stop_token stop);
    // Under mutex_.
    void start_thread();

    ReadRelayHooks hooks_;
    base::Logger log_;
    ReadTracker tracker_;
    std::chrono::milliseconds gather_, spacing_;
    std::mutex mutex_;
    std::condition_variable_any woken_;
    bool signalled_ = false;
    bool no_thread_ = false;
    std::jthread thread_;  // last: joined before the rest goes
};

}  // namespace orvane::bridge::detail
