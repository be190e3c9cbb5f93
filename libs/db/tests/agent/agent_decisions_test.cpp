/*
 * Tests how queued confirmations are answered, expire and have their results replaced, through
 * agent_work and agent_read on a pooled store. The fixture adds one client, queue() files requests
 * under it, and times are passed in as offsets from kT0, so no test waits on a real clock. Some
 * tests reach past the interface with raw SQL to set up a state it would not produce.
 */
#include <gtest/gtest.h>

#include "database_access.hpp"
#include "store/store_ops_fixture.hpp"

namespace orvane::db {
namespace {

using namespace testing;

domain::Timestamp at(std::int64_t seconds) { return *domain::Timestamp::from_unix(seconds); }
constexpr std::int64_t kDay = 24 * 60 * 60;
constexpr std::int64_t kT0 = 1'741'176'000;

class AgentDecisions : public PooledStore {
protected:
    void SetUp() override {
        PooledStore::SetUp();
        database.emplace(DatabaseAccess::owning(db));
        ASSERT_TRUE(raw().execute("INSERT INTO api_clients (id, name, token_hash, created_at) VALUES "
                                  "('a', 'A', zeroblob(32), '2025-01-01T00:00:00Z')"));
    }
    // An ASSERT inside body returns from body alone, so the work still ends with true and the test
    // goes on after this call.
    template <class F>
    void work(F&& body) {
        auto r = database->agent_work(Actor{"agent", "A"}, [&](AgentWork& w) -> DbResult<bool> {
            body(w);
            return true;
        });
        ASSERT_TRUE(r) << to_string(r.error());
    }
    // when is the moment the request is queued, and its day of waiting counts from there. Tests
    // pass an earlier or later one to move the deadline.
    std::string queue(std::string payload, std::int64_t when = kT0) {
        std::string id;
        work([&](AgentWork& w) { id = w.queue_confirmation("a", "delete_task", payload, at(when))->request->id; });
        return id;
    }
    std::optional<Database> database;
};

TEST_F(AgentDecisions, AStatusThisVersionDoesntKnowFailsTheRead) {
    const auto id = queue(R"({"task_id":"x"})");
    // Written by a later version, past the check this one's schema has.
    ASSERT_TRUE(raw().execute("PRAGMA ignore_check_constraints = ON"));
    // The UPDATE has no WHERE clause; the request queued above is the only row in the table.
    ASSERT_TRUE(raw().execute("UPDATE api_confirmations SET status = 'held', payload_json = NULL"));
    auto r = database->agent_work(Actor{"agent", "A"}, [&](AgentWork& w) -> DbResult<bool> {
        // TRY hands the error of the read out through agent_work, so its kind and message can be
        // checked below.
        TRY(w.load_confirmation(id, false, at(kT0 + 1)));
        return true;
    });
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, DbError::Kind::internal);
    EXPECT_EQ(r.error().message, "unknown confirmation status \"held\"");
}

TEST_F(AgentDecisions, TheFirstAnswerWinsAndADayEndsTheWait) {
    const auto id = queue(R"({"task_id":"x"})");
    const auto late = queue(R"({"task_id":"y"})");
    work([&](AgentWork& w) {
        EXPECT_TRUE(*w.decide_confirmation(id, "done", R"({"deleted":true})", at(kT0 + 10)));
        // A late answer is no error: the call succeeds with false, and the load below shows that
        // the first status and time are unchanged.
        EXPECT_FALSE(*w.decide_confirmation(id, "denied", std::nullopt, at(kT0 + 11)));
        const auto done = *w.load_confirmation(id, true, at(kT0 + 12));
        ASSERT_TRUE(done);
        EXPECT_EQ(done->status, "done");
        EXPECT_EQ(done->result_json, R"({"deleted":true})");
        // The payload is gone once the request has been answered, even though the load asks for
        // it.
        EXPECT_FALSE(done->payload_json);
        EXPECT_EQ(done->decided_at, at(kT0 + 10));

        // At the second its day ends it can no longer be decided, and the
        // next read finds it expired as of that read.
        EXPECT_FALSE(*w.decide_confirmation(late, "done", std::nullopt, at(kT0 + kDay)));
        const auto expired = *w.load_confirmation(late, true, at(kT0 + kDay + 5));
        ASSERT_TRUE(expired);
        EXPECT_EQ(expired->status, "expired");
        EXPECT_FALSE(expired->payload_json);
        EXPECT_EQ(expired->decided_at, at(kT0 + kDay + 5));
        EXPECT_FALSE(*w.load_confirmation("nope", false, at(kT0)));
        // Here the call itself fails, unlike the false values above: "expired" is not a status
        // that a caller may give as an answer.
        EXPECT_FALSE(w.decide_confirmation(id, "expired", std::nullopt, at(kT0)));
    });
}

TEST_F(AgentDecisions, TheWaitingListLeavesFileContentOutAndExpiresWhatIsDue) {
    // Queued a day before kT0, so its deadline falls on kT0 and has passed when the list is read
    // at kT0 + 2.
    const auto old = queue(R"({"task_id":"old"})", kT0 - kDay);
    // Queued before the task below but with a later time, so the expected order shows that the
    // list goes by time and not by insertion.
    const auto file = queue(R"({"content":"c2VjcmV0","format":"csv"})", kT0 + 1);
    const auto task = queue(R"({"task_id":"x"})", kT0);
    work([&](AgentWork& w) {
        const auto waiting = *w.waiting_confirmations(at(kT0 + 2));
        ASSERT_EQ(waiting.size(), 2u);
        EXPECT_EQ(waiting[0].id, task);
        EXPECT_EQ(waiting[1].id, file);
        // The list drops the content key and keeps the rest, while loading the single request
        // further down returns the whole payload.
        EXPECT_EQ(waiting[1].payload_json, R"({"format":"csv"})");
        EXPECT_EQ((*w.load_confirmation(old, false, at(kT0)))->status, "expired");
        EXPECT_EQ((*w.load_confirmation(file, true, at(kT0 + 2)))->payload_json,
                  R"({"content":"c2VjcmV0","format":"csv"})");
    });
}

TEST_F(AgentDecisions, DoneResultsAreSwappedOnceAndRunningOnesSettled) {
    const auto running = queue(R"({"n":1})");
    const auto other = queue(R"({"n":2})");
    const auto denied = queue(R"({"n":3})");
    work([&](AgentWork& w) {
        ASSERT_TRUE(*w.decide_confirmation(running, "done", R"({"status":"running"})", at(kT0 + 1)));
        ASSERT_TRUE(*w.decide_confirmation(other, "done", R"({"collected":false,"format":"csv"})", at(kT0 + 1)));
        // Holds the same result text as the running request but was denied, to show that swapping,
        // settling and storing touch done requests only.
        ASSERT_TRUE(*w.decide_confirmation(denied, "denied", R"({"status":"running"})", at(kT0 + 1)));
        // nlohmann::json keeps object keys sorted, so their order here makes no difference to the
        // comparison.
        const auto expected = nlohmann::json{{"format", "csv"}, {"collected", false}};
        EXPECT_TRUE(*w.swap_confirmation_result(other, expected, R"({"collected":true})"));
        // The first swap replaced the result, so the same expected value no longer matches and a
        // second taker gets false.
        EXPECT_FALSE(*w.swap_confirmation_result(other, expected, R"({"collected":"again"})"));
        EXPECT_FALSE(*w.swap_confirmation_result(denied, nlohmann::json{{"status", "running"}}, "{}"));
        // Just one result is settled: the other done request no longer holds a running status, and
        // the third was denied.
        EXPECT_EQ(*w.settle_running_results(R"({"error":"SHARE_INTERRUPTED"})"), 1);
        EXPECT_EQ((*w.load_confirmation(running, false, at(kT0 + 2)))->result_json, R"({"error":"SHARE_INTERRUPTED"})");
        EXPECT_EQ((*w.load_confirmation(other, false, at(kT0 + 2)))->result_json, R"({"collected":true})");
        EXPECT_EQ((*w.load_confirmation(denied, false, at(kT0 + 2)))->result_json, R"({"status":"running"})");
        EXPECT_TRUE(*w.store_confirmation_result(other, R"({"status":"done"})"));
        EXPECT_FALSE(*w.store_confirmation_result(denied, R"({"status":"done"})"));
    });
}

TEST_F(AgentDecisions, AReadCantAnswer) {
    // Both calls fail inside agent_read, even for an id that doesn't exist, where agent_work gives
    // an empty value. The errors are checked on the spot and not passed on, so the read as a whole
    // succeeds.
    auto r = database->agent_read([&](AgentWork& w) -> DbResult<void> {
        EXPECT_FALSE(w.load_confirmation("x", false, at(kT0)));
        EXPECT_FALSE(w.waiting_confirmations(at(kT0)));
        return {};
    });
    EXPECT_TRUE(r);
}

}  // namespace
}  // namespace orvane::db
