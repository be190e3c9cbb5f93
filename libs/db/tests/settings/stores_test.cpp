// Meta store, secrets store, order keys and the clock service.
#include <thread>

#include "db_test_support.hpp"
#include "orvane/domain/hlc.hpp"

namespace orvane::db {
namespace {

using testing::int_of;
using testing::TempDir;
using testing::text_of;

// Gives each test a single keyed connection with the migrations applied and no pool, for the
// functions that take a Connection. dir must be declared before conn, whose initializer uses its
// path.
class MigratedDb : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_OK(run_migrations(conn)); }
    TempDir dir;
    Connection conn = testing::open_keyed(dir.path() / "x.db");
    testing::LogCapture logs;
};

TEST(OrderKey, FollowsTheBase36Sequence) {
    const std::string z14 = "z" + std::string(13, 'z');
    // The last digit counts through 0-9 and a-z. When the digits run out, the first letter moves
    // on and the tail grows by one, as in nz to o00 and ozz to p000, which keeps plain text order.
    // z followed by 13 z digits ends the sequence, and from there a "0" is appended. A malformed
    // key gives n0 if that sorts after it, as for "abc"; otherwise it gets a "0" appended, as in
    // nA to nA0.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {std::nullopt, "n0"}, {"n0", "n1"},   {"n9", "na"},   {"ny", "nz"},       {"nz", "o00"},
        {"o0z", "o10"},       {"ozz", "p000"}, {z14, z14 + "0"}, {z14 + "0", z14 + "00"},
        {"abc", "n0"},        {"n", "n0"},    {"", "n0"},     {"A5", "n0"},
        {"nA", "nA0"},        {"n00", "n000"}, {"zz", "zz0"},
    };
    for (const auto& [in, want] : cases) {
        const std::string got = order_key_after(in ? std::optional<std::string_view>(*in) : std::nullopt);
        EXPECT_EQ(got, want) << (in ? *in : "<none>");
        if (in) {
            EXPECT_GT(got, *in);
        }
    }
    // The n keys number 36 and the o keys 1296, so 3000 steps cross both changes of length and end
    // among the p keys.
    std::string key = "n0";
    for (int i = 0; i < 3000; ++i) {
        std::string next = order_key_after(key);
        ASSERT_GT(next, key);
        key = std::move(next);
    }
}

TEST_F(MigratedDb, MetaValuesAndPositions) {
    EXPECT_EQ(get_meta(conn, "never_written").value(), std::nullopt);
    ASSERT_OK(set_meta(conn, "k", "one"));
    ASSERT_OK(set_meta(conn, "k", "two"));
    EXPECT_EQ(get_meta(conn, "k").value(), "two");
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM meta WHERE key = 'k'"), 1);

    // Spaces around the number and one sign are accepted. Anything else reads as 0 and not as an
    // error, and so does a number too large for 64 bits, which is not cut to the maximum.
    const std::pair<const char*, std::int64_t> positions[] = {
        {" 42 ", 42}, {"+7", 7}, {"-3", -3}, {"4x", 0}, {"", 0}, {"+", 0}, {"-", 0},
        {"99999999999999999999", 0}, {"9223372036854775807", INT64_MAX}, {"+-1", 0},
    };
    for (const auto& [text, want] : positions) {
        ASSERT_OK(set_meta(conn, "sync_cursor", text));
        EXPECT_EQ(read_sync_cursor(conn).value(), want) << '"' << text << '"';
    }
    ASSERT_OK(write_sync_cursor(conn, -5));
    EXPECT_EQ(get_meta(conn, "sync_cursor").value(), "-5");
}

TEST(MetaPool, SaveCursorAndUnsetTest) {
    TempDir dir;
    NullProgressSink quiet;
    auto engine = open_encrypted(dir.path() / "orvane.db", testing::test_key(), quiet);
    ASSERT_OK(engine);
    const DbHandle& db = *engine;
    auto& pool = *db.pool;
    EXPECT_TRUE(sync_cursors_unset(db).value());
    {
        auto conn = pool.get();
        // The second key alone is enough to make the cursors count as set, even while sync_cursor
        // has no value.
        ASSERT_OK(set_meta(**conn, "sync_read_again_until", "120"));
    }
    EXPECT_FALSE(sync_cursors_unset(db).value());
    ASSERT_OK(save_sync_cursor(db, 500));
    auto conn = pool.get();
    EXPECT_EQ(get_meta(**conn, "sync_cursor").value(), "500");
    // Saving a cursor also removes sync_read_again_until, so the mark does not outlive the
    // position it was set with.
    EXPECT_EQ(get_meta(**conn, "sync_read_again_until").value(), std::nullopt);
}

