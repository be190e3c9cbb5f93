/*
 * Runs delete_task through the fixture's ok and refused helpers, on a clock the tests move with
 * at(). Deletes inside a ten-minute window are counted, and once five are in it a further call
 * leaves a waiting request in sink instead of deleting. Both tests create their tasks as writer
 * and delete them as deleter, the client that is given the delete scope here.
 */
#include "ops/op_fixture.hpp"

namespace orvane::bridge::ops {
namespace {

using nlohmann::json;
using testing::kNow;
using testing::OpTest;

class DeleteTask : public OpTest {
protected:
    void SetUp() override {
        OpTest::SetUp();
        deleter = add_client("deleter", {db::AgentScope::read, db::AgentScope::write, db::AgentScope::delete_}, std::nullopt);
    }
    std::vector<std::string> make(int n) {
        std::vector<json> items;
        for (int i = 0; i < n; ++i) items.push_back({{"title", "Task " + std::to_string(i)}});
        const auto a = ok(writer, "create_tasks", {{"items", items}});
        std::vector<std::string> ids;
        for (const auto& r : a["results"]) ids.push_back(r["task"]["id"]);
        return ids;
    }
    db::ApiClient deleter;
};

TEST_F(DeleteTask, TheSixthDeleteInTenMinutesWaitsForTheUser) {
    const auto ids = make(9);
    EXPECT_EQ(refused(writer, "delete_task", {{"id", ids[0]}}).code, BridgeErrorCode::forbidden_scope);
    // These fall at 0, 60, 120, 180 and 240 seconds, so at 300 all five are still inside the
    // window and the next one must wait.
    for (int i = 0; i < 5; ++i) {
        at(kNow + i * 60);
        const auto a = ok(deleter, "delete_task", {{"id", ids[i]}});
        EXPECT_EQ(a, (json{{"deleted", true}, {"id", ids[i]}})) << i;
    }
    EXPECT_EQ(live_tasks(), 4u);
    at(kNow + 300);
    auto e = refused(deleter, "delete_task", {{"id", ids[5]}});
    EXPECT_EQ(e.code, BridgeErrorCode::pending_confirmation);
    EXPECT_TRUE(e.message.starts_with("You've deleted several tasks in the last few minutes"));
    EXPECT_EQ(e.fields["operation"], "delete_task");
    EXPECT_EQ(e.fields["expires_at"], "2025-12-30T12:05:00Z");
    ASSERT_EQ(sink.waiting.size(), 1u);
    EXPECT_EQ(e.fields["confirmation_id"], sink.waiting[0]);
    EXPECT_EQ(live_tasks(), 4u);
    // The same request again is the same waiting one.
    const std::string first = sink.waiting[0];
    EXPECT_EQ(refused(deleter, "delete_task", {{"id", ids[5]}}).fields["confirmation_id"], first);
    // 601 seconds after the first delete only four remain inside the window.
    at(kNow + 601);
    // The delete at 0 has left the window, those at 60 to 240 still count. The request waiting for
    // ids[5] takes no place among them, or this call would wait too.
    EXPECT_EQ(ok(deleter, "delete_task", {{"id", ids[6]}})["deleted"], true);
    EXPECT_EQ(live_tasks(), 3u);
}

TEST_F(DeleteTask, AClientHasAtMostTwentyWaitingRequests) {
    const auto ids = make(30);
    for (int i = 0; i < 5; ++i) ok(deleter, "delete_task", {{"id", ids[i]}});
    // Indexes 5 to 24 make twenty requests, each for a different task, because a repeat for the
    // same task returns the request already waiting and adds none.
    for (int i = 5; i < 25; ++i)
        EXPECT_EQ(refused(deleter, "delete_task", {{"id", ids[i]}}).code, BridgeErrorCode::pending_confirmation) << i;
    const auto e = refused(deleter, "delete_task", {{"id", ids[25]}});
    EXPECT_EQ(e.code, BridgeErrorCode::confirmation_limit);
    EXPECT_EQ(e.fields.at("waiting"), 20);
    // A day later they have expired, and the deletes run at once again.
    at(kNow + 24 * 60 * 60 + 1);
    // The jump clears both limits: the five deletes have left the ten-minute window as well.
    EXPECT_EQ(ok(deleter, "delete_task", {{"id", ids[25]}})["deleted"], true);
}

}  // namespace
}  // namespace orvane::bridge::ops
