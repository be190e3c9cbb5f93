/*
 * Follows a delete request from the agent's call to the answer it reads later, by way of the
 * user's approval, denial or silence. queue_delete() uses up the deletes that pass at once and
 * returns the id of one that waits; approve(), deny_confirmation() and list_confirmation_cards()
 * take the user's side, and get_confirmation reads the outcome as the agent. The tests move the
 * fixture's clock with at() to age requests, and change its database directly to bring about what
 * the agent didn't do itself.
 */
#include "confirm/request_answers.hpp"
#include "ops/op_fixture.hpp"

namespace orvane::bridge::confirm {
namespace {

using nlohmann::json;
using ops::testing::kNow;

constexpr std::int64_t kDay = 24 * 60 * 60;

class RequestAnswers : public ops::testing::OpTest {
protected:
    void SetUp() override {
        OpTest::SetUp();
        deleter = add_client("deleter", {db::AgentScope::read, db::AgentScope::write, db::AgentScope::delete_},
                             std::nullopt);
    }
    // Five deletes at once the first time, then one waiting for `task`; its
    // request id.
    std::string queue_delete(const std::string& task) {
        // exchange() sets the flag and returns its old value, so the five filler deletes run on
        // the first call only. Later calls rely on those still counting, which holds while the
        // clock has barely moved.
        if (std::exchange(warmed, true)) {
            const auto e = refused(deleter, "delete_task", {{"id", task}});
            return e.fields.at("confirmation_id").get<std::string>();
        }
        std::vector<json> items;
        // The task's id is part of each filler title, as in "Filler 0" followed by the id.
        for (int i = 0; i < 5; ++i) items.push_back({{"title", "Filler " + std::to_string(i) + task}});
        const auto made = ok(writer, "create_tasks", {{"items", items}});
        // ok() expects each of the five to be carried out without asking. The delete of the wanted
        // task is then the sixth, the first that has to wait.
        for (const auto& r : made["results"]) ok(deleter, "delete_task", {{"id", r["task"]["id"]}});
        const auto e = refused(deleter, "delete_task", {{"id", task}});
        EXPECT_EQ(e.code, BridgeErrorCode::pending_confirmation);
        return e.fields.at("confirmation_id").get<std::string>();
    }
    std::string make_task(std::string title) {
        return ok(writer, "create_tasks", {{"items", {{{"title", title}}}}})["results"][0]["task"]["id"];
    }
    // Plays the user's approval at the clock's present time, so a test that calls at() first
    // approves at that later moment.
    ipc::Outcome<DecisionAnswer> approve(std::string_view id) {
        ops::NullChangeSink quiet;
        const ApprovalRun run{domain::timestamp_now(clock), domain::local_now(clock, zones).date, true, zones, clock,
                              quiet, {}};
        return approve_confirmation(*database, id, run);
    }
    std::string asked(std::string_view id, std::string_view member) {
        auto a = ok(deleter, "get_confirmation", {{"id", id}});
        return a.contains(member) ? a[member].dump() : "";
    }
    db::ApiClient deleter;
    // The test framework builds a new fixture for each test, so each one starts with its five
    // deletes unused.
    bool warmed = false;
};

TEST_F(RequestAnswers, AnApprovalChecksTheTaskAgainAndStoresTheRefusal) {
    const auto task = make_task("Old receipts");
    const auto id = queue_delete(task);
    // The user deleted it meanwhile: nothing to carry out, nothing recorded.
    ASSERT_TRUE(database->delete_task(*base::Uuid::parse(task)));
    // Counts from Unix time 0, so it takes in the whole history: the five fillers and not the
    // waiting delete. The same count after the approval shows that a refused approval records no
    // successful delete. ASSERT_TRUE on the result is needed too, since a failed read might never
    // reach the EXPECT inside.
    const auto before = database->agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        EXPECT_EQ(*w.count_recent_actions("deleter", "delete_task", "OK", *domain::Timestamp::from_unix(0)), 5);
        return {};
    });
    ASSERT_TRUE(before);
    const auto answer = approve(id);
    // The approval call itself succeeds; it is the request that ends as denied, with the reason in
    // the answer. Only a request that can't be decided at all gives an error, as the second
    // approval at the end does.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, "denied");
    EXPECT_EQ((*answer->reason)["code"], "NOT_FOUND");
    EXPECT_FALSE(answer->result);
    auto a = ok(deleter, "get_confirmation", {{"id", id}});
    EXPECT_EQ(a["status"], "denied");
    EXPECT_EQ(a["reason"]["code"], "NOT_FOUND");
    EXPECT_FALSE(a.contains("result"));
    ASSERT_TRUE(database->agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        EXPECT_EQ(*w.count_recent_actions("deleter", "delete_task", "OK", *domain::Timestamp::from_unix(0)), 5);
        return {};
    }));
    // The stored refusal counts as an answer, so the request can't be approved again in the hope
    // of another outcome.
    EXPECT_EQ(ipc::failure_text(approve(id).error()), kAlreadyAnswered);
}

