/*
 * Tests the semaphore's queueing, its permits and the abandoning of waiters. A small fixture
 * starts coroutines that ask for a permit and records who got one, while a probe reads the counts
 * of free permits and waiters. Nothing runs between polls, so a test can look at the state after a
 * release but before the waiter resumes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvane/ipc/async_semaphore.hpp"
#include "orvane/testing/async_semaphore_probe.hpp"

namespace orvane::ipc {
namespace {

namespace asio = base::asio;
using Probe = AsyncSemaphoreProbe;

// One io_context polled by the test itself: every step is deterministic.
struct Waiters {
    asio::io_context io;
    AsyncSemaphore slots{2};
    std::vector<std::string> got;
    // Declared after slots, so it is destroyed first and its permits go back while the semaphore
    // still exists.
    std::vector<AsyncSemaphore::Permit> held;

    void wait(std::string name) {
        // The fixture and the name are parameters, not captures: the coroutine keeps its
        // parameters, but the lambda object is gone once this statement ends, while a waiter may
        // still be suspended.
        asio::co_spawn(io, [](Waiters& w, std::string n) -> asio::awaitable<void> {
            auto permit = co_await w.slots.acquire();
            // An empty permit means the wait was abandoned. It is stored all the same, so held
            // gets one entry per resumed waiter.
            w.got.push_back(permit ? n : n + " abandoned");
            w.held.push_back(std::move(permit));
        }(*this, std::move(name)), asio::detached);
        io.poll();
        // A poll that runs out of work leaves the context stopped, and later polls would return at
        // once without this.
        io.restart();
    }
    void settle() {
        io.poll();
        io.restart();
    }
};

TEST(AsyncSemaphore, PermitsGoToWaitersInTurnAndNewcomersDoNotOvertake) {
    Waiters w;
    w.wait("a");
    w.wait("b");
    w.wait("c");
    w.wait("d");
    EXPECT_EQ(w.got, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Probe::available(w.slots), 0u);
    EXPECT_EQ(Probe::waiting(w.slots), 2u);

    w.held.front().release();  // a's permit goes to c, the first in line
    // Asked before settle, so c has not resumed yet; the released permit must already count as
    // taken.
    EXPECT_FALSE(w.slots.try_acquire()) << "a newcomer takes no permit a waiter is owed";
    w.settle();
    EXPECT_EQ(w.got, (std::vector<std::string>{"a", "b", "c"}));

    w.held.clear();  // b's and c's: d gets one, one is free
    w.settle();
    EXPECT_EQ(w.got.back(), "d");
    EXPECT_EQ(Probe::waiting(w.slots), 0u);
    EXPECT_EQ(Probe::available(w.slots), 1u);
    // held now contains just d's permit, and giving it back brings the free count from 1 to 2.
    w.held.clear();
    EXPECT_EQ(Probe::available(w.slots), 2u);
}

// Both of 2 permits are taken. Two releases of the moved permit and the reset of its source
// together give back one, and the reset of second brings the count to 2.
TEST(AsyncSemaphore, TryAcquireTakesWhatIsFreeAndAPermitGivesBackOnce) {
    AsyncSemaphore slots(2);
    auto first = slots.try_acquire();
    auto second = slots.try_acquire();
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(slots.try_acquire());
    AsyncSemaphore::Permit moved = std::move(*first);
    moved.release();
    moved.release();
    first.reset();  // the moved-from permit gives nothing back
    EXPECT_EQ(Probe::available(slots), 1u);
    second.reset();
    EXPECT_EQ(Probe::available(slots), 2u);
}


TEST(AsyncSemaphore, AbandonedWaitersResumeWithoutAPermitAndTakeNoneLater) {
    Waiters w;
    w.wait("a");
    w.wait("b");
    w.wait("c");
    w.wait("d");
    // a and b hold the two permits, so c and d are the ones still waiting.
    w.slots.abandon_waiters();
    w.settle();
    EXPECT_EQ(w.got, (std::vector<std::string>{"a", "b", "c abandoned", "d abandoned"}));
    EXPECT_EQ(Probe::waiting(w.slots), 0u);
    // Four permits are dropped here, but c's and d's are empty, so the count rises by 2 and not by
    // 4.
    w.held.clear();
    EXPECT_EQ(Probe::available(w.slots), 2u) << "an empty permit gives nothing back";
}

}  // namespace
}  // namespace orvane::ipc
