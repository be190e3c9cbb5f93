#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <future>
#include <latch>

#include "orvane/base/thread_priority.hpp"
#include "orvane/base/threads.hpp"

namespace orvane::base {
namespace {

std::string this_thread_name() {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

TEST(Threads, NamedAndJoinedWhenTheGroupGoes) {
    std::vector<std::string> names(2);
    std::atomic<int> ran = 0;
    {
        Threads threads;
        ASSERT_TRUE(threads.start("vault-backup", [&] { names[0] = this_thread_name(); ++ran; }));
        // Longer than the kernel keeps: cut, not refused.
        ASSERT_TRUE(threads.start("orvane-tpm-probe-long", [&] { names[1] = this_thread_name(); ++ran; }));
    }
    EXPECT_EQ(ran, 2) << "the group's end waited for both";
    EXPECT_EQ(names[0], "vault-backup");
    EXPECT_EQ(names[1], "orvane-tpm-prob");
}

TEST(Threads, LoweringAThreadLeavesTheOthersAsTheyWere) {
    const int before = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
    int lowered = 0;
    bool done = false;
    {
        Threads threads;
        ASSERT_TRUE(threads.start("vault-backup", [&] {
            done = lower_this_thread();
            lowered = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
        }));
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(lowered, 19);
    EXPECT_EQ(::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid())), before) << "the caller's thread is not moved";
}

TEST(Threads, StopWaitsForABodyStillRunning) {
    Threads threads;
    std::promise<void> release;
    std::latch started(1);
    bool finished = false;
    threads.start("held", [&, gate = release.get_future().share()] {
        started.count_down();
        gate.wait();
        finished = true;
    });
    started.wait();
    release.set_value();
    threads.stop_and_join();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(threads.start("late", [] {})) << "a stopped group starts nothing";
}

TEST(Threads, TheStopWakesASleeper) {
    Threads threads;
    std::atomic<bool> slept_through = true;
    std::latch started(1);
    threads.start("sleeper", [&] {
        started.count_down();
        slept_through = threads.sleep(std::chrono::hours(24));
    });
    started.wait();
    threads.stop_and_join();
    EXPECT_FALSE(slept_through);
    EXPECT_FALSE(threads.sleep(std::chrono::hours(24)));
}

}  // namespace
}  // namespace orvane::base
