#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include "orvane/base/threads.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/ipc/offload.hpp"
#include "orvane/testing/blocking_pool_probe.hpp"

namespace orvane::ipc {
namespace {

using namespace std::chrono_literals;

// A guard against a hang, not a measure of speed: a stalled runtime fails
// the test instead of blocking the suite.
constexpr auto never = 60s;

template <class T>
std::future<T> start(Runtime& runtime, asio::awaitable<T> task) {
    auto promise = std::make_shared<std::promise<T>>();
    auto future = promise->get_future();
    asio::co_spawn(runtime.io(), std::move(task), [promise](std::exception_ptr e, T value) {
        if (e) promise->set_exception(e);
        else promise->set_value(std::move(value));
    });
    return future;
}

TEST(Offload, ASlowBodyDoesNotStallAQuickCommand) {
    Runtime runtime({.async_threads = 1, .blocking = {}});
    std::promise<void> quick_done;
    auto quick_seen = quick_done.get_future().share();

    auto slow = start(runtime, [](Runtime& rt, std::shared_future<void> wait_for) -> asio::awaitable<std::string> {
        // Blocks until the quick command has finished: only possible when
        // this body does not hold the one async thread.
        co_return co_await offload(rt, [&] {
            return wait_for.wait_for(never) == std::future_status::ready ? std::string("slow") : std::string("stalled");
        });
    }(runtime, quick_seen));
    auto quick = start(runtime, [](Runtime& rt, std::promise<void>& done) -> asio::awaitable<int> {
        int v = co_await offload(rt, [] { return 7; });
        done.set_value();
        co_return v;
    }(runtime, quick_done));

    ASSERT_EQ(quick.wait_for(never), std::future_status::ready);
    EXPECT_EQ(quick.get(), 7);
    ASSERT_EQ(slow.wait_for(never), std::future_status::ready);
    EXPECT_EQ(slow.get(), "slow");
}

TEST(Offload, BodyRunsOffTheAsyncThreadAndItsResultComesBackUnchanged) {
    Runtime runtime({.async_threads = 1, .blocking = {}});
    struct Seen {
        std::thread::id coroutine_before, body, coroutine_after;
        Outcome<int> result;
    };
    auto seen = start(runtime, [](Runtime& rt) -> asio::awaitable<Seen> {
        Seen s;
        s.coroutine_before = std::this_thread::get_id();
        const std::string borrowed = R"({"code":"PASSCODE_WAIT","args":{"seconds":3}})";
        s.result = co_await offload(rt, [&]() -> Outcome<int> {
            s.body = std::this_thread::get_id();
            return std::unexpected(borrowed);
        });
        co_await offload(rt, [] {});  // bodies without a result
        s.coroutine_after = std::this_thread::get_id();
        co_return s;
    }(runtime));
    ASSERT_EQ(seen.wait_for(never), std::future_status::ready);
    auto s = seen.get();
    EXPECT_NE(s.body, s.coroutine_before);
    EXPECT_EQ(s.coroutine_after, s.coroutine_before);
    ASSERT_FALSE(s.result.has_value());
    EXPECT_EQ(s.result.error(), R"({"code":"PASSCODE_WAIT","args":{"seconds":3}})");
}

TEST(Offload, AfterShutdownTheCoroutineEndsWithoutResuming) {
    auto runtime = std::make_unique<Runtime>(Runtime::Options{.async_threads = 1, .blocking = {}});
    runtime->blocking_pool().shutdown();
    bool body_ran = false;
    auto never_resumed = start(*runtime, [](Runtime& rt, bool& ran) -> asio::awaitable<int> {
        co_return co_await offload(rt, [&] { ran = true; return 1; });
    }(*runtime, body_ran));
    runtime.reset();  // the suspended coroutine goes with the io_context
    EXPECT_THROW(never_resumed.get(), std::future_error);
    EXPECT_FALSE(body_ran);
}

class GateJob final : public BlockingJob {
public:
    GateJob(std::latch& started, std::shared_future<void> gate, std::promise<bool>& outcome)
        : started_(started), gate_(std::move(gate)), outcome_(outcome) {}
    void run() noexcept override {
        started_.count_down();
        gate_.wait();
        outcome_.set_value(true);
    }
    void cancel() noexcept override { outcome_.set_value(false); }

private:
    std::latch& started_;
    std::shared_future<void> gate_;
    std::promise<bool>& outcome_;
};

// Stands for a library's per-thread state, freed as its thread ends.
struct SlowThreadState {
    std::atomic<bool>* freed = nullptr;
    ~SlowThreadState() {
        if (!freed) return;
        std::this_thread::sleep_for(50ms);
        freed->store(true);
    }
};

class ThreadStateJob final : public BlockingJob {
public:
    ThreadStateJob(std::atomic<bool>& freed, std::latch& ran) : freed_(freed), ran_(ran) {}
    void run() noexcept override {
        thread_local SlowThreadState state;
        state.freed = &freed_;
        ran_.count_down();
    }
    void cancel() noexcept override {}

private:
    std::atomic<bool>& freed_;
    std::latch& ran_;
};

// A program that exits right after the shutdown must not cut a pool thread
// short while it still frees what it holds for itself.
TEST(BlockingPool, ShutdownWaitsForItsThreadsToFinishTheirOwnCleanUp) {
    std::atomic<bool> freed{false};
    BlockingPool pool({.max_threads = 1, .keep_alive = 60s});
    std::latch ran(1);
    pool.submit(std::make_unique<ThreadStateJob>(freed, ran));
    ran.wait();
    pool.shutdown();
    EXPECT_TRUE(freed.load());
}

// Its threads carry their own name, not the name of the thread that happened to submit first.
TEST(BlockingPool, ThreadsAreNamedForThePool) {
    BlockingPool pool({.max_threads = 1, .keep_alive = 60s});
    struct NameJob final : BlockingJob {
        std::promise<std::string>* seen;
        void run() noexcept override {
            char name[16] = {};
            pthread_getname_np(pthread_self(), name, sizeof name);
            seen->set_value(name);
        }
        void cancel() noexcept override { seen->set_value("cancelled"); }
    };
    std::promise<std::string> seen;
    std::thread starter([&] {
        base::name_this_thread("vault-backup");
        auto job = std::make_unique<NameJob>();
        job->seen = &seen;
        pool.submit(std::move(job));
    });
    starter.join();
    auto name = seen.get_future();
    ASSERT_EQ(name.wait_for(never), std::future_status::ready);
    EXPECT_EQ(name.get(), "orvane-blocking");
}

TEST(BlockingPool, GrowsWhileBusyUpToItsLimitAndCancelsWhatItNeverRan) {
    BlockingPool pool({.max_threads = 2, .keep_alive = 60s});
    std::promise<void> open;
    auto gate = open.get_future().share();
    std::latch two_started(2);
    std::promise<bool> first, second, third;
    pool.submit(std::make_unique<GateJob>(two_started, gate, first));
    pool.submit(std::make_unique<GateJob>(two_started, gate, second));
    two_started.wait();  // both run at once: the pool grew a second thread
    EXPECT_EQ(BlockingPoolProbe::thread_count(pool), 2u);

    std::latch never_started(1);
    pool.submit(std::make_unique<GateJob>(never_started, gate, third));
    EXPECT_EQ(BlockingPoolProbe::thread_count(pool), 2u);

    std::thread stopper([&] { pool.shutdown(); });
    auto third_outcome = third.get_future();
    ASSERT_EQ(third_outcome.wait_for(never), std::future_status::ready);
    EXPECT_FALSE(third_outcome.get());  // cancelled while the others still ran
    open.set_value();
    stopper.join();
    EXPECT_TRUE(first.get_future().get());
    EXPECT_TRUE(second.get_future().get());
    EXPECT_EQ(BlockingPoolProbe::thread_count(pool), 0u);

    std::promise<bool> late;
    std::latch unused(1);
    pool.submit(std::make_unique<GateJob>(unused, gate, late));
    EXPECT_FALSE(late.get_future().get());
}

// Runs and cancels of a batch of jobs, counted as they end.
struct Tally {
    std::mutex mutex;
    std::condition_variable changed;
    int ran = 0, cancelled = 0;