TEST_F(RequestAnswers, ADayLaterNothingCanBeDecidedAndTheAgentHearsItExpired) {
    // One request for each way of meeting the expiry: denying, approving and asking. Sharing one
    // would let the first call change what the next one finds.
    const auto deny_me = queue_delete(make_task("First"));
    const auto approve_me = queue_delete(make_task("Second"));
    const auto ask_me = queue_delete(make_task("Third"));
    // Exactly 86400 seconds after the requests were made, so this fixes the boundary: at 24 hours
    // a request has already expired, not one second later.
    at(kNow + kDay);
    EXPECT_EQ(ipc::failure_text(deny_confirmation(*database, deny_me, domain::timestamp_now(clock), {}).error()),
              kRequestExpired);
    EXPECT_EQ(ipc::failure_text(approve(approve_me).error()), kRequestExpired);
    auto a = ok(deleter, "get_confirmation", {{"id", ask_me}});
    EXPECT_EQ(a["status"], "expired");
    EXPECT_EQ(a["message"], "Nobody answered within 24 hours, so nothing was changed. Ask again if it's still wanted.");
    EXPECT_EQ(a["decided_at"], "2025-12-30T12:00:00Z");
    auto cards = list_confirmation_cards(*database, domain::timestamp_now(clock), {});
    ASSERT_TRUE(cards);
    // None of the three requests is shown to the user any more, whether or not somebody tried to
    // decide it.
    EXPECT_TRUE(cards->empty());
}

TEST_F(RequestAnswers, ARevokedConnectionsRequestsAreGone) {
    const auto id = queue_delete(make_task("Anything"));
    // Removing the client takes its waiting requests along, so both decisions report the request
    // as gone, not as expired or answered.
    ASSERT_TRUE(database->delete_api_client("deleter"));
    EXPECT_EQ(ipc::failure_text(approve(id).error()), kRequestGone);
    EXPECT_EQ(ipc::failure_text(deny_confirmation(*database, id, domain::timestamp_now(clock), {}).error()),
              kRequestGone);
}

TEST_F(RequestAnswers, TheCardNeverShowsALockedTasksTitle) {
    const auto open = make_task("Plain title");
    const auto locked = make_task("Secret title");
    const auto open_id = queue_delete(open);
    at(kNow + 1);  // listed oldest first
    const auto locked_id = queue_delete(locked);
    // The task is locked after its delete was queued, so the card has to go by the task as it is
    // when the cards are listed. A title kept from the time of the request would show here.
    const auto locked_now = database->write_task(*base::Uuid::parse(locked), "#888888",
                                                 [](const std::optional<domain::Task>& live) {
                                                     // Dereferenced without a check because make_task()
                                                     // has just created this task and nothing has deleted
                                                     // it.
                                                     auto t = *live;
                                                     t.is_locked = true;
                                                     return std::optional(db::Database::TaskWrite{t, {}});
                                                 });
    // Two layers: the first tells whether the write went through, the second whether it yielded a
    // value.
    ASSERT_TRUE(locked_now && *locked_now);
    auto cards = list_confirmation_cards(*database, domain::timestamp_now(clock), {});
    ASSERT_TRUE(cards);
    ASSERT_EQ(cards->size(), 2u);
    EXPECT_EQ((*cards)[0]["id"], open_id);
    EXPECT_EQ(json((*cards)[0]["delete_task"]), (json{{"id", open}, {"title", "Plain title"}, {"locked", false}}));
    EXPECT_EQ((*cards)[1]["id"], locked_id);
    // The locked task keeps its id on the card, but the title is null and locked is true, so the
    // page can tell a hidden title from an empty one.
    EXPECT_EQ(json((*cards)[1]["delete_task"]), (json{{"id", locked}, {"title", nullptr}, {"locked", true}}));
    EXPECT_EQ((*cards)[1]["client_name"], "Agent deleter");
    EXPECT_EQ((*cards)[1]["still_possible"], true);
}

TEST_F(RequestAnswers, WhatADoneResultSaysToTheAgent) {
    // All four requests are stored as done, even those holding an error, so the message can depend
    // on the stored result alone: running, interrupted, any other error such as SHARE_NOT_OWNER,
    // or a plain result.
    const struct {
        const char* result;
        const char* message_start;
    } cases[] = {
        {R"({"status":"running"})", "The user approved this, and Orvane is doing it now."},
        {R"({"error":"SHARE_INTERRUPTED"})", "The user approved this, but Orvane closed before it was finished"},
        {R"({"error":"SHARE_NOT_OWNER"})", "The user approved this, but sharing didn't go through."},
        {R"({"invite_id":"i"})", "The user approved this, and it was carried out."},
    };
    for (const auto& c : cases) {
        std::string id;
        // Queues and decides the request straight in the database, without an approval, so that
        // any result text can be put in place. The callback can only return a bool, so the id
        // leaves through the captured variable, and TRY passes on a database error at once.
        ASSERT_TRUE(database->agent_work(db::agent_actor("x"), [&](db::AgentWork& w) -> db::DbResult<bool> {
            auto q = TRY(w.queue_confirmation("deleter", "share_list", c.result, domain::timestamp_now(clock)));
            id = q.request->id;
            return TRY(w.decide_confirmation(id, "done", std::string(c.result), domain::timestamp_now(clock)));
        }));
        auto a = ok(deleter, "get_confirmation", {{"id", id}});
        EXPECT_EQ(a["status"], "done") << c.result;
        EXPECT_TRUE(a["message"].get<std::string>().starts_with(c.message_start)) << c.result;
        // The agent gets the stored result parsed, as a JSON object and not as a string.
        EXPECT_EQ(a["result"], json::parse(c.result));
    }
}

}  // namespace
}  // namespace orvane::bridge::confirm
