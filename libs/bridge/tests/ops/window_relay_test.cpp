#include "ops/window_relay.hpp"

#include <gtest/gtest.h>

#include <mutex>

namespace orvane::bridge::ops {
namespace {

// Stands in for the page. The callbacks hold a pointer to this object, so it must be declared
// before the relay and outlive it.
struct Heard {
    std::mutex m;
    std::vector<std::pair<std::string, std::string>> events;
    int changed = 0;
    RelayPage page() {
        return {[this](std::string_view e, std::string p) {
                    std::lock_guard l(m);
                    events.emplace_back(e, std::move(p));
                    return true;
                },
                [] { return true; }, [this] { ++changed; }};
    }
};

TEST(WindowRelay, SendsTasksUpdatedThenOneActivityEventPerClientAndBatch) {
    Heard heard;
    WindowRelay relay(heard.page());
    relay.relay_now();
    ASSERT_EQ(heard.events.size(), 1u);  // nothing queued: tasks-updated alone
    EXPECT_EQ(heard.events[0], (std::pair<std::string, std::string>{"tasks-updated", "null"}));

    heard.events.clear();
    // The two pushes are merged by client and batch: b1 collects activities 1, 3 and 3 again,
    // giving a count of 2 and one action name. The change without a batch gets its own event.
    relay.push_changes({{"a", "Agent A", "add_steps", "b1", 1, true}, {"a", "Agent A", "complete_task", {}, 2, true}});
    relay.push_changes({{"a", "Agent A", "add_steps", "b1", 3, true}, {"a", "Agent A", "add_steps", "b1", 3, true}});
    relay.relay_now();
    ASSERT_EQ(heard.events.size(), 3u);
    EXPECT_EQ(heard.events[1].first, "bridge-activity");
    EXPECT_EQ(heard.events[1].second,
              R"({"client_id":"a","client_name":"Agent A","count":2,"batch_id":"b1","actions":["add_steps"],)"
              R"("activity_ids":[1,3],"can_undo":true})");
    EXPECT_NE(heard.events[2].second.find(R"("batch_id":null)"), std::string::npos);

    heard.events.clear();
    relay.relay_now();  // what was sent is not sent again
    EXPECT_EQ(heard.events.size(), 1u);
}

TEST(WindowRelay, AWakeUpStillPendingWhenItStopsIsSent) {
    Heard heard;
    {
        // With both durations at an hour, no timed send falls within the test, so the events come
        // from the relay's destructor at the end of this scope.
        WindowRelay relay(heard.page(), std::chrono::hours(1), std::chrono::hours(1));
        relay.push_changes({{"a", "Agent A", "update_task", {}, 7, true}});
        relay.wake();
        EXPECT_EQ(heard.changed, 1);
    }
    ASSERT_EQ(heard.events.size(), 2u);
    EXPECT_EQ(heard.events[0].first, "tasks-updated");
    EXPECT_EQ(heard.events[1].first, "bridge-activity");
}

}  // namespace
}  // namespace orvane::bridge::ops
