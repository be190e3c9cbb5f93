/*
 * Runs agent units of work against a pooled store seeded with two API clients, a and b. Tests that
 * expect a commit pass their body through the fixture's work helper, while the rollback and
 * read-only tests call the Database object directly so they can choose the body's result. Times
 * are passed in as values built from one base second, so key lifetimes, expiry and counting
 * windows are checked without waiting. Inside a body, calls run in sequence on the same store, and
 * later checks rely on rows left by earlier ones.
 */
#include <gtest/gtest.h>

#include "database_access.hpp"
#include "store/store_ops_fixture.hpp"

namespace orvane::db {
namespace {

using namespace testing;

// Dereferences the parsed result unchecked, so pass only seconds that from_unix accepts.
domain::Timestamp at(std::int64_t seconds) { return *domain::Timestamp::from_unix(seconds); }
constexpr std::int64_t kDay = 24 * 60 * 60;
constexpr std::int64_t kT0 = 1'741'176'000;

// Builds a successful activity row; tests change single fields afterwards, such as batch_id or
// result_code. A null key means the row claims no request key.
NewApiActivity row(std::string client, std::optional<std::string> key, std::int64_t when,
                   std::string action = "create_tasks") {
    NewApiActivity r;
    r.client_id = std::move(client);
    r.request_key = std::move(key);
    r.action = std::move(action);
    r.entity = "task";
    r.result_code = "OK";
    r.at = at(when);
    return r;
}

class AgentWorkStore : public PooledStore {
protected:
    // The base setup has to run first, because db is handed to DatabaseAccess right after it. The
    // two clients are the ones the activity rows and confirmations below name.
    void SetUp() override {
        PooledStore::SetUp();
        database.emplace(DatabaseAccess::owning(db));
        ASSERT_TRUE(
            raw().execute("INSERT INTO api_clients (id, name, token_hash, created_at) VALUES "
                          "('a', 'A', zeroblob(32), '2025-01-01T00:00:00Z'), "
                          "('b', 'B', randomblob(32), '2025-01-01T00:00:00Z')"));
    }
    // Runs `body` in one committed agent unit of work.
    template <class F>
    void work(F&& body) {
        // Returning true is what commits; a body that returns false is rolled back. The body
        // itself returns void so that ASSERT macros can be used in it, but a failed ASSERT leaves
        // only the body, and the unit still commits.
        auto r = database->agent_work(Actor{"agent", "A"}, [&](AgentWork& w) -> DbResult<bool> {
            body(w);
            return true;
        });
        ASSERT_TRUE(r) << to_string(r.error());
    }
    // Optional because it can only be built in SetUp, once the base fixture has its db.
    std::optional<Database> database;
};

TEST_F(AgentWorkStore, RequestKeysAreHeldADayPerClient) {
    work([&](AgentWork& w) {
        const auto first = w.record_activity(row("a", "k1", kT0));
        ASSERT_TRUE(first);
        struct Case {
            const char* what;
            NewApiActivity row;
            bool taken;
        };
        // The cases run in order on one store. The key is taken at kT0, so client a is refused 60
        // seconds later, client b is not, and at kT0 + 86400 seconds the key is free again. The
        // last case therefore moves k1 to a new row, which the checks after the loop need.
        const Case cases[] = {
            {"the same key of the same client", row("a", "k1", kT0 + 60), true},
            {"the same key of another client", row("b", "k1", kT0 + 60), false},
            {"no key at all, twice", row("a", std::nullopt, kT0), false},
            {"no key at all, again", row("a", std::nullopt, kT0), false},
            {"the same key a day later", row("a", "k1", kT0 + kDay), false},
        };
        for (const auto& c : cases) {
            const auto r = w.record_activity(c.row);
            EXPECT_EQ(!r, c.taken) << c.what;
            if (c.taken) {
                EXPECT_EQ(r.error().kind, DbError::Kind::validation) << c.what;
                EXPECT_EQ(r.error().message, kRequestKeyTaken) << c.what;
            }
        }
        // The old row lost its key when it was taken afresh.
        const auto found = w.find_replayed_activity("a", "k1", at(kT0 + kDay));
        // Two layers are tested: the call succeeded, and it found a row.
        ASSERT_TRUE(found && *found);
        EXPECT_NE((*found)->id, *first);
        // The row now holding k1 dates from kT0 + kDay, so at this time it is a day and one second
        // old and no longer counts as a replay.
        EXPECT_FALSE(*w.find_replayed_activity("a", "k1", at(kT0 + 2 * kDay + 1)));
        ASSERT_TRUE(w.forget_request_key("a", "k1"));
        EXPECT_FALSE(*w.find_replayed_activity("a", "k1", at(kT0 + kDay)));
        // Recording at the very same second succeeds only because the key was forgotten just
        // before; otherwise it would be refused as taken.
        EXPECT_TRUE(w.record_activity(row("a", "k1", kT0 + kDay)));
    });
}

TEST_F(AgentWorkStore, RowsComeBackByIdBatchAndCount) {
    work([&](AgentWork& w) {
        auto one = row("a", std::nullopt, kT0, "delete_task");
        one.batch_id = "B1";
        const auto id1 = *w.record_activity(one);
        // The same row goes in twice: without a request key nothing marks it as a repeat, so it
        // gets its own id.
        const auto id2 = *w.record_activity(one);
        auto refused = row("a", std::nullopt, kT0, "delete_task");
        refused.result_code = "NOT_FOUND";
        const auto id3 = *w.record_activity(refused);
        // Asked for in the order id3, id1, but the result has id1 first, so callers can't match
        // rows to their ids by position.
        const std::int64_t ids[] = {id3, id1};
        const auto rows = w.activity_rows(ids);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), 2u);
        EXPECT_EQ((*rows)[0].id, id1);
        EXPECT_EQ((*rows)[1].result_code, "NOT_FOUND");
        EXPECT_EQ(w.batch_activity("B1")->size(), 2u);
        EXPECT_EQ((*w.batch_activity("B1"))[1].id, id2);
        // The two OK rows count and the NOT_FOUND one doesn't, as the result code is part of the
        // filter.
        EXPECT_EQ(*w.count_recent_actions("a", "delete_task", "OK", at(kT0 - 600)), 2);
        EXPECT_EQ(*w.count_recent_actions("a", "delete_task", "OK", at(kT0)),
                  0);  // strictly later
        EXPECT_EQ(*w.count_recent_actions("b", "delete_task", "OK", at(kT0 - 600)), 0);
    });
}

