/*
 * Checks a group of named threads: starting, lowering priority, interruptible sleep, and stops
 * with and without a time limit. Latches and promises hold a body at a known point before the
 * group is stopped. Plain variables written by the threads are read after a join, which makes the
 * writes visible to the test.
 */
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <future>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "orvane/base/thread_priority.hpp"
#include "orvane/base/threads.hpp"

namespace orvane::base {
namespace {

std::string this_thread_name() {
    // Linux keeps 15 characters of a name plus the ending NUL.
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

TEST(Threads, NamedAndJoinedWhenTheGroupGoes) {
    // Sized up front: each thread writes its own element, so the vector must not grow meanwhile.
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
    // On Linux a nice value belongs to a thread, so the thread id picks out the caller alone.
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
    // 19 is the highest nice value, the lowest priority.
    EXPECT_EQ(lowered, 19);
    EXPECT_EQ(::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid())), before) << "the caller's thread is not moved";
}

TEST(Threads, StopWaitsForABodyStillRunning) {
    Threads threads;
    std::promise<void> release;
    std::latch started(1);
    bool finished = false;
    // share() makes the future copyable, and so the closure too; a plain future would leave it
    // move-only.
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
    // The stop may still come before the sleep begins. That gives false as well, as the last check
    // shows for a stopped group.
    started.wait();
    threads.stop_and_join();
    EXPECT_FALSE(slept_through);
    EXPECT_FALSE(threads.sleep(std::chrono::hours(24)));
}

// A stop with a limit joins what ended, wakes the sleepers and names the
// body still stuck at the limit, which is left to run; a thread's own name
// is told from the one it inherited.
TEST(Threads, AStopWithALimitNamesTheThreadsStillRunning) {
    Threads threads;
    auto release = std::make_shared<std::promise<void>>();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::latch started(1);
    std::string inherited_given = "?";
    ASSERT_TRUE(threads.start("stuck", [&started, gate = release->get_future().share(), finished] {
        started.count_down();
        gate.wait();
        finished->store(true);
    }));
    ASSERT_TRUE(threads.start("sleeper", [&threads] { static_cast<void>(threads.sleep(std::chrono::hours(24))); }));
    ASSERT_TRUE(threads.start("parent", [&inherited_given] {
        // A plain std::thread, outside the group: Linux hands it the parent's kernel name, so the
        // given name has to be kept apart from that one to come out empty.
        std::thread([&inherited_given] { inherited_given = std::string(this_thread_given_name()); }).join();
    }));
    started.wait();
    const auto left = threads.stop_and_join_until(std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
    // The sleeper was woken by the stop and the parent ended by itself, so one name is left.
    EXPECT_EQ(left, std::vector<std::string>{"stuck"});
    EXPECT_FALSE(finished->load());
    EXPECT_EQ(inherited_given, "") << "the child of a named thread has no name of its own";
    // The gate stays shut until here, which is why the finished flag was still false above.
    release->set_value();
    while (!finished->load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(threads.stop_and_join_until(std::chrono::steady_clock::now()).empty());
}

}  // namespace
}  // namespace orvane::base