    void note(int Tally::*which) {
        std::lock_guard lock(mutex);
        ++(this->*which);
        changed.notify_all();
    }
    // Whether `count` jobs have ended before the hang guard.
    bool wait_for(int count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, never, [&] { return ran + cancelled >= count; });
    }
};

class CountedJob final : public BlockingJob {
public:
    explicit CountedJob(Tally& tally) : tally_(tally) {}
    void run() noexcept override { tally_.note(&Tally::ran); }
    void cancel() noexcept override { tally_.note(&Tally::cancelled); }

private:
    Tally& tally_;
};

// Jobs from several threads at once, handed to idle threads, queued for
// busy ones, and starting new ones: each runs once, none is lost while
// threads end and start around it (a millisecond's keep-alive); with an
// hour's, an idle thread handed a job and never woken would hold it past
// the hang guard, and a shutdown ends threads left idle.
TEST(BlockingPool, EveryJobRunsOnceWhileThreadsComeAndGo) {
    for (const auto keep_alive : {std::chrono::milliseconds(1), std::chrono::milliseconds(3'600'000)}) {
        SCOPED_TRACE(keep_alive.count());
        constexpr int kSubmitters = 4, kEach = 2'000;
        BlockingPool pool({.max_threads = 3, .keep_alive = keep_alive});
        Tally tally;
        std::vector<std::thread> submitters;
        for (int t = 0; t < kSubmitters; ++t)
            submitters.emplace_back([&] {
                for (int i = 0; i < kEach; ++i) {
                    pool.submit(std::make_unique<CountedJob>(tally));
                    if (i % 64 == 0) std::this_thread::sleep_for(2ms);  // let threads fall idle
                }
            });
        for (auto& t : submitters) t.join();
        ASSERT_TRUE(tally.wait_for(kSubmitters * kEach));
        EXPECT_EQ(tally.ran, kSubmitters * kEach);
        EXPECT_EQ(tally.cancelled, 0);
        EXPECT_LE(BlockingPoolProbe::thread_count(pool), 3u);
        pool.shutdown();
        EXPECT_EQ(BlockingPoolProbe::thread_count(pool), 0u);
    }
}

}  // namespace
}  // namespace orvane::ipc
