/*
 * Sends tool calls of several clients through the dispatcher and checks what surrounds an
 * operation: which refusal wins, which actor a changed row carries, and what the window is told.
 * The scope is tested first, then the arguments, then the operation runs. Changes that succeed
 * arrive in sink as one push per request, holding one entry for each row it wrote.
 */
#include "ops/op_fixture.hpp"

namespace orvane::bridge::ops {
namespace {

using nlohmann::json;
using testing::OpTest;

class Dispatch : public OpTest {};

TEST_F(Dispatch, TheScopeIsTestedBeforeAnythingIsReadOrRun) {
    const auto none = add_client("none", {}, std::nullopt);
    // Malformed on purpose, since items has to be a list. The reader gets forbidden_scope for it
    // and the writer gets validation, which shows that the scope is settled before the arguments
    // are looked at.
    const json bad_items = {{"items", "not a list"}};
    const struct {
        const db::ApiClient* client;
        std::string_view tool;
        json args;
        BridgeErrorCode code;
        std::string_view message;
    } cases[] = {
        {&reader, "create_tasks", bad_items, BridgeErrorCode::forbidden_scope,
         "This client doesn't have permission for that."},
        {&reader, "complete_task", json::object(), BridgeErrorCode::forbidden_scope,
         "This client doesn't have permission for that."},
        {&reader, "share_list", json::object(), BridgeErrorCode::forbidden_scope,
         "This client doesn't have permission for that."},
        {&writer, "create_tasks", bad_items, BridgeErrorCode::validation, "Some of what was sent isn't valid."},
        {&writer, "status", json::object(), BridgeErrorCode::internal,
         "This operation isn't available in this version of Orvane."},
        {&none, "help", json::object(), BridgeErrorCode::internal,
         "This operation isn't available in this version of Orvane."},
        {&reader, "get_task", {{"id", "20000000-0000-4000-8000-000000000009"}}, BridgeErrorCode::not_found,
         "That isn't there, or this client can't see it."},
        // Tools without an operation yet still read their arguments first.
        {&reader, "list_tags", {{"limit", "x"}}, BridgeErrorCode::validation, "Some of what was sent isn't valid."},
        {&reader, "export_plain", {{"format", "csv"}, {"confirm_unencrypted", true}}, BridgeErrorCode::forbidden_scope,
         "This client doesn't have permission for that."},
        {&reader, "undo_import", {{"batch_id", "20000000-0000-4000-8000-000000000009"}}, BridgeErrorCode::forbidden_scope,
         "This client doesn't have permission for that."},
        {&none, "get_confirmation", {{"id", "20000000-0000-4000-8000-000000000009"}},
         BridgeErrorCode::not_found, "That isn't there, or this client can't see it."},
    };
    for (const auto& c : cases) {
        const auto e = refused(*c.client, c.tool, c.args);
        EXPECT_EQ(e.code, c.code) << c.tool;
        EXPECT_EQ(e.message, c.message) << c.tool;
        // A tool without an operation answers internal together with a retry hint of 2. For the
        // other codes the hint is not checked.
        if (c.code == BridgeErrorCode::internal) { EXPECT_EQ(e.retry_after, 2u) << c.tool; }
    }
    // The writer does hold the scope for create_tasks, so a count of zero also shows that its
    // malformed call wrote no row before it was refused.
    EXPECT_EQ(live_tasks(), 0u);
}

TEST_F(Dispatch, ChangesAreMadeByTheAgentAndTheDatabaseKeepsItsOwnActor) {
    const auto made = ok(writer, "create_tasks", {{"items", {{{"title", "Call the bank"}}}}});
    ASSERT_EQ(made["succeeded"], 1);
    // The page's own write afterwards is not the agent's.
    auto task = *database->load_task(*base::Uuid::parse(made["results"][0]["task"]["id"].get<std::string>()));
    ASSERT_TRUE(task);
    // The row is read back through the fixture's own database handle, yet it must still carry the
    // agent's device id from the moment it was written.
    EXPECT_EQ(task->device_id, "agent-api");
}

TEST_F(Dispatch, TheWindowHearsOnlyTheRowsOfItsOwnRequest) {
    // Two requests in the same millisecond of the same client.
    ok(writer, "create_tasks", {{"items", {{{"title", "One"}}, {{"title", "Two"}}}}});
    ok(writer, "create_tasks", {{"items", {{{"title", "Three"}}}}});
    ASSERT_EQ(sink.pushes.size(), 2u);
    // The first request wrote two rows and the second wrote one. If rows were gathered by client
    // and time alone, the second push would hold One and Two as well, because the clock does not
    // move between the calls.
    EXPECT_EQ(sink.pushes[0].size(), 2u);
    ASSERT_EQ(sink.pushes[1].size(), 1u);
    EXPECT_EQ(sink.wakes, 2);
    const auto& e = sink.pushes[1][0];
    EXPECT_EQ(e.client_id, "writer");
    EXPECT_EQ(e.client_name, "Agent writer");
    EXPECT_EQ(e.action, "create_tasks");
    EXPECT_TRUE(e.can_undo);
    EXPECT_TRUE(e.batch_id);
    // The entry of the second request must be a new activity, not one of the two already pushed by
    // the first.
    EXPECT_NE(e.activity_id, sink.pushes[0][0].activity_id);
    EXPECT_NE(e.activity_id, sink.pushes[0][1].activity_id);
    // Nothing changed: nothing heard.
    ok(writer, "create_tasks", {{"items", {{{"title", "Three"}}}}});
    // The repeated title is still answered with ok, so a caller can't take a successful answer as
    // proof that a push followed.
    EXPECT_EQ(sink.pushes.size(), 2u);
}

}  // namespace
}  // namespace orvane::bridge::ops