TEST_F(MigratedDb, SecretsAreReplacedDeletedAndTypeChecked) {
    const Blob one{1, 2, 3}, two{9};
    ASSERT_OK(put_secret(conn, "s", one));
    const std::string first_time = text_of(conn, "SELECT updated_at FROM secrets");
    // Without the pause both writes could carry the same time, and the strict comparison of
    // updated_at below would fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_OK(put_secret(conn, "s", two));
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM secrets"), 1);
    auto got = get_secret(conn, "s");
    ASSERT_OK(got);
    ASSERT_TRUE(got->has_value());
    EXPECT_TRUE((*got)->equals(two));
    EXPECT_GT(text_of(conn, "SELECT updated_at FROM secrets"), first_time);

    // The result tells whether a row was there to delete; an unknown name is not an error.
    EXPECT_FALSE(delete_secret(conn, "missing").value());
    EXPECT_TRUE(delete_secret(conn, "s").value());
    EXPECT_FALSE(get_secret(conn, "s").value().has_value());

    // SQLite can hold text in a column meant for bytes. Reading such a value is reported as a type
    // error and not converted.
    ASSERT_OK(conn.execute("INSERT INTO secrets VALUES ('as_text', 'plain', 'u')"));
    auto text = get_secret(conn, "as_text");
    ASSERT_FALSE(text);
    EXPECT_EQ(text.error().detail, SqlDetail::column_type);
}

