/*
 * Covers reading lists, tags and members, making a list by name while a task is written, deleting
 * lists, and the history of fresh start sweeps. Most tests plant rows with raw SQL, which allows
 * states such as an archived list, a deleted group or an unreadable date, then call the store
 * functions and compare their results with the tables. The database is not empty at the start: it
 * already holds the Inbox, so counts of lists begin at one.
 */
#include <gtest/gtest.h>

#include "store/store_list_ops.hpp"
#include "store/sweep_history.hpp"
#include "store/task_commands.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "store/store_ops_fixture.hpp"

namespace orvane::db {
namespace {

using namespace testing;

constexpr const char* kListA = "30000000-0000-4000-8000-00000000000a";
constexpr const char* kListB = "30000000-0000-4000-8000-00000000000b";

class StoreListOps : public PooledStore {
protected:
    // The extra text is the SET part of a second statement, such as "is_archived = 1". An empty
    // string skips that statement and leaves the other columns at their defaults.
    void list(const char* id, const char* name, const char* order_key, const char* extra = "") {
        ASSERT_OK(raw().execute("INSERT INTO lists (id, name, owner_id, order_key, created_at, updated_at, "
                                "hlc_timestamp) VALUES (?1, ?2, '70000000-0000-4000-8000-000000000001', ?3, '2025-01-01T00:00:00+00:00', "
                                "'2025-01-01T00:00:00+00:00', '')",
                                id, name, order_key));
        if (*extra) ASSERT_OK(raw().execute(std::string("UPDATE lists SET ") + extra + " WHERE id = ?1", id));
    }
    // The joining time is stored as given, so a test can plant text that is no date.
    void member(const char* list_id, const char* user, const char* name, const char* joined) {
        ASSERT_OK(raw().execute("INSERT INTO list_members (list_id, user_id, role, joined_at, display_name) "
                                "VALUES (?1, ?2, 'member', ?3, ?4)",
                                list_id, user, joined, name));
    }
    static std::vector<std::string> names(const std::vector<domain::List>& lists) {
        std::vector<std::string> out;
        for (const auto& l : lists) out.push_back(l.name);
        return out;
    }
};

// Plain byte order would put "Bills" first, since capitals sort before small letters. The expected
// order is admin, Bills, cooking.
TEST_F(StoreListOps, TagsComeBackByNameWhateverTheCase) {
    ASSERT_OK(raw().execute_batch(
        "INSERT INTO tags (id, name, created_at) VALUES "
        "('40000000-0000-4000-8000-000000000001', 'cooking', '2025-01-01T00:00:00+00:00'), "
        "('40000000-0000-4000-8000-000000000002', 'Bills', '2025-01-01T00:00:00+00:00'), "
        "('40000000-0000-4000-8000-000000000003', 'admin', '2025-01-01T00:00:00+00:00')"));
    const auto tags = store_list_tags(db);
    ASSERT_OK(tags);
    ASSERT_EQ(tags->size(), 3u);
    EXPECT_EQ((*tags)[0].name, "admin");
    EXPECT_EQ((*tags)[1].name, "Bills");
    EXPECT_EQ((*tags)[2].name, "cooking");
}

TEST_F(StoreListOps, ActiveListsLeaveArchivedOnesOutAndDeletedGroupsAreNoGroup) {
    ASSERT_OK(raw().execute("INSERT INTO list_groups (id, name, created_at, updated_at, hlc_timestamp, is_deleted) "
                            "VALUES ('50000000-0000-4000-8000-000000000001', 'Old', 'c', 'u', '', 1)"));
    // Work points at a group whose row is marked deleted. The list is still returned, but with no
    // group id.
    list(kListA, "Work", "n2", "group_id = '50000000-0000-4000-8000-000000000001'");
    list(kListB, "Attic", "n3", "is_archived = 1");
    const auto active = store_list_active_lists(db);
    ASSERT_OK(active);
    EXPECT_EQ(names(*active), (std::vector<std::string>{"Inbox", "Work"}));
    EXPECT_FALSE(active->back().group_id);
    // The full read keeps the archived list that the active read leaves out, and so does the read
    // by id.
    EXPECT_EQ(names(*store_list_lists(db)), (std::vector<std::string>{"Inbox", "Work", "Attic"}));
    EXPECT_EQ(store_get_list(db, *base::Uuid::parse(kListB))->value().name, "Attic");
}

TEST_F(StoreListOps, CreatingByNameFindsTheLiveListFirst) {
    // A task written into a list by name, as quick capture writes it.
    const auto into = [&](std::string_view name, std::string_view color) {
        // The callback ignores the list it is handed and leaves list_id unset. The checks below
        // still find the list's id in the returned task, so it is the store that fills it in.
        return create_task_in_named_list(db, name, color, "#7c8c74", [](const domain::List&) {
            Database::TaskWrite w;
            w.task.id = *base::Uuid::new_v4();
            w.task.title = "Something";
            w.task.created_at = w.task.updated_at = *domain::Timestamp::from_unix(1741608000, 0);
            w.task.device_id = "client-app";
            w.task.version = 1;
            w.task.order_key = "0|hzzzzz:";
            return w;
        });
    };
    list(kListA, "Groceries", "n2");
    // Counted beforehand so that the check below sees new entries alone: using an existing list
    // must not queue a list change.
    const auto outbox = count("SELECT count(*) FROM outbox WHERE entity = 'list'");
    // Blanks around the name are cut before the lookup, so this finds Groceries. The count of 2 is
    // the Inbox and that list.
    const auto found = into("  Groceries ", "#FF0000");
    ASSERT_OK(found);
    EXPECT_EQ(found->list_id->to_string(), kListA);
    EXPECT_EQ(count("SELECT count(*) FROM lists"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE entity = 'list'"), outbox);

    // A name of blanks alone is empty once trimmed and is refused as a validation error.
    const auto blank = into(" \t ", "");
    ASSERT_FALSE(blank);
    EXPECT_TRUE(blank.error().is_validation());
    EXPECT_EQ(blank.error().message, "List name cannot be empty");

    const auto made = into(" Garden ", "  ");
    ASSERT_OK(made);
    const auto garden = store_get_list(db, *made->list_id);
    ASSERT_OK(garden);
    ASSERT_TRUE(*garden);
    EXPECT_EQ((*garden)->name, "Garden");
    // The colour was given as two blanks, so the default is used. That default is #6366F1 and not
    // the #7c8c74 passed as the third argument.
    EXPECT_EQ((*garden)->color_hex, "#6366F1");
    EXPECT_EQ(count("SELECT count(*) FROM lists WHERE name = 'Garden'"), 1);
}

// A colour is the caller's text: only one of blanks alone gives the default.
TEST_F(StoreListOps, AListMadeByNameKeepsItsColourAsGiven) {
    // Names no list, so the list can come from the name alone. Both ways of giving that name are
    // tried: create_task_in_named_list, and write_task with list_by_name.
    const auto task = [](const base::Uuid& id) {
        Database::TaskWrite w;
        w.task.id = id;
        w.task.title = "Something";
        w.task.created_at = w.task.updated_at = *domain::Timestamp::from_unix(1741608000, 0);
        w.task.device_id = "client-app";
        w.task.version = 1;
        w.task.order_key = "0|hzzzzz:";
        return w;
    };
    const auto captured = create_task_in_named_list(db, "Shed", " #00AA00 ", "#7c8c74",
                                                    [&](const domain::List&) { return task(*base::Uuid::new_v4()); });
    ASSERT_OK(captured);
    const auto id = *base::Uuid::new_v4();
    const auto saved = write_task(db, id, "#7c8c74", [&](const std::optional<domain::Task>&) {
        auto w = task(id);
        w.list_by_name = Database::NamedList{"Porch", "\t#112233 "};
        return std::optional<Database::TaskWrite>(std::move(w));
    });
    ASSERT_OK(saved);
    const auto colour = [&](const base::Uuid& list_id) { return store_get_list(db, list_id)->value().color_hex; };
    EXPECT_EQ(colour(*captured->list_id), " #00AA00 ");
    // Both the task and its list_id are optional, so each is checked before the next line reads
    // through them.
    ASSERT_TRUE(*saved && (*saved)->list_id);
    EXPECT_EQ(colour(*(*saved)->list_id), "\t#112233 ");
}

TEST_F(StoreListOps, TheInboxCannotBeDeleted) {
    // Neither way of deleting may touch the Inbox: false would mark the row, true would take it
    // away.
    for (const bool delete_row : {false, true}) {
        const auto r = delete_list_in_transaction(db, *base::Uuid::parse("00000000-0000-4000-8000-000000000001"), delete_row);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message, "Inbox can't be deleted: it holds every task that has no other list");
        EXPECT_EQ(count("SELECT count(*) FROM lists WHERE is_deleted = 0"), 1);
    }

    // An ordinary list shows that the refusal is about the Inbox. With false the row stays and is
    // marked deleted.
    list(kListA, "Work", "n2");
    ASSERT_OK(delete_list_in_transaction(db, *base::Uuid::parse(kListA), false));
    EXPECT_EQ(count("SELECT is_deleted FROM lists WHERE id = '30000000-0000-4000-8000-00000000000a'"), 1);
}

// Asked to, the delete takes the row away; its tasks still go to the Inbox
// first, and the list's end is recorded as for a marked one.
TEST_F(StoreListOps, DeletingAListOutrightRemovesItsRowAfterMovingItsTasks) {
    list(kListB, "Garage", "n3");
    const auto id = *base::Uuid::new_v4();
    ASSERT_OK(write_task(db, id, "#7c8c74", [&](const std::optional<domain::Task>&) {
        Database::TaskWrite w;
        w.task.id = id;
        w.task.title = "Sweep";
        w.task.list_id = *base::Uuid::parse(kListB);
        w.task.created_at = w.task.updated_at = *domain::Timestamp::from_unix(1741608000, 0);
        w.task.device_id = "client-app";
        w.task.version = 1;
        w.task.order_key = "0|hzzzzz:";
        return std::optional<Database::TaskWrite>(std::move(w));
    }));
    ASSERT_OK(delete_list_in_transaction(db, *base::Uuid::parse(kListB), true));
    EXPECT_EQ(count("SELECT count(*) FROM lists WHERE id = '30000000-0000-4000-8000-00000000000b'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tasks WHERE list_id = '00000000-0000-4000-8000-000000000001'"), 1);
    // With the list row gone, this clock entry is what still records that the list was deleted.
    EXPECT_EQ(count("SELECT count(*) FROM field_clocks WHERE entity = 'list' AND "
                    "entity_id = '30000000-0000-4000-8000-00000000000b' AND field = 'deleted'"),
              1);
    // The row no longer exists, so a second delete reports that nothing was found.
    const auto again = delete_list_in_transaction(db, *base::Uuid::parse(kListB), true);
    ASSERT_FALSE(again);
    EXPECT_TRUE(again.error().is_not_found());
}

TEST_F(StoreListOps, MembersByListThenJoiningThenNameSkippingUnreadableRows) {
    list(kListA, "A", "n2");
    list(kListB, "B", "n3");
    // Members are added out of order and the ids are passed with B before A, so the order checked
    // below cannot come from either.
    member(kListB, "u1", "Zoe", "2025-01-01T00:00:00+00:00");
    member(kListA, "u2", "Yan", "2025-02-01T00:00:00+00:00");
    member(kListA, "u3", "Bea", "2025-01-01T00:00:00+00:00");
    member(kListA, "u4", "Al", "2025-01-01T00:00:00+00:00");
    member(kListA, "u5", "Bad", "yesterday");
    // An empty list of ids gives no members, not the members of all lists.
    EXPECT_TRUE(store_list_members(db, {})->empty());
    const std::vector<base::Uuid> ids{*base::Uuid::parse(kListB), *base::Uuid::parse(kListA)};
    const auto members = store_list_members(db, ids);
    ASSERT_OK(members);
    std::vector<std::string> order;
    for (const auto& [list_id, m] : *members) order.push_back(m.display_name);
    // List A comes before B, so Zoe is last although she joined in January. Within A, Al and Bea
    // joined at the same moment and are ordered by name; Yan joined in February.
    EXPECT_EQ(order, (std::vector<std::string>{"Al", "Bea", "Yan", "Zoe"}));
    // The row with "yesterday" does not fail the read. It is left out and logged, once.
    std::size_t skipped = 0;
    for (const auto& line : logs.sink->lines())
        if (line.message == "skipping unreadable row" && line.field("what") == "list member") ++skipped;
    EXPECT_EQ(skipped, 1u);
}

class SweepHistory : public PooledStore {
protected:
    // The undo state is stored twice, in the column and inside the JSON. The two parameters let a
    // test make them disagree.
    void sweep(const char* id, const char* swept_at, int reverted_column, bool reverted_inside = false) {
        FreshStartSnapshot s;
        s.sweep_id = *base::Uuid::parse(id);
        s.swept_at = *domain::parse_rfc3339_timestamp(swept_at);
        s.is_reverted = reverted_inside;
        ASSERT_OK(raw().execute("INSERT INTO fresh_start_sweeps (id, swept_at, snapshot_json, is_reverted) "
                                "VALUES (?1, ?2, ?3, ?4)",
                                id, swept_at, fresh_start_snapshot_to_json(s), reverted_column));
    }
};

constexpr const char* kOld = "60000000-0000-4000-8000-000000000001";
constexpr const char* kNew = "60000000-0000-4000-8000-000000000002";

TEST_F(SweepHistory, NewestFirstWithTheRowsUndoState) {
    // Without any sweep both calls succeed, with an empty result and an empty optional.
    EXPECT_TRUE(load_latest_sweeps(db, 1)->empty());
    EXPECT_EQ(revert_newest_unreverted_sweep(db), DbResult<std::optional<std::uint32_t>>(std::nullopt));
    sweep(kOld, "2025-03-01T08:00:00+00:00", 0);
    // The column says reverted and the JSON says not. The loaded sweep must follow the column.
    sweep(kNew, "2025-03-04T08:00:00+00:00", 1, false);
    const auto latest = load_latest_sweeps(db, 1);
    ASSERT_OK(latest);
    ASSERT_EQ(latest->size(), 1u);
    EXPECT_EQ(latest->front().sweep_id.to_string(), kNew);
    EXPECT_TRUE(latest->front().is_reverted);
    EXPECT_TRUE(load_latest_sweeps(db, 0)->empty());
    // The largest unsigned value does not fit SQLite's signed 64-bit integer, yet as a limit it
    // has to return both rows.
    EXPECT_EQ(load_latest_sweeps(db, std::numeric_limits<std::uint64_t>::max())->size(), 2u);

    // The newest sweep is already reverted, so the call passes over it and marks the older one.
    // After that none is left and the next call gives an empty optional.
    ASSERT_OK(revert_newest_unreverted_sweep(db));
    EXPECT_EQ(count("SELECT is_reverted FROM fresh_start_sweeps WHERE id = '60000000-0000-4000-8000-000000000001'"),
              1);
    EXPECT_EQ(revert_newest_unreverted_sweep(db), DbResult<std::optional<std::uint32_t>>(std::nullopt));
}

TEST_F(SweepHistory, DamagedRowsAreErrors) {
    sweep(kOld, "2025-03-01T08:00:00+00:00", 0);
    // The lone brace is broken JSON, and the load reports it as an error instead of leaving the
    // sweep out.
    ASSERT_OK(raw().execute_batch("UPDATE fresh_start_sweeps SET snapshot_json = '{'"));
    const auto r = load_latest_sweeps(db, 5);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().is_json());
    // The snapshot is still damaged, but the error is about the id, so the id is checked before
    // the snapshot could fail the call.
    ASSERT_OK(raw().execute_batch("UPDATE fresh_start_sweeps SET id = 'sweep-7'"));
    const auto bad_id = revert_newest_unreverted_sweep(db);
    ASSERT_FALSE(bad_id);
    EXPECT_TRUE(bad_id.error().is_uuid());
}

}  // namespace
}  // namespace orvane::db
