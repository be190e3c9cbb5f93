/*
 * Queues activity entries, groups them with group_agent_activity and compares the payloads as
 * exact JSON text, so key order and nulls are checked along with the values.
 */
#include <gtest/gtest.h>

#include "ops/change_relay.hpp"

namespace orvane::bridge::ops {
namespace {

// The client name is derived from the id: "a" becomes "Agent a".
ChangeEntry entry(std::string client, std::optional<std::string> batch, std::string action, std::int64_t id,
                  bool undo = true) {
    return {client, "Agent " + client, std::move(action), std::move(batch), id, undo};
}

TEST(ChangeRelay, EntriesGroupPerClientAndBatchInTheOrderFirstSeen) {
    // Client and batch together form the key. (a, none) is seen first, then (a, B1), then (b, B1),
    // which makes three groups; ids 3, 3 and 4 give the first a count of 2.
    const std::vector<ChangeEntry> queued = {
        entry("a", std::nullopt, "complete_task", 3),
        entry("a", "B1", "create_tasks", 1, false),
        entry("a", "B1", "create_tasks", 2),
        entry("b", "B1", "create_tasks", 7, false),
        entry("a", std::nullopt, "complete_task", 3),  // queued twice: counts once
        entry("a", std::nullopt, "reopen_task", 4),
    };
    const auto groups = group_agent_activity(queued);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(activity_group_payload(groups[0]),
              R"({"client_id":"a","client_name":"Agent a","count":2,"batch_id":null,)"
              R"("actions":["complete_task","reopen_task"],"activity_ids":[3,4],"can_undo":true})");
    // One entry that can be undone is enough for the group: id 1 can't, id 2 can. Client b has
    // only id 7, which can't.
    EXPECT_EQ(activity_group_payload(groups[1]),
              R"({"client_id":"a","client_name":"Agent a","count":2,"batch_id":"B1",)"
              R"("actions":["create_tasks"],"activity_ids":[1,2],"can_undo":true})");
    EXPECT_EQ(groups[2].client_id, "b");
    EXPECT_FALSE(groups[2].can_undo);
    EXPECT_TRUE(group_agent_activity({}).empty());
}

}  // namespace
}  // namespace orvane::bridge::ops