TEST(Secrets, AiKeyTextForm) {
    EXPECT_EQ(ai_key_secret_to_json({"openai", "https://x", "k\"1"}),
              R"({"provider":"openai","base_url":"https://x","key":"k\"1"})");
    // The writer keeps a fixed key order, but the reader accepts the keys in any order.
    EXPECT_EQ(ai_key_secret_from_json(R"({"key":"k","base_url":"u","provider":"p"})"), (AiKeySecret{"p", "u", "k"}));
    // A field left out, a number in place of text, trailing text and plain non-JSON all give
    // nullopt, so the caller gets no reason for the failure.
    for (const char* bad : {R"({"provider":"p","base_url":"u"})", R"({"provider":"p","base_url":"u","key":1})",
                            R"({"provider":"p","base_url":"u","key":"k"} x)", "nope"})
        EXPECT_EQ(ai_key_secret_from_json(bad), std::nullopt) << bad;
}

TEST(Secrets, PooledAiKeyAndListKeys) {
    TempDir dir;
    NullProgressSink quiet;
    testing::LogCapture logs;
    auto engine = open_encrypted(dir.path() / "orvane.db", testing::test_key(), quiet);
    ASSERT_OK(engine);
    // The handle is copied so that its log environment can be changed before the calls under test;
    // the pool is then reached through the copy.
    DbHandle db = *engine;
    db.uow.env = logs.env();
    auto& pool = *db.pool;
    EXPECT_EQ(load_ai_key_secret(db).value(), std::nullopt);
    {
        auto conn = pool.get();
        // This is valid JSON without the key field, so the secret exists but cannot be used.
        // Loading it gives an empty result and a warning, not an error.
        const std::string partial = R"({"provider":"p","base_url":"u"})";
        ASSERT_OK(put_secret(**conn, kAiKeySecretName, {reinterpret_cast<const std::uint8_t*>(partial.data()), partial.size()}));
    }
    EXPECT_EQ(load_ai_key_secret(db).value(), std::nullopt);
    EXPECT_TRUE(logs.sink->contains("the saved AI key is unreadable; it counts as not set", base::LogLevel::warn));
    ASSERT_OK(save_ai_key_secret(db, {"p", "u", "k"}));
    EXPECT_EQ(load_ai_key_secret(db).value(), (AiKeySecret{"p", "u", "k"}));

    {
        auto conn = pool.get();
        ASSERT_OK(put_list_key(**conn, "b", 1, Blob{1}));
        ASSERT_OK(put_list_key(**conn, "a", 2, Blob{2}));
        ASSERT_OK(put_list_key(**conn, "a", 1, Blob{3}));
        // The marker text shows what a second put for the same list and epoch does: the key bytes
        // change from 3 to 4 while created_at stays "first".
        ASSERT_OK((*conn)->execute("UPDATE list_keys SET created_at = 'first' WHERE list_id = 'a' AND epoch = 1"));
        ASSERT_OK(put_list_key(**conn, "a", 1, Blob{4}));
        EXPECT_EQ(text_of(**conn, "SELECT created_at FROM list_keys WHERE list_id = 'a' AND epoch = 1"), "first");
        EXPECT_EQ(get_list_key(**conn, "a", 1).value(), (Blob{4}));
        EXPECT_EQ(get_list_key(**conn, "a", 3).value(), std::nullopt);
    }
    const auto rows = list_all_list_keys(db).value();
    ASSERT_EQ(rows.size(), 3u);
    // Rows come back ordered by list id and then by epoch, although "b" was stored first and epoch
    // 2 of "a" before epoch 1.
    EXPECT_EQ(rows[0], (ListKeyRow{"a", 1, Blob{4}}));
    EXPECT_EQ(rows[1], (ListKeyRow{"a", 2, Blob{2}}));
    EXPECT_EQ(rows[2], (ListKeyRow{"b", 1, Blob{1}}));
    EXPECT_EQ(delete_all_list_keys(db).value(), 3);

    // An epoch is 32 bits unsigned: 0 and the largest read, one outside fails the read at its column.
    const std::pair<std::int64_t, bool> epochs[] = {{0, true}, {4294967295, true}, {4294967296, false}, {-1, false}};
    for (const auto& [epoch, reads] : epochs) {
        {
            auto conn = pool.get();
            ASSERT_OK((*conn)->execute("DELETE FROM list_keys"));
            ASSERT_OK(put_list_key(**conn, "a", 1, Blob{1}));
            // put_list_key accepts these epochs, and the range is checked on reading. The row for
            // "b" sorts after the good row for "a", so back() finds it; when its epoch is out of
            // range, the good row is not returned either.
            ASSERT_OK(put_list_key(**conn, "b", epoch, Blob{2}));
        }
        const auto read = list_all_list_keys(db);
        ASSERT_EQ(read.has_value(), reads) << epoch;
        if (reads) {
            EXPECT_EQ(read->back(), (ListKeyRow{"b", epoch, Blob{2}}));
        } else {
            EXPECT_EQ(read.error().detail, SqlDetail::out_of_range) << epoch;
            EXPECT_EQ(read.error().column, 1) << epoch;
        }
    }
}

TEST_F(MigratedDb, DeviceNodeRules) {
    // The orvane- prefix and the separators are dropped, letters become lower case, and at most 16
    // characters are kept: the 40-letter id ends at p.
    const std::pair<const char*, const char*> cases[] = {
        {"orvane-Desk_Top-01", "desktop01"},
        {"abcdefghijklmnopqrstuvwxyzabcdefghijklmn", "abcdefghijklmnop"},
    };
    for (const auto& [id, node] : cases) {
        ASSERT_OK(set_meta(conn, "device_id", id));
        EXPECT_EQ(hlc_node_id(conn).value(), node);
    }
    // Nothing is left of these ids once the prefix and dashes are gone. A new 36-character id is
    // then stored, and the node is derived from it by the same rule, so both stay in step.
    for (const char* unusable : {"orvane-", "----"}) {
        ASSERT_OK(set_meta(conn, "device_id", unusable));
        // Clearing the log first makes the size check below count only the lines of this round.
        logs.sink->clear();
        const std::string node = hlc_node_id(conn, logs.env()).value();
        const std::string id = get_meta(conn, "device_id").value().value();
        EXPECT_EQ(id.size(), 36u);
        EXPECT_EQ(node, domain::normalize_hlc_node(id).substr(0, 16));
        EXPECT_EQ(logs.sink->size(), 1u);
        EXPECT_TRUE(logs.sink->contains("meta.device_id is missing; made a new one", base::LogLevel::warn));
    }
}

TEST_F(MigratedDb, TickAndObserve) {
    ASSERT_OK(set_meta(conn, "device_id", "node1"));
    struct Case {
        const char* stored;
        std::int64_t now;
        const char* want;
    };
    // A stamp is milliseconds, counter and node. At the same time, or when the clock has gone
    // back, the stored time stays and the counter rises from 5 to 6. A later time restarts the
    // counter at 0. A counter at the 32-bit maximum moves the time on by 1 ms. An unreadable stamp
    // is ignored and the count starts from now. The node is this device's own, not the stored x.
    const Case ticks[] = {
        {"1700000000000:0005:x", 1700000000000, "1700000000000:0006:node1"},
        {"1700000000000:0005:x", 1699999999000, "1700000000000:0006:node1"},
        {"1700000000000:0005:x", 1700000000001, "1700000000001:0000:node1"},
        {"1700000000000:4294967295", 1700000000000, "1700000000001:0000:node1"},
        {"garbage", 5, "5:0000:node1"},
    };
    for (const auto& c : ticks) {
        ASSERT_OK(set_meta(conn, "hlc_last", c.stored));
        EXPECT_EQ(tick_hlc(conn, c.now).value(), c.want) << c.stored << " @ " << c.now;
        EXPECT_EQ(get_meta(conn, "hlc_last").value(), c.want);
    }
    // The very last stamp never wraps to an earlier one.
    const std::string last = "9223372036854775807:4294967295:node1";
    ASSERT_OK(set_meta(conn, "hlc_last", last));
    // Both the time and the counter are at their maximum, so the same stamp is returned again.
    // Callers cannot count on a strictly larger stamp at this point.
    EXPECT_EQ(tick_hlc(conn, 0).value(), last);

    const std::int64_t now = 1700000000000;
    ASSERT_OK(set_meta(conn, "hlc_last", "1700000000000:0000:node1"));
    // The remote stamp is 600000 ms ahead, but the local clock follows it by at most 300000 ms.
    // The remote counter 9 is not taken over either, so the result has counter 1.
    EXPECT_EQ(observe_hlc(conn, std::to_string(now + 600000) + ":0009:far", now).value(),
              std::to_string(now + 300000) + ":0001:node1");
    ASSERT_OK(set_meta(conn, "hlc_last", "1700000000000:0003:node1"));
    // An unreadable remote stamp acts like a local tick, from 3 to 4, and is not an error.
    EXPECT_EQ(observe_hlc(conn, "not a clock", now).value(), "1700000000000:0004:node1");
}

TEST_F(MigratedDb, RowClockOnlyMovesForward) {
    ASSERT_OK(conn.execute("INSERT INTO tags (id, name, created_at, hlc_timestamp) VALUES ('g', 'home', 'c', 'start')"));
    const auto clock = [&] { return text_of(conn, "SELECT hlc_timestamp FROM tags"); };
    // The new stamp is written only if it is later than the clock passed in, which is empty here.
    ASSERT_OK(advance_row_clock(conn, Entity::tag, "g", "", "5:0000:a"));
    EXPECT_EQ(clock(), "5:0000:a");
    ASSERT_OK(advance_row_clock(conn, Entity::tag, "g", "5:0000:a", "5:0000:a"));
    // The clock passed in counts, not only the one in the row: 6 is later than the stored 5, but
    // the caller's 9 holds it back.
    ASSERT_OK(advance_row_clock(conn, Entity::tag, "g", "9:0000:a", "6:0000:a"));
    EXPECT_EQ(clock(), "5:0000:a");
    ASSERT_OK(advance_row_clock(conn, Entity::tag, "g", "5:0000:a", "5:0001:a"));
    EXPECT_EQ(clock(), "5:0001:a");
    // An id without a row is accepted and changes nothing.
    ASSERT_OK(advance_row_clock(conn, Entity::tag, "missing", "", "7:0000"));
}

TEST_F(MigratedDb, NewIdentityAndPutInPlace) {
    // Stored first so that the reset has keys to remove and logs had_keys as true.
    ASSERT_OK(put_secret(conn, "sync.device_keys", Blob{1}));
    ASSERT_OK(set_meta(conn, "hlc_last", "10:0002:old"));
    const std::string id = reset_device_identity(conn, logs.env()).value();
    EXPECT_EQ(get_meta(conn, "device_id").value(), id);
    EXPECT_EQ(get_secret(conn, "sync.device_keys").value().has_value(), false);
    EXPECT_EQ(logs.sink->find("this install has a new HLC node")->field("had_keys"), "true");
    // The last stamp survives the new identity, so later ticks continue after it and do not fall
    // behind stamps already given out.
    EXPECT_EQ(get_meta(conn, "hlc_last").value(), "10:0002:old");
    ASSERT_OK(mark_put_in_place(conn));
    const auto first = get_meta(conn, "put_in_place").value();
    ASSERT_OK(mark_put_in_place(conn));
    // Each call writes a new value, so two marks in a row can be told apart.
    EXPECT_NE(get_meta(conn, "put_in_place").value(), first);
}

TEST(StableRowUuid, SameIdForNamesThatLowerCaseAlike) {
    EXPECT_EQ(stable_row_uuid("Work").value(), stable_row_uuid("work").value());
    EXPECT_NE(stable_row_uuid("Work").value(), stable_row_uuid("Home").value());
    // In the text form of a UUID, index 14 is the version digit. 5 means the id is derived from a
    // name by hashing, which is why equal names give equal ids.
    EXPECT_EQ(stable_row_uuid("x").value()[14], '5');
}

}  // namespace
}  // namespace orvane::db