TEST_F(AgentWorkStore, WaitingRequestsAreReusedCappedAndExpire) {
    work([&](AgentWork& w) {
        const auto first = w.queue_confirmation("a", "delete_task", R"({"task_id":"x"})", at(kT0));
        ASSERT_TRUE(first && first->request);
        EXPECT_FALSE(first->reused);
        EXPECT_EQ(first->request->expires_at, at(kT0 + kDay));
        // Same client, action and payload while the first still waits: the caller gets the first
        // request back, not a second one.
        const auto again = w.queue_confirmation("a", "delete_task", R"({"task_id":"x"})", at(kT0 + 5));
        ASSERT_TRUE(again && again->request);
        EXPECT_TRUE(again->reused);
        EXPECT_EQ(again->request->id, first->request->id);
        // Starts at 1 because the first request already fills one place. Each payload differs, or
        // the call would reuse a request and not use up the cap.
        for (int i = 1; i < kConfirmationsPerClient; ++i)
            ASSERT_TRUE(
                w.queue_confirmation("a", "delete_task", "{\"n\":" + std::to_string(i) + "}", at(kT0))->request);
        // A full queue is not an error: the call succeeds with no request and reports how many are
        // waiting.
        const auto full = w.queue_confirmation("a", "delete_task", R"({"n":99})", at(kT0 + 10));
        ASSERT_TRUE(full);
        EXPECT_FALSE(full->request);
        EXPECT_EQ(full->waiting, kConfirmationsPerClient);
        // Another client has its own twenty.
        EXPECT_TRUE(w.queue_confirmation("b", "delete_task", R"({"n":99})", at(kT0 + 10))->request);
        // A day on, the waiting ones have expired and make room.
        const auto later = w.queue_confirmation("a", "delete_task", R"({"task_id":"x"})", at(kT0 + kDay));
        ASSERT_TRUE(later && later->request);
        EXPECT_FALSE(later->reused);
        EXPECT_NE(later->request->id, first->request->id);
    });
    // Expired rows stay in the table but lose their payload. The count equals the cap, since the
    // request queued last is still waiting and b's is filtered out.
    EXPECT_EQ(count("SELECT count(*) FROM api_confirmations WHERE client_id = "
                    "'a' AND status = 'expired' "
                    "AND payload_json IS NULL"),
              kConfirmationsPerClient);
}

TEST_F(AgentWorkStore, ARolledBackBodyLeavesNothingAndAReadCantWrite) {
    auto r = database->agent_work(Actor{"agent", "A"}, [&](AgentWork& w) -> DbResult<bool> {
        EXPECT_TRUE(w.record_activity(row("a", "gone", kT0)));
        return false;
    });
    // A rollback asked for by the body is a success that carries false, not an error.
    ASSERT_TRUE(r);
    EXPECT_FALSE(*r);
    EXPECT_EQ(count("SELECT count(*) FROM api_activity"), 0);
    auto read = database->agent_read([&](AgentWork& w) -> DbResult<void> {
        // The write is refused within the read unit, yet the unit itself succeeds because the body
        // ignores that refusal.
        EXPECT_FALSE(w.record_activity(row("a", "x", kT0)));
        return {};
    });
    EXPECT_TRUE(read);
}

TEST_F(AgentWorkStore, ATaskLeftWithoutAListIsAnInboxTaskToALimitedClient) {
    ASSERT_TRUE(
        raw().execute("INSERT INTO tasks (id, title, created_at, updated_at, "
                      "hlc_timestamp, device_id, order_key) VALUES "
                      "('20000000-0000-4000-8000-000000000001', 'loose', "
                      "'2025-01-01T10:00:00+00:00', "
                      "'2025-01-01T10:00:00+00:00', "
                      "'0000000000001:0000000000:dev', 'dev', 'n0')"));
    const auto id = *base::Uuid::parse("20000000-0000-4000-8000-000000000001");
    const auto inbox = *base::Uuid::parse("00000000-0000-4000-8000-000000000001");
    const auto other = *base::Uuid::parse("30000000-0000-4000-8000-000000000001");
    // No list limit at all (nullopt) sees the task, while an empty limit sees nothing; the two
    // must not be confused. A limit naming the inbox matches although the task's row names no
    // list.
    const struct {
        AgentLists lists;
        bool seen;
    } cases[] = {{std::nullopt, true},
                 {std::vector{inbox}, true},
                 {std::vector{other}, false},
                 {std::vector<base::Uuid>{}, false}};
    ASSERT_TRUE(database->agent_read([&](AgentWork& w) -> DbResult<void> {
        for (const auto& c : cases) EXPECT_EQ(TRY(w.visible_task(id, c.lists)).has_value(), c.seen);
        EXPECT_EQ(TRY(w.open_task_titles(inbox)).size(), 1u);
        return {};
    }));
}

}  // namespace
}  // namespace orvane::db
