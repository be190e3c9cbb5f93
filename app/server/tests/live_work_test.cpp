#include "realtime/live_work.hpp"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace orvane::server {
namespace {

// One thread, held by a first piece of work until `release`, so what follows queues in turns.
struct HeldPool {
    base::asio::thread_pool pool{1};
    std::promise<void> gate;
    std::promise<void> holding;
    std::mutex mutex;
    std::vector<std::string> ran;

    std::function<void()> note(std::string name) {
        return [this, name] {
            std::lock_guard lock(mutex);
            ran.push_back(name);
        };
    }
    // Returns once the thread is held.
    void hold(LiveWork& work, const std::string& account) {
        ASSERT_TRUE(work.submit(account, [this, future = gate.get_future().share()] {
            holding.set_value();
            future.wait();
        }));
        holding.get_future().wait();
    }
};

TEST(LiveWork, AccountsTakeTurnsWhateverOneOfThemQueued) {
    HeldPool held;
    LiveWork work(held.pool, {100, 100, 0, 1});
    held.hold(work, "a");
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(work.submit("a", held.note("a" + std::to_string(i))));
    ASSERT_TRUE(work.submit("b", held.note("b0")));
    ASSERT_TRUE(work.submit("c", held.note("c0")));
    ASSERT_TRUE(work.submit("b", held.note("b1")));
    held.gate.set_value();
    held.pool.join();
    EXPECT_EQ(held.ran, (std::vector<std::string>{"a0", "b0", "c0", "a1", "b1", "a2", "a3", "a4"}));
}

TEST(LiveWork, PlacesAreChargedByWhatIsHeldAndComeBack) {
    HeldPool held;
    // Six in all, five an account, the last two only for accounts holding none.
    LiveWork work(held.pool, {6, 5, 2, 1});
    held.hold(work, "a");
    // (account, taken)
    std::vector<std::pair<std::string, bool>> asks = {
        {"a", true}, {"a", true}, {"a", true}, {"a", false},  // a's fifth would take a reserved place
        {"b", true}, {"c", true}, {"d", false},               // all six held
    };
    for (const auto& [account, taken] : asks)
        EXPECT_EQ(work.submit(account, held.note(account)), taken) << account;
    held.gate.set_value();
    held.pool.join();
    EXPECT_EQ(held.ran.size(), 5u);
    base::asio::thread_pool again(1);
    LiveWork after(again, {1, 1, 0, 1});
    EXPECT_TRUE(after.submit("a", [] {}));
    again.join();
    EXPECT_TRUE(after.submit("a", [] {})) << "a finished piece gives its place back";
    again.join();
}

}  // namespace
}  // namespace orvane::server
