/*
 * Checks the outbox from both ends: which rows a change writes, and how they are read back for a
 * push. Changes go through a unit of work, where the scope of the changed row decides whether an
 * operation goes to a share's stream, to the personal stream or is refused. Reading tests cover
 * index use, clock order and tolerance of odd stored values. The rest compare batched with single
 * writes, switch sync off, and filter snapshot members. Expected rows are read in rowid order, so
 * the order of calls in a test matters.
 */
#include "sync/push_batch.hpp"
#include "uow_fixture.hpp"

namespace orvane::db::testing {
namespace {

// Column 3 of SQLite's EXPLAIN QUERY PLAN holds the readable detail. The query itself is not run,
// so its parameters can stay unbound.
std::string plan(Connection& c, const std::string& sql) {
    auto st = c.prepare("EXPLAIN QUERY PLAN " + sql);
    EXPECT_TRUE(st) << to_string(st.error());
    std::string out;
    while (*st->step()) out += *st->text(3) + "\n";
    return out;
}

using OutboxTest = UowDb;

TEST_F(OutboxTest, PushOrderAndCompletionLogReadsUseTheirIndexes) {
    const auto push = plan(conn, std::string(kOutboxPushOrderSql));
    EXPECT_NE(push.find("idx_outbox_push_order"), std::string::npos) << push;
    // SQLite reports a separate sorting step as a TEMP B-TREE. Its absence shows that the index
    // delivers the rows already in order.
    EXPECT_EQ(push.find("TEMP B-TREE"), std::string::npos) << push;
    const auto log = plan(conn,
                          "SELECT id FROM completion_log ORDER BY julianday(completed_at) DESC, completed_at DESC "
                          "LIMIT 5");
    EXPECT_NE(log.find("idx_completion_log_newest"), std::string::npos) << log;
    EXPECT_EQ(log.find("TEMP B-TREE"), std::string::npos) << log;
    // Asked twice a second while the page shows the status: never the whole outbox.
    for (const std::string& sql : {std::string(sync::kCountParkedSql),
                                  "SELECT (SELECT COUNT(*) FROM outbox), (" + std::string(sync::kCountParkedSql) + ")"}) {
        const auto parked = plan(conn, sql);
        EXPECT_NE(parked.find("idx_outbox_parked"), std::string::npos) << parked;
    }
}

TEST_F(OutboxTest, PushBatchComesInClockOrderPerStream) {
    // Clocks must compare by number: 9 comes before 10, giving b, d, a. Compared as text, \"10\"
    // sorts before \"9\" and the order would be d, a, b. Row c belongs to stream s1 and stays out
    // of the personal batch.
    ASSERT_OK(conn.execute_batch(
        "INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc, stream_id) VALUES "
        "('a', 'task', 't', 'title', '1', '10:0002:n', NULL), ('b', 'task', 't', 'title', '1', '9:0010:n', NULL), "
        "('c', 'task', 't', 'title', '1', '10:0001:n', 's1'), ('d', 'task', 't', 'title', '1', '10:0001:n', NULL)"));
    auto rows = read_outbox_batch(conn, std::nullopt, 10, 200);
    ASSERT_TRUE(rows) << to_string(rows.error());
    std::string order;
    for (const auto& r : *rows) order += r.op_id;
    EXPECT_EQ(order, "bda");
}

// Attempts are clamped to 32 unsigned bits: -3 reads as 0 and 5000000000 as 4294967295. An actor
// that isn't valid JSON is dropped and the row kept, but an invalid value or an unknown entity
// fails the row.
TEST_F(OutboxTest, PushRowsAreReadLeniently) {
    const struct {
        const char* entity;
        const char* value;  // SQL literal
        std::int64_t attempts;
        const char* actor;  // SQL literal
        bool ok;
        std::uint32_t want_attempts;
        bool has_actor;
    } cases[] = {
        {"task", "'{\"a\":1} '", -3, "'{\"k\":\"agent\"}'", true, 0, true},
        {"subtask", "NULL", 5'000'000'000, "'{broken'", true, 4'294'967'295u, false},
        {"group", "'1'", 0, "NULL", false, 0, false},
        {"tag", "'nope'", 0, "NULL", false, 0, false},
    };
    for (const auto& c : cases) {
        // A SELECT of literals stands in for the outbox, so values can be tried whether or not the
        // table would accept them. The reader takes columns by position, so their order here must
        // match what it expects.
        auto st = conn.prepare(std::string("SELECT 1, 'op', NULL, '") + c.entity + "', 'id', NULL, " + c.value +
                               ", '1:0000', " + std::to_string(c.attempts) + ", " + c.actor + ", NULL");
        ASSERT_TRUE(st);
        ASSERT_TRUE(*st->step());
        auto row = outbox_row_from_row(*st);
        ASSERT_EQ(row.has_value(), c.ok) << c.entity << c.value;
        if (!c.ok) continue;
        EXPECT_EQ(row->attempts, c.want_attempts);
        EXPECT_EQ(row->actor.has_value(), c.has_actor);
    }
    // Everything else in this row is acceptable, so the error can only come from the entity.
    auto st = conn.prepare("SELECT 1, 'op', NULL, 'group', 'id', NULL, NULL, '1:0000', 0, NULL, NULL");
    ASSERT_TRUE(*st->step());
    EXPECT_EQ(outbox_row_from_row(*st).error().message, "outbox row with unknown entity group");
}

// Routing of a member's and an owner's field operations in a shared list.
TEST_F(OutboxTest, FieldOperationsRouteByRoleAndFlags) {
    add_list(kListS);
    share(kListS, "collaborator");
    sync(true);
    insert_task(conn, kTaskA, kListS);
    auto uow = begin_unit_of_work(conn, ctx);
    ASSERT_TRUE(uow);
    // Computed afresh for each call, because the role and the private flag are changed on the same
    // connection between calls and an old scope would route by the old state.
    const auto scope = [&] {
        auto rows = load_entity_json(conn, Entity::task, kById, kTaskA);
        return *share_scope_of_change(conn, Entity::task, rows->at(kTaskA));
    };
    auto op = [&](const char* field, nlohmann::json v) {
        return OutboxOp{kTaskA, "1:0000:n", std::string(kListS), std::string(field), std::move(v), Entity::task};
    };
    ASSERT_OK(route_outbox_op(*uow, op("title", "x"), scope(), std::nullopt));
    ASSERT_OK(route_outbox_op(*uow, op("do_date", "2026-01-01"), scope(), std::nullopt));
    // is_private is not a shared field, but a member may still set it to 0; that goes to the
    // personal stream.
    ASSERT_OK(route_outbox_op(*uow, op("is_private", 0), scope(), std::nullopt));
    // With stream-1 passed as the last argument, the stream this title would go to, the call gives
    // false and writes no row.
    EXPECT_EQ(route_outbox_op(*uow, op("title", "x"), scope(), std::string("stream-1")), false);
    ASSERT_OK(conn.execute("UPDATE share_state SET role = 'viewer'"));
    auto refused = route_outbox_op(*uow, op("title", "y"), scope(), std::nullopt);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().is_share_role());
    EXPECT_EQ(refused.error().message, "this share doesn't let you change task title");
    // A member's change to a private task is refused unless it clears a
    // field that is not shared; the owner's goes to the personal stream.
    ASSERT_OK(conn.execute("UPDATE tasks SET is_private = 1"));
    // For a task that isn't private, do_date would be routed to the personal stream even for a
    // viewer. The private flag turns it into a refusal.
    EXPECT_FALSE(route_outbox_op(*uow, op("do_date", "2026-01-02"), scope(), std::nullopt));
    ASSERT_OK(route_outbox_op(*uow, op("is_locked", 0), scope(), std::nullopt));
    ASSERT_OK(conn.execute("UPDATE share_state SET role = 'owner'"));
    ASSERT_OK(route_outbox_op(*uow, op("title", "z"), scope(), std::nullopt));
    ASSERT_OK(commit_unit_of_work(std::move(*uow)));
    // The coalesce calls matter, as joining with NULL in SQL would make the whole text NULL.
    auto st = conn.prepare(
        "SELECT field || ':' || coalesce(list_id, '-') || ':' || coalesce(stream_id, '-') FROM outbox ORDER BY rowid");
    std::vector<std::string> got;
    while (*st->step()) got.push_back(*st->text(0));
    const std::string s = kListS;
    // Refused operations leave no row. The owner's title on the private task keeps its list id but
    // has no stream, while do_date and the flags lose the list id as well.
    EXPECT_EQ(got, (std::vector<std::string>{"title:" + s + ":stream-1", "do_date:-:-", "is_private:-:-",
                                             "is_locked:-:-", "title:" + s + ":-"}));
}

// A row's fields held and written together store what a write per field
// stores: the same clocks, and the same operations in the same order, for
// counts on both sides of a statement's share of rows.
TEST_F(OutboxTest, HeldRowWritesStoreWhatAWritePerFieldStores) {
    add_list(kListS);
    share(kListS, "owner");
    sync(true);
    // Covers JSON null, quotes of both kinds, non-ASCII text, a control character and nested
    // values, which a batched statement must store exactly as a single one does.
    const nlohmann::json values[] = {nullptr, 0, "it's \"quoted\"", "é ✓ \u0001", nlohmann::json::array({1, "a"}),
                                     nlohmann::json{{"k", nullptr}}, 2.5, true};
    // Only sync_list_id is filled in, which is enough to find the stream. A null list stands for a
    // row outside any share.
    const auto scope = [&](const char* list) {
        Snapshot row = Snapshot::object();
        row["sync_list_id"] = list ? nlohmann::json(list) : nlohmann::json(nullptr);
        return *share_scope_of_change(conn, Entity::task, row);
    };
    // There are eight values, so field 8 takes values[0] again, and 17 fields go round twice and
    // take one more.
    for (const std::size_t fields : {1u, 8u, 9u, 17u}) {
        for (const char* list : {static_cast<const char*>(nullptr), kListS}) {
            auto uow = begin_unit_of_work(conn, ctx);
            ASSERT_TRUE(uow);
            const auto sc = scope(list);
            const std::optional<std::string> list_id = list ? std::optional<std::string>(list) : std::nullopt;
            std::int64_t one_count = 0, held_count = 0;
            FieldChangeContext one{*uow, Entity::task, "5:0001:n", one_count};
            RowWrites held(Entity::task, "held", "5:0001:n");
            // The extra pointer is the only difference in setup: with it, writes are held in the
            // RowWrites object until flush.
            FieldChangeContext batched{*uow, Entity::task, "5:0001:n", held_count, &held};
            for (std::size_t i = 0; i < fields; ++i) {
                const std::string field = "f" + std::to_string(i);
                const auto& v = values[i % std::size(values)];
                ASSERT_OK(write_field_change(one, "one", list_id, field, v, sc, std::nullopt));
                ASSERT_OK(write_field_change(batched, "held", list_id, field, v, sc, std::nullopt));
            }
            // Flush while the unit of work is still open; the commit below moves it away.
            ASSERT_OK(held.flush(*uow));
            EXPECT_EQ(held_count, one_count);
            ASSERT_OK(commit_unit_of_work(std::move(*uow)));
            const auto rows = [&](const char* id, const std::string& sql) {
                auto st = conn.prepare(sql);
                EXPECT_TRUE(st);
                EXPECT_TRUE(st->bind(1, std::string(id)));
                std::vector<std::string> out;
                while (st->step().value_or(false)) {
                    auto t = st->text(0);
                    out.push_back(t ? *t : "<null>");
                }
                return out;
            };
            // Operation ids differ between the two runs, so only their length is compared here and
            // their uniqueness further down. The entity id is a filter and is not selected, since
            // it differs by design.
            const std::string ops =
                "SELECT entity || '|' || coalesce(field, '-') || '|' || value_json || '|' || hlc || '|' || coalesce(list_id, '-') || "
                "'|' || coalesce(stream_id, '-') || '|' || coalesce(actor, '-') || '|' || length(op_id) "
                "FROM outbox WHERE entity_id = ?1 ORDER BY rowid";
            const std::string clocks =
                "SELECT entity || '|' || field || '|' || hlc FROM field_clocks WHERE entity_id = ?1 ORDER BY rowid";
            EXPECT_EQ(rows("held", ops), rows("one", ops)) << fields;
            // Guards against both sides being equal because both are empty.
            EXPECT_EQ(rows("held", ops).size(), fields);
            EXPECT_EQ(rows("held", clocks), rows("one", clocks)) << fields;
            EXPECT_EQ(count("SELECT count(DISTINCT op_id) FROM outbox"), count("SELECT count(*) FROM outbox"));
            // The next round uses the same entity ids and clock, so leftovers would spoil its
            // comparison.
            ASSERT_OK(conn.execute_batch("DELETE FROM outbox; DELETE FROM field_clocks;"));
        }
    }
}

TEST_F(OutboxTest, SyncOffWritesNoRowAndFieldOpOfMissingRowIsQuiet) {
    sync(false);
    auto uow = begin_unit_of_work(conn, ctx);
    ASSERT_OK(write_outbox_op(*uow, OutboxOp{"x", "1:0000", std::nullopt, std::nullopt, 1, Entity::tag}, std::nullopt));
    ASSERT_OK(insert_field_clock(*uow, Entity::tag, "x", "name", "2:0000"));
    // The clock is stored without comparing: the older 1:0000 replaces 2:0000, as the check at the
    // end shows. A caller that wants the newest clock kept has to compare first.
    ASSERT_OK(insert_field_clock(*uow, Entity::tag, "x", "name", "1:0000"));
    uow->enable_sync_capture(false);
    // The task was never inserted. The call still succeeds, so a field operation for a row that is
    // gone is no error.
    ASSERT_OK(write_field_op(*uow, Entity::task, kTaskA, "title", "x", "3:0000"));
    ASSERT_OK(commit_unit_of_work(std::move(*uow)));
    EXPECT_EQ(hook_calls, 0) << "nothing was marked changed";
    EXPECT_EQ(text_of(conn, "SELECT hlc FROM field_clocks"), "1:0000");
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), 0);
}

TEST(SnapshotFilters, MemberRuleAndScopeModes) {
    const auto row = nlohmann::json::parse(
        R"({"title":null,"is_private":0,"day_mark":null,"series_mark":"{}","owner_id":"o","do_date":"d","version":3})");
    auto names = [](const std::vector<SnapshotMember>& m) {
        std::string s;
        for (const auto& [k, v] : m) s += k + " ";
        return s;
    };
    // A null title is kept while a null day_mark is dropped. owner_id, version and an is_private
    // of 0 are left out too. Passing true also removes do_date, which is personal to each user of
    // a share.
    EXPECT_EQ(names(whole_item_members(row, Entity::task, false)), "do_date series_mark title ");
    EXPECT_EQ(names(whole_item_members(row, Entity::task, true)), "series_mark title ");
    auto priv = row;
    priv["is_private"] = 1;
    // The flag is seeded only when it is set; a value of 0 is left out.
    EXPECT_TRUE(seed_fields(priv).contains("is_private"));
    EXPECT_FALSE(seed_fields(row).contains("is_private"));
}

}  // namespace
}  // namespace orvane::db::testing
