#include <gtest/gtest.h>

#include "orvane/shell/reminders/reminder_worker.hpp"

namespace orvane::shell {
namespace {

using namespace std::chrono;

// Time moves only while the worker waits: each wait runs the next scripted
// step (signals sent "meanwhile") and then jumps to the step's time, or to
// the deadline when the script is done.
struct ScriptedClock final : WaitClock {
    struct Step {
        milliseconds at;
        std::function<void()> action;
    };
    steady_clock::time_point t{};
    std::vector<Step> steps;
    std::size_t next = 0;
    std::function<void()> when_done;

    steady_clock::time_point now() const override { return t; }
    void wait_until(std::unique_lock<std::mutex>& lock, std::condition_variable&,
                    steady_clock::time_point deadline) override {
        lock.unlock();
        if (next < steps.size() && steady_clock::time_point{} + steps[next].at <= deadline) {
            auto& s = steps[next++];
            t = steady_clock::time_point{} + s.at;
            s.action();
        } else if (next >= steps.size() && deadline - t > hours(1)) {
            // Idle with nothing left to happen: end the run.
            if (auto done = std::exchange(when_done, nullptr)) done();
        } else {
            t = std::max(t, deadline);
        }
        lock.lock();
    }
};

struct WorkerFixture : ::testing::Test {
    ScriptedClock clock;
    std::vector<milliseconds> refreshed_at;
    int snapshots = 0;
    std::unique_ptr<ReminderWorker> worker;

    void make() {
        worker = std::make_unique<ReminderWorker>(
            ReminderWorker::Jobs{[this] { ++snapshots; },
                                 [this] { refreshed_at.push_back(duration_cast<milliseconds>(clock.t.time_since_epoch())); }},
            clock);
        clock.when_done = [this] { worker->close(); };
    }
};

TEST_F(WorkerFixture, TenSignalsAHundredMillisecondsApartMakeOneRefreshAfterTheLast) {
    make();
    for (int i = 0; i < 10; ++i) clock.steps.push_back({milliseconds(100 * i), [this] { worker->signal(); }});
    worker->signal();  // the one at 0 ms
    clock.steps.erase(clock.steps.begin());
    worker->run();
    EXPECT_EQ(refreshed_at, (std::vector<milliseconds>{milliseconds(900 + 300)}));
    // The summary is written at start and after the refresh.
    EXPECT_EQ(snapshots, 2);
}

TEST_F(WorkerFixture, SignalsFurtherApartThanTheQuietPeriodRefreshEachTime) {
    make();
    worker->signal();
    clock.steps = {{milliseconds(1000), [this] { worker->signal(); }}};
    worker->run();
    EXPECT_EQ(refreshed_at, (std::vector<milliseconds>{milliseconds(300), milliseconds(1300)}));
}

}  // namespace
}  // namespace orvane::shell
