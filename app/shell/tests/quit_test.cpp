/*
 * Checks how long wait_for_page_flush waits for the page: it returns true once the signal is
 * flushed, and false at a deadline 1.5 seconds after the start. A fake clock replaces real
 * waiting, so elapsed time is read from t and the number of waits from waits.
 */
#include <gtest/gtest.h>

#include <functional>

#include "orvane/shell/windows/quit.hpp"

namespace orvane::shell {
namespace {

using namespace std::chrono;

// Time moves only when the waiter waits: each wait jumps to the deadline,
// after running whatever the test wants to happen meanwhile.
struct FakeWaitClock final : WaitClock {
    steady_clock::time_point t{};
    int waits = 0;
    std::function<void()> during_wait;

    steady_clock::time_point now() const override { return t; }
    void wait_until(std::unique_lock<std::mutex>& lock, std::condition_variable&,
                    steady_clock::time_point deadline) override {
        ++waits;
        if (during_wait) {
            // Released as a real wait would release it, so the callback can take the same mutex.
            // The callback is cleared before it runs, so it happens in one wait only and the next
            // wait jumps to the deadline.
            lock.unlock();
            auto f = std::exchange(during_wait, nullptr);
            f();
            lock.lock();
            t += milliseconds(200);
            return;
        }
        t = deadline;
    }
};

TEST(QuitFlushWait, GivesUpAfterOnePointFiveSecondsWhenThePageNeverAnswers) {
    QuitSignal signal;
    FakeWaitClock clock;
    EXPECT_FALSE(wait_for_page_flush(signal, clock));
    EXPECT_EQ(clock.t - steady_clock::time_point{}, milliseconds(1500));
}

TEST(QuitFlushWait, EndsAsSoonAsThePageReportsItsFlush) {
    QuitSignal signal;
    FakeWaitClock clock;
    clock.during_wait = [&] { signal.mark_flushed(); };
    EXPECT_TRUE(wait_for_page_flush(signal, clock));
    EXPECT_EQ(clock.waits, 1);
    EXPECT_EQ(clock.t - steady_clock::time_point{}, milliseconds(200));
}

TEST(QuitFlushWait, AWakeUpWithoutTheFlushKeepsWaitingUntilTheSameDeadline) {
    QuitSignal signal;
    FakeWaitClock clock;
    clock.during_wait = [] {};  // a spurious wake-up after 200 ms
    EXPECT_FALSE(wait_for_page_flush(signal, clock));
    // The first wait ends at 200 ms and the second at 1500 ms. A deadline counted anew from the
    // wake-up would give 1700 ms.
    EXPECT_EQ(clock.waits, 2);
    EXPECT_EQ(clock.t - steady_clock::time_point{}, milliseconds(1500));
}

TEST(QuitFlushWait, AnEarlierFlushCountsOnlyUntilTheNextQuitClearsIt) {
    QuitSignal signal;
    signal.mark_flushed();
    FakeWaitClock clock;
    EXPECT_TRUE(wait_for_page_flush(signal, clock));
    EXPECT_EQ(clock.waits, 0);
    clear_flush(signal);
    EXPECT_FALSE(wait_for_page_flush(signal, clock));
}

}  // namespace
}  // namespace orvane::shell
