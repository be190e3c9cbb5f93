// The relay that tells the page what agents changed: operations queue the
// change entries of each committed request and wake it; once a burst of
// wake-ups goes quiet (300 ms without one, at most 1.5 s after the first)
// its thread sends tasks-updated and one bridge-activity per client and
// batch. A lost event is not sent again. Any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ops/op_frame.hpp"

namespace orvane::bridge::ops {

struct RelayPage {
    // Sends one event to every window; false when there are none.
    std::function<bool(std::string_view event, std::string payload)> emit_all;
    // Whether any window listens.
    std::function<bool()> has_windows;
    // The process-wide signal that the tasks changed (reminders and the like).
    std::function<void()> tasks_changed;
    // After the page heard of a request that waits for the user.
    std::function<void(const db::AgentConfirmation&)> request_waiting;
    // The relay's thread couldn't start: the page won't hear of writes.
    std::function<void(std::string_view error)> no_thread;
};

class WindowRelay final : public ChangeSink {
public:
    explicit WindowRelay(RelayPage page, std::chrono::milliseconds quiet = std::chrono::milliseconds(300),
                         std::chrono::milliseconds longest = std::chrono::milliseconds(1500));
    ~WindowRelay() override;
    WindowRelay(const WindowRelay&) = delete;
    WindowRelay& operator=(const WindowRelay&) = delete;

    // Starts the thread, named bridge-tasks-updated, with the bridge; a
    // wake-up before then starts it too.
    void start();
    void wake() override;
    void confirmation_waiting(const db::AgentConfirmation& request) override;
    bool is_live() const override;
    void push_changes(std::vector<ChangeEntry> entries) override;

    // What the thread does once a burst has settled.
    void relay_now();

private:
    void run(std::stop_token stop);
    // Under wake_mutex_.
    void start_thread();

    RelayPage page_;
    std::chrono::milliseconds quiet_, longest_;
    std::mutex queue_mutex_;
    std::vector<ChangeEntry> queue_;
    std::mutex wake_mutex_;
    std::condition_variable_any woken_;
    std::uint64_t wakes_ = 0;
    bool no_thread_ = false;
    std::jthread thread_;  // last: stopped and joined before the rest goes
};

}  // namespace orvane::bridge::ops
