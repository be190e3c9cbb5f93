/*
 * Checks how agent client records are stored, read, changed and cleared. Records go in through the
 * store functions and are checked twice, as raw column text and as records read back, so that an
 * encoding mistake shared by writer and reader still shows. Column forms that a typed record can't
 * hold, such as a two-byte token hash, are written by SQL through raw(). The last test follows a
 * record kept after a lookup by token hash while commits arrive from several connections; there
 * the order has to be lookup, change, then look again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "store/agent_clients.hpp"
#include "store/client_lookups.hpp"
#include "store/store_ops_fixture.hpp"

namespace orvane::db {
namespace {

using namespace testing;

// The result is dereferenced at once, so the values must be ones that from_unix accepts. As a
// reference point, 1'741'000'000 is 2025-03-03T11:06:40Z.
domain::Timestamp at(std::int64_t seconds, std::uint32_t nanos = 0) {
    return *domain::Timestamp::from_unix(seconds, nanos);
}

// The seed fills each byte of the token hash, so two clients collide on the hash exactly when
// their seeds are equal. The allow list, last use and suspension are left as ApiClient sets them;
// tests that need them fill them in.
ApiClient client(std::string id, std::uint8_t hash_seed, std::int64_t created = 1'741'000'000) {
    ApiClient c;
    c.id = id;
    c.name = "Tool " + id;
    c.token_hash.fill(hash_seed);
    c.permissions = {AgentScope::read};
    c.created_at = at(created);
    return c;
}

class AgentClients : public PooledStore {};

TEST_F(AgentClients, RecordsRoundTripWithTheirEncodings) {
    auto c = client("claude-code", 1);
    // The scopes are given as write, read, share, but permissions is a set, so the order given
    // here is lost and the column text below starts with read.
    c.permissions = {AgentScope::write, AgentScope::read, AgentScope::share};
    c.list_allow_list = std::vector{*base::Uuid::parse("10000000-0000-4000-8000-000000000001")};
    c.last_used_at = at(1'741'000'100, 987'654'321);
    ASSERT_OK(insert_api_client(db, c));
    auto e = client("empty-lists", 2, 1'741'000'001);
    // An empty list differs from an unset one. It has to be stored as [] and come back as a
    // present, empty vector, or the two states would merge.
    e.list_allow_list = std::vector<base::Uuid>{};
    ASSERT_OK(insert_api_client(db, e));

    EXPECT_EQ(text("SELECT permissions FROM api_clients WHERE id = 'claude-code'"), R"(["read","write","share"])");
    EXPECT_EQ(text("SELECT list_allow_list FROM api_clients WHERE id = 'claude-code'"),
              R"(["10000000-0000-4000-8000-000000000001"])");
    EXPECT_EQ(text("SELECT list_allow_list FROM api_clients WHERE id = 'empty-lists'"), "[]");
    EXPECT_EQ(count("SELECT count(*) FROM api_clients WHERE id = 'claude-code' AND list_allow_list IS NULL"), 0);
    // Milliseconds truncated, not rounded.
    EXPECT_EQ(text("SELECT last_used_at FROM api_clients WHERE id = 'claude-code'"), "2025-03-03T11:08:20.987Z");

    const auto back = get_api_client(db, "claude-code");
    ASSERT_OK(back);
    ASSERT_TRUE(back->has_value());
    // The record read back holds only what the column kept: 987'654'321 nanoseconds became .987,
    // which is 987'000'000. The expected value is cut the same way before the whole records are
    // compared.
    c.last_used_at = at(1'741'000'100, 987'000'000);
    EXPECT_EQ(**back, c);
    const auto by_hash = find_api_client_by_token_hash(db, e.token_hash);
    ASSERT_OK(by_hash);
    ASSERT_TRUE(by_hash->has_value());
    ASSERT_TRUE((*by_hash)->list_allow_list.has_value());
    EXPECT_TRUE((*by_hash)->list_allow_list->empty());
    TokenHash other{};
    other.fill(9);
    // A miss is a successful result holding an empty optional, not an error, both by hash and by
    // id.
    EXPECT_FALSE(find_api_client_by_token_hash(db, other)->has_value());
    EXPECT_FALSE(get_api_client(db, "nobody")->has_value());
}

// Each case damages or varies one column of an otherwise good row, then reads it both alone and
// through the list. The two must agree on whether the row is readable, so a single bad row fails
// the whole list.
TEST_F(AgentClients, StoredColumnsReadByTheirRules) {
    ASSERT_OK(insert_api_client(db, client("a", 1)));
    struct Case {
        // A fragment of SQL that goes straight after SET, so its quotes are part of the text.
        const char* set;
        std::optional<DbError::Kind> fails;  // none: reads
    };
    // For permissions, the shape decides: an array of strings reads even with repeats, unfamiliar
    // words or outer spaces, while trailing text, an object or a number inside the array is a json
    // error. The allow list is stricter, since a string that is no UUID fails. A time with an
    // offset reads, and a hash of the wrong length is reported as internal.
    const Case cases[] = {
        {"permissions = '[\"write\",\"read\",\"read\",\"admin\"]'", std::nullopt},
        {"permissions = '[\"Read\"]'", std::nullopt},
        {"permissions = ' [] '", std::nullopt},
        {"permissions = '[\"read\"] x'", DbError::Kind::json},
        {"permissions = '{\"read\":1}'", DbError::Kind::json},
        {"permissions = '[1]'", DbError::Kind::json},
        {"list_allow_list = '[\"nope\"]'", DbError::Kind::json},
        {"created_at = '2025-03-03T13:00:00+02:00'", std::nullopt},
        {"created_at = 'yesterday'", DbError::Kind::date_time},
        {"suspended_at = 'soon'", DbError::Kind::date_time},
        {"token_hash = x'0011'", DbError::Kind::internal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // Starting again from one fresh row keeps the damage of one case out of the next.
        ASSERT_OK(raw().execute_batch("DELETE FROM api_clients"));
        ASSERT_OK(insert_api_client(db, client("a", 1)));
        // Bad rows need the table's own checks off.
        ASSERT_OK(raw().execute_batch("PRAGMA ignore_check_constraints = ON"));
        ASSERT_OK(raw().execute_batch(std::string("UPDATE api_clients SET ") + c.set));
        // The checks are switched back on before the reads, and so also before the next case
        // inserts its row.
        ASSERT_OK(raw().execute_batch("PRAGMA ignore_check_constraints = OFF"));
        const auto got = get_api_client(db, "a");
        const auto listed = list_api_clients(db);
        if (c.fails) {
            ASSERT_FALSE(got);
            EXPECT_EQ(got.error().kind, *c.fails);
            EXPECT_FALSE(listed);
        } else {
            ASSERT_OK(got);
            EXPECT_TRUE(listed);
        }
    }
    ASSERT_OK(raw().execute_batch("DELETE FROM api_clients"));
    ASSERT_OK(insert_api_client(db, client("a", 1)));
    // The repeat and the word admin are dropped on reading, which leaves the set of read and
    // write. Writing that set back replaces the column text, so what reading dropped is then gone
    // from the table too.
    ASSERT_OK(raw().execute("UPDATE api_clients SET permissions = '[\"write\",\"read\",\"read\",\"admin\"]'"));
    const auto mixed = get_api_client(db, "a");
    EXPECT_EQ((*mixed)->permissions, (std::set{AgentScope::read, AgentScope::write}));
    ASSERT_OK(set_client_scopes(db, "a", (*mixed)->permissions));
    EXPECT_EQ(text("SELECT permissions FROM api_clients"), R"(["read","write"])");
    ASSERT_OK(raw().execute("UPDATE api_clients SET created_at = '2025-03-03T13:00:00+02:00'"));
    // 13:00 at +02:00 is 11:00 UTC. 1'741'006'800 is 13:00 UTC on that day, and taking off 7200
    // seconds gives the expected instant.
    EXPECT_EQ((*get_api_client(db, "a"))->created_at, at(1'741'006'800 - 7200));
    ASSERT_OK(raw().execute_batch("PRAGMA ignore_check_constraints = ON"));
    ASSERT_OK(raw().execute("UPDATE api_clients SET token_hash = x'0011'"));
    ASSERT_OK(raw().execute_batch("PRAGMA ignore_check_constraints = OFF"));
    EXPECT_EQ(get_api_client(db, "a").error().message, "a client's token hash isn't 32 bytes");
}

TEST_F(AgentClients, DuplicatesAreRefusedAndLeaveTheTableAlone) {
    ASSERT_OK(insert_api_client(db, client("a", 1)));
    // The first duplicate has a new id but the hash of the stored client, the second a new hash
    // but its id. Both get the same validation error, so the message doesn't tell which of the two
    // collided.
    for (const auto& dup : {client("b", 1), client("a", 2)}) {
        const auto r = insert_api_client(db, dup);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().kind, DbError::Kind::validation);
        EXPECT_EQ(r.error().message, "that client already exists");
    }
    EXPECT_EQ(count("SELECT count(*) FROM api_clients"), 1);
}

TEST_F(AgentClients, WritesAnswerWhetherARowChanged) {
    // The list is ordered by creation time and then by id. Here c is five seconds older and comes
    // first although inserted last; a and b share a time, so a comes before b despite being
    // inserted later.
    ASSERT_OK(insert_api_client(db, client("b", 2, 1'741'000'005)));
    ASSERT_OK(insert_api_client(db, client("a", 1, 1'741'000'005)));
    ASSERT_OK(insert_api_client(db, client("c", 3, 1'741'000'000)));
    const auto listed = list_api_clients(db);
    ASSERT_OK(listed);
    ASSERT_EQ(listed->size(), 3u);
    EXPECT_EQ((*listed)[0].id, "c");
    EXPECT_EQ((*listed)[1].id, "a");
    EXPECT_EQ((*listed)[2].id, "b");

    // An id without a row is not an error: the calls succeed and answer false. The results are
    // dereferenced directly, so success is taken for granted here and only the answer is compared.
    for (const char* id : {"a", "nobody"}) {
        const bool exists = std::string_view(id) == "a";
        SCOPED_TRACE(id);
        EXPECT_EQ(*touch_api_client(db, id, at(1'741'100'000)), exists);
        EXPECT_EQ(*set_client_scopes(db, id, {AgentScope::delete_}), exists);
        EXPECT_EQ(*set_client_lists(db, id, std::nullopt), exists);
        // Resuming answers false for both ids, but for different reasons: a has a row that isn't
        // suspended, while nobody has no row.
        EXPECT_EQ(*resume_api_client(db, id), false);  // not suspended
    }
    EXPECT_EQ(text("SELECT permissions FROM api_clients WHERE id = 'a'"), R"(["delete"])");

    // Suspending c first for another reason takes it out of the next update, which therefore
    // changes two rows, a and b, and leaves the reason on c as it was.
    ASSERT_OK(raw().execute(
        "UPDATE api_clients SET suspended_reason = 'other', suspended_at = '2025-01-01T00:00:00.000Z' WHERE id = 'c'"));
    // As a restore suspends every client not suspended already.
    EXPECT_EQ(*raw().execute("UPDATE api_clients SET suspended_reason = 'restored', suspended_at = "
                                  "'2025-03-05T18:40:00.000Z' WHERE suspended_reason IS NULL"), 2);
    EXPECT_EQ(text("SELECT suspended_reason FROM api_clients WHERE id = 'c'"), "other");
    EXPECT_EQ(text("SELECT suspended_reason FROM api_clients WHERE id = 'b'"), "restored");
    // Resuming clears the time of suspension, and a second call finds nothing left to resume. A
    // suspension written by plain SQL is lifted just like any other.
    EXPECT_TRUE(*resume_api_client(db, "b"));
    EXPECT_FALSE((*get_api_client(db, "b"))->suspended_at.has_value());
    EXPECT_FALSE(*resume_api_client(db, "b"));

    // One confirmation and one activity row belong to a. Deleting the client must take the
    // confirmation with it but leave the activity, so the record of what the client did outlives
    // it.
    ASSERT_OK(raw().execute("INSERT INTO api_confirmations (id, client_id, operation, created_at, expires_at) "
                            "VALUES ('k1', 'a', 'delete_task', 'x', 'y')"));
    ASSERT_OK(raw().execute("INSERT INTO api_activity (client_id, action, result_code, at) "
                            "VALUES ('a', 'create_tasks', 'OK', 'x')"));
    EXPECT_TRUE(*delete_api_client(db, "a"));
    EXPECT_FALSE(*delete_api_client(db, "a"));
    EXPECT_EQ(count("SELECT count(*) FROM api_confirmations"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM api_activity"), 1);
}

TEST_F(AgentClients, ClearingTheStoreIsAllOrNothing) {
    // Clearing an empty store succeeds and reports zeros rather than failing.
    const auto empty = clear_agent_store(db);
    ASSERT_OK(empty);
    EXPECT_TRUE(empty->client_ids.empty());
    EXPECT_EQ(empty->activity_rows, 0);
    EXPECT_EQ(empty->confirmations, 0);

    ASSERT_OK(insert_api_client(db, client("b", 2)));
    ASSERT_OK(insert_api_client(db, client("a", 1)));
    ASSERT_OK(raw().execute("INSERT INTO api_confirmations (id, client_id, operation, created_at, expires_at) "
                            "VALUES ('k1', 'a', 'delete_task', 'x', 'y')"));
    // The second row names a client that has no record. It still counts towards activity_rows, so
    // the clearing isn't limited to the activity of clients that exist.
    ASSERT_OK(raw().execute_batch("INSERT INTO api_activity (client_id, action, result_code, at) VALUES "
                                  "('a', 'x', 'OK', 'x'), ('gone', 'x', 'OK', 'x')"));
    // A refused last delete shows that nothing is kept half-done.
    ASSERT_OK(raw().execute_batch("CREATE TRIGGER refuse_all BEFORE DELETE ON api_clients "
                                  "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // The trigger aborts the delete on api_clients. The confirmation and both activity rows must
    // still be there afterwards, which holds only if all the deletes share one transaction.
    EXPECT_FALSE(clear_agent_store(db));
    EXPECT_EQ(count("SELECT count(*) FROM api_confirmations"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM api_activity"), 2);
    ASSERT_OK(raw().execute_batch("DROP TRIGGER refuse_all"));

    const auto cleared = clear_agent_store(db);
    ASSERT_OK(cleared);
    // The ids come back sorted, although b was inserted before a.
    EXPECT_EQ(cleared->client_ids, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(cleared->activity_rows, 2);
    EXPECT_EQ(cleared->confirmations, 1);
    EXPECT_EQ(count("SELECT count(*) FROM api_clients"), 0);
}

TEST_F(AgentClients, KeptRecordsGiveWayToTheNextCommitAnywhere) {
    ASSERT_TRUE(db.client_lookups);
    // Opened apart from the pool, as another program on the same folder would.
    auto apart = Connection::open(dir.path() / "orvane.db");
    ASSERT_OK(apart);
    // The separate connection needs the same configuration and key as the rest before it can run
    // statements on the shared database file.
    ASSERT_OK(configure_connection(*apart, test_key()));
    // The hash depends on the seed alone, so this value matches each client inserted with seed 1
    // below and can be worked out once.
    const auto hash = client("a", 1).token_hash;
    using Change = std::function<DbResult<void>()>;
    // The changes return different success types, such as a row count, a bool or the summary of a
    // clearing. This reduces them all to success or the error, so they fit one Change type; the
    // value itself is dropped, and the then check has to show that the change took effect.
    auto done = [](auto r) -> DbResult<void> {
        if (!r) return std::unexpected(r.error());
        return {};
    };
    // The same then check runs on the quick look and on the full lookup, so it takes the optional
    // that both can supply.
    struct Case {
        const char* name;
        Change change;
        std::function<void(const std::optional<ApiClient>&)> then;
    };
    // The changes come by three routes: plain SQL on raw(), SQL on the separate connection, and
    // the store functions. A kept record has to give way in each of them, so dropping it only
    // inside the store functions would not be enough.
    const Case cases[] = {
        {"suspended on another connection",
         [&] {
             return done(raw().execute("UPDATE api_clients SET suspended_reason = 'restored', suspended_at = "
                                       "'2025-03-05T18:40:00.000Z' WHERE suspended_reason IS NULL"));
         },
         [](const auto& c) { EXPECT_EQ(c->suspended_reason, "restored"); }},
        {"suspended by another program",
         [&] { return done(apart->execute("UPDATE api_clients SET suspended_reason = 'elsewhere'")); },
         [](const auto& c) { EXPECT_EQ(c->suspended_reason, "elsewhere"); }},
        {"scopes changed", [&] { return done(set_client_scopes(db, "a", {AgentScope::write})); },
         [](const auto& c) { EXPECT_EQ(c->permissions, std::set{AgentScope::write}); }},
        {"lists changed", [&] { return done(set_client_lists(db, "a", std::vector<base::Uuid>{})); },
         [](const auto& c) { EXPECT_TRUE(c->list_allow_list.has_value()); }},
        {"revoked", [&] { return done(delete_api_client(db, "a")); },
         [](const auto& c) { EXPECT_FALSE(c.has_value()); }},
        {"revoked by another program", [&] { return done(apart->execute("DELETE FROM api_clients")); },
         [](const auto& c) { EXPECT_FALSE(c.has_value()); }},
        {"the store cleared", [&] { return done(clear_agent_store(db)); },
         [](const auto& c) { EXPECT_FALSE(c.has_value()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_OK(raw().execute_batch("DELETE FROM api_clients"));
        ASSERT_OK(insert_api_client(db, client("a", 1)));
        ASSERT_OK(find_api_client_by_token_hash(db, hash));
        const auto kept = find_api_client_by_token_hash(db, hash);
        ASSERT_OK(kept);
        ASSERT_TRUE(kept->has_value());
        // Without this check, a lookup that keeps nothing would pass the rest of the loop
        // unnoticed. It shows that a record was at hand just before the change.
        EXPECT_TRUE(db.client_lookups->kept_now(hash).has_value());
        ASSERT_OK(c.change());
        // The quick look never hands out what the change made stale: it
        // reads the row again.
        c.then(db.client_lookups->kept_now(hash));
        // The full lookup has to agree with the quick look above: the new row after an update, an
        // empty optional after a delete.
        const auto after = find_api_client_by_token_hash(db, hash);
        ASSERT_OK(after);
        c.then(*after);
    }
    // A commit that changes no client keeps the record at hand: the quick
    // look still answers, on every commit.
    ASSERT_OK(raw().execute_batch("DELETE FROM api_clients"));
    ASSERT_OK(insert_api_client(db, client("a", 1)));
    ASSERT_OK(find_api_client_by_token_hash(db, hash));
    for (int i = 0; i < 3; ++i) {
        // The table is created in the first round only, so the later rounds commit just an insert.
        // None of them touches api_clients, and the kept record must survive them all.
        ASSERT_OK(apart->execute_batch("CREATE TABLE IF NOT EXISTS elsewhere (n INTEGER); INSERT INTO elsewhere VALUES (1)"));
        const auto quick = db.client_lookups->kept_now(hash);
        ASSERT_TRUE(quick.has_value());
        EXPECT_EQ(quick->id, "a");
    }
    // A client made elsewhere after a miss is found at once.
    TokenHash later{};
    later.fill(7);
    // This miss must not be remembered as an answer, or the insert that follows on the other
    // connection would stay hidden.
    EXPECT_FALSE(find_api_client_by_token_hash(db, later)->has_value());
    std::string later_hex;
    // Thirty-two times 07 gives 64 hex digits, the same 32 bytes as later holds.
    for (int i = 0; i < 32; ++i) later_hex += "07";
    // The values are matched to kClientColumns by position, so a change to the order or number of
    // those columns must be made here as well.
    ASSERT_OK(apart->execute_batch("INSERT INTO api_clients (" + std::string(kClientColumns) +
                                   ") VALUES ('later', 'Later', x'" + later_hex +
                                   "', '[\"read\"]', NULL, '2025-03-03T11:06:40.000Z', NULL, NULL, NULL)"));
    EXPECT_TRUE(find_api_client_by_token_hash(db, later)->has_value());
}

}  // namespace
}  // namespace orvane::db
