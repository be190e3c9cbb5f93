// Lists, list groups, tags, fresh-start sweeps and capture signals on a real
// database: names, order keys, moves, deletions and restores.
#include <gtest/gtest.h>

#include "core/pool.hpp"
#include "store/capture_signals.hpp"
#include "store/group_repo.hpp"
#include "store/list_repo.hpp"
#include "store/sweep_repo.hpp"
#include "store/tag_repo.hpp"
#include "store/task_queries.hpp"
#include "store/task_writes.hpp"
#include "store/store_fixture.hpp"

namespace orvane::db::testing {
namespace {

constexpr const char* kT1 = "aaaaaaaa-0000-4000-8000-000000000001";
constexpr const char* kT2 = "aaaaaaaa-0000-4000-8000-000000000002";

// Google Test builds a new fixture for each test, so a test's database starts with the migrated
// rows, Inbox among them, and the counts below rely on that.
class Collections : public StoreTest {
protected:
    // ASSERT can't be used in a function that returns a value, hence EXPECT. When the creation
    // fails, the test carries on with a default List, so look at the first failure reported.
    domain::List named(std::string_view name, std::string_view color = "") {
        auto r = in_uow([&](UnitOfWork& u) { return create_named_list(u, name, color); });
        EXPECT_TRUE(r) << to_string(r.error());
        return r ? *r : domain::List{};
    }
    void task_in(const char* id, const base::Uuid& list) {
        auto t = new_task(id, "t");
        t.list_id = list;
        auto r = in_uow([&](UnitOfWork& u) { return create_task(u, t); });
        ASSERT_TRUE(r) << to_string(r.error());
    }
};

TEST_F(Collections, ListsByNameOrderAndUpdate) {
    // Two spaces count as no colour, so the list gets the default. " #123456 " isn't blank and is
    // stored with its spaces.
    const auto home = named("Home", "  ");
    EXPECT_EQ(home.color_hex, "#6366F1");
    const auto work = named("Work", " #123456 ");
    EXPECT_EQ(work.color_hex, " #123456 ");
    EXPECT_GT(work.order_key, home.order_key);
    // "  work " meets "Work" once outer spaces and case are left aside. The error carries the
    // stored spelling, not the one asked for.
    auto clash = in_uow([&](UnitOfWork& u) { return create_named_list(u, "  work ", ""); });
    ASSERT_FALSE(clash);
    EXPECT_TRUE(clash.error().is_name_taken());
    EXPECT_EQ(clash.error().taken_name, "Work");

    auto rename = work;
    rename.name = "work";  // case only: no check
    ASSERT_OK(in_uow([&](UnitOfWork& u) { return store_list_update(u, rename); }));
    rename.name = "home";
    auto taken = in_uow([&](UnitOfWork& u) { return store_list_update(u, rename); });
    ASSERT_FALSE(taken);
    EXPECT_TRUE(taken.error().is_name_taken());

    auto lists = query_lists(conn);
    ASSERT_OK(lists);
    ASSERT_EQ(lists->size(), 3u);  // Inbox too
    auto found = find_list_by_name(conn, "WORK");
    ASSERT_OK(found);
    EXPECT_EQ(found->size(), 1u);

    // home still has the id of a stored list, and creating a record must fail on that rather than
    // overwrite the row.
    auto again = in_uow([&](UnitOfWork& u) { return create_list_record(u, home); });
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().message, "List " + home.id.to_string() + " already exists; update it instead");
}

TEST_F(Collections, DeletingAListMovesItsTasksAndUnknownIdsFail) {
    const auto work = named("Work");
    task_in(kT1, work.id);
    task_in(kT2, work.id);
    auto moved = in_uow([&](UnitOfWork& u) { return soft_delete_list(u, work.id, inbox_list_id(), now()); });
    ASSERT_OK(moved);
    EXPECT_EQ(*moved, 2u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tasks WHERE list_id = '" + std::string(kInboxListIdText) + "'"), 2);
    // The star opens the outer result, which must have succeeded; what is false is the optional
    // inside it. A deleted list reads as absent, not as an error.
    EXPECT_FALSE(*get_list(conn, work.id));

    const auto unknown = uuid("eeeeeeee-0000-4000-8000-000000000001");
    auto r = in_uow([&](UnitOfWork& u) { return soft_delete_list(u, unknown, inbox_list_id(), now()); });
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().is_not_found());
    EXPECT_EQ(r.error().message, "List with id eeeeeeee-0000-4000-8000-000000000001 not found");

    struct Refused {
        base::Uuid list, to;
        const char* message;
    };
    // work was deleted above, yet both rows expect an invalid state and not "not found": what is
    // refused is the choice of ids itself.
    const Refused refused[] = {
        {inbox_list_id(), work.id, "Inbox can't be deleted: it holds every task that has no other list"},
        {work.id, work.id, "A list's tasks can't move into the list being deleted"},
    };
    for (const auto& c : refused) {
        auto e = in_uow([&](UnitOfWork& u) { return soft_delete_list(u, c.list, c.to, now()); });
        ASSERT_FALSE(e);
        EXPECT_TRUE(e.error().is_invalid_state());
        EXPECT_EQ(e.error().message, c.message);
    }
}

TEST_F(Collections, GroupsHoldListsAndComeBack) {
    const auto b = named("B");
    const auto d = named("D");
    // The store picks order keys itself, so they are set by hand here to make the group's expected
    // key exact.
    ASSERT_OK(conn.execute("UPDATE lists SET order_key = 'b' WHERE id = ?1", b.id.to_string()));
    ASSERT_OK(conn.execute("UPDATE lists SET order_key = 'd' WHERE id = ?1", d.id.to_string()));
    // d comes first and twice. The group must take the lowest key among its lists, "b", and not
    // the first one's, "d", and the repeated id must not upset the call.
    const base::Uuid both[] = {d.id, b.id, d.id};
    auto g = in_uow([&](UnitOfWork& u) { return insert_list_group(u, "  Work  ", both); });
    ASSERT_OK(g);
    EXPECT_EQ(g->name, "Work");
    EXPECT_EQ(g->order_key, "b");
    EXPECT_EQ((*get_list(conn, b.id))->group_id, g->id);

    auto clash = in_uow([&](UnitOfWork& u) { return insert_list_group(u, "work", std::span<const base::Uuid>{}); });
    ASSERT_FALSE(clash);
    EXPECT_TRUE(clash.error().is_name_taken());
    const base::Uuid inbox[] = {inbox_list_id()};
    auto with_inbox = in_uow([&](UnitOfWork& u) { return insert_list_group(u, "Other", inbox); });
    ASSERT_FALSE(with_inbox);
    EXPECT_EQ(with_inbox.error().message, "Inbox can't be in a list group");

    // b is already in this group, so the call succeeds and reports 0 changed lists.
    const base::Uuid just_b[] = {b.id};
    EXPECT_EQ(*in_uow([&](UnitOfWork& u) { return set_lists_group(u, just_b, g->id); }), 0u);

    // Renaming to the present name must leave the row's clock text alone; a new one would make the
    // group look edited though nothing in it changed.
    const auto clock_before = (*get_list_group(conn, g->id))->hlc_timestamp;
    ASSERT_OK(in_uow([&](UnitOfWork& u) { return rename_list_group_row(u, g->id, "Work"); }));
    EXPECT_EQ((*get_list_group(conn, g->id))->hlc_timestamp, clock_before);

    // Removing the group frees its lists but leaves their own order keys, so b still has "b".
    ASSERT_OK(in_uow([&](UnitOfWork& u) { return remove_list_group(u, g->id); }));
    EXPECT_TRUE(query_list_groups(conn, env)->empty());
    EXPECT_FALSE((*get_list(conn, b.id))->group_id);
    EXPECT_EQ((*get_list(conn, b.id))->order_key, "b");

    // With d deleted, the ids d, b, d leave one list to put back, so the second part of the result
    // is 1.
    ASSERT_OK(in_uow([&](UnitOfWork& u) { return soft_delete_list(u, d.id, inbox_list_id(), now()); }));
    auto restored = in_uow([&](UnitOfWork& u) { return restore_list_group(u, g->id, both); });
    ASSERT_OK(restored);
    EXPECT_EQ(restored->second, 1u);
    EXPECT_EQ((*get_list(conn, b.id))->group_id, g->id);
    auto live = in_uow([&](UnitOfWork& u) { return restore_list_group(u, g->id, both); });
    ASSERT_FALSE(live);
    EXPECT_EQ(live.error().message, "The list group is not deleted");
}

TEST_F(Collections, ListsAndGroupsShareOneOrderAndBadGroupRowsAreSkipped) {
    const auto a = named("A");
    // Made between A and B, the group must get a key between theirs, so a new group has to sort
    // after the lists, and a new list after the groups.
    auto g = in_uow([&](UnitOfWork& u) { return insert_list_group(u, "G", std::span<const base::Uuid>{}); });
    ASSERT_OK(g);
    const auto b = named("B");
    EXPECT_LT(a.order_key, g->order_key);
    EXPECT_LT(g->order_key, b.order_key);
    auto lists = query_lists(conn);
    ASSERT_OK(lists);
    ASSERT_EQ(lists->size(), 3u);
    EXPECT_EQ((*lists)[1].name, "A");
    EXPECT_EQ((*lists)[2].name, "B");

    // "never" can't be read as a time. Counted from zero, created_at is column 3 of this insert,
    // the number the warning must give.
    ASSERT_TRUE(conn.execute_batch(
        "INSERT INTO list_groups (id, name, order_key, created_at, updated_at, hlc_timestamp) VALUES "
        "('99999999-0000-4000-8000-000000000001', 'Bad', 'a', 'never', '2025-01-01T00:00:00+00:00', '')"));
    auto groups = query_list_groups(conn, env);
    ASSERT_OK(groups);
    ASSERT_EQ(groups->size(), 1u);
    EXPECT_EQ(field("skipping unreadable row", "what"), "list group");
    EXPECT_EQ(field("skipping unreadable row", "column"), "3");
    // There is no star here: reading the one bad group must fail as a whole, whereas the listing
    // skips the row and logs it.
    EXPECT_FALSE(get_list_group(conn, uuid("99999999-0000-4000-8000-000000000001")));
}

TEST_F(Collections, TagsFindCreateRenameRemoveRestore) {
    auto work = in_uow([&](UnitOfWork& u) { return ensure_tag(u, "  Work ", " "); });
    ASSERT_OK(work);
    EXPECT_EQ(work->name, "Work");
    EXPECT_EQ(work->color_hex, "#94A3B8");
    // An existing tag comes back as it is, so "#000000" is ignored.
    auto same = in_uow([&](UnitOfWork& u) { return ensure_tag(u, "work", "#000000"); });
    EXPECT_EQ(same->id, work->id);
    EXPECT_EQ(same->color_hex, "#94A3B8");
    auto empty = in_uow([&](UnitOfWork& u) { return ensure_tag(u, "   ", ""); });
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error().message, "Tag name cannot be empty");
    auto home = in_uow([&](UnitOfWork& u) { return ensure_tag(u, "home", ""); });

    auto t = new_task(kT1, "a");
    t.tag_ids = {work->id};
    ASSERT_OK(in_uow([&](UnitOfWork& u) { return create_task(u, t); }));

    auto renamed = *work;
    renamed.name = "WORK";
    ASSERT_OK(in_uow([&](UnitOfWork& u) { return update_tag(u, renamed); }));
    renamed.name = "Home";
    auto clash = in_uow([&](UnitOfWork& u) { return update_tag(u, renamed); });
    ASSERT_FALSE(clash);
    EXPECT_TRUE(clash.error().is_name_taken());
    // The ghost gets a name that no tag has, so the failure comes from its unknown id and not from
    // a name clash.
    auto ghost = renamed;
    ghost.id = uuid("eeeeeeee-0000-4000-8000-000000000002");
    ghost.name = "ghost";
    auto missing = in_uow([&](UnitOfWork& u) { return update_tag(u, ghost); });
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "Tag with id eeeeeeee-0000-4000-8000-000000000002 not found");

    auto live = list_live_tags(conn, std::nullopt, env);
    ASSERT_OK(live);
    EXPECT_EQ(live->size(), 2u);
    // An empty vector is not the same as nullopt. nullopt gives both tags; with an empty vector
    // the tag on kT1 drops out, since that task isn't in it, and the unused "home" stays.
    auto only_unused = list_live_tags(conn, std::vector<base::Uuid>{}, env);
    ASSERT_EQ(only_unused->size(), 1u);
    EXPECT_EQ(only_unused->front().first.id, home->id);

    // The copy must be taken before the removal, as restore_tag is given the whole tag and not
    // just its id.
    const auto removed = (*get_tag(conn, work->id)).value();
    ASSERT_OK(in_uow([&](UnitOfWork& u) { return remove_tag(u, work->id); }));
    EXPECT_TRUE(query_task(conn, uuid(kT1), env)->value().tag_ids.empty());
    // kT2 was never created in this test, so the tag returns to one task of the two.
    const base::Uuid tasks[] = {uuid(kT1), uuid(kT2)};
    auto back = in_uow([&](UnitOfWork& u) { return restore_tag(u, removed, tasks); });
    ASSERT_OK(back);
    EXPECT_EQ(*back, 1u);
    EXPECT_EQ(query_task(conn, uuid(kT1), env)->value().tag_ids, (std::vector<base::Uuid>{work->id}));
    auto exists = in_uow([&](UnitOfWork& u) { return restore_tag(u, removed, tasks); });
    ASSERT_FALSE(exists);
    EXPECT_EQ(exists.error().message, "Tag with id " + work->id.to_string() + " already exists");
}

TEST_F(Collections, SweepMovesOverdueDaysAndRevertPutsThemBack) {
    struct Case {
        const char* id;
        const char* extra;
        bool swept;
    };
    // Each row has a do_date, so a missing one afterwards shows a sweep. With now at noon on
    // 2025-03-10, a due time 30 hours ahead keeps the third task in place, while one 72 hours
    // ahead doesn't keep the fourth. The unreadable "soon" doesn't hold the fifth back either.
    const Case cases[] = {
        {"aaaaaaaa-0000-4000-8000-000000000001", "horizon = 'today', do_date = '2025-03-09'", true},
        {"aaaaaaaa-0000-4000-8000-000000000002", "horizon = 'today', do_date = '2025-03-10'", false},
        {"aaaaaaaa-0000-4000-8000-000000000003",
         "horizon = 'upcoming', do_date = '2025-03-01', due_date = '2025-03-11T18:00:00+00:00'", false},
        {"aaaaaaaa-0000-4000-8000-000000000004",
         "horizon = 'upcoming', do_date = '2025-03-01', due_date = '2025-03-13T12:00:00+00:00', deferred_count = 2",
         true},
        {"aaaaaaaa-0000-4000-8000-000000000005", "horizon = 'today', do_date = '2025-03-01', due_date = 'soon'", true},
        {"aaaaaaaa-0000-4000-8000-000000000006", "horizon = 'later', do_date = '2025-03-01'", false},
        {"aaaaaaaa-0000-4000-8000-000000000007", "horizon = 'today', do_date = '2025-03-01', status = 'completed'",
         false},
    };
    for (const auto& c : cases) raw_task(c.id, "t", c.extra);
    UowContext ctx{env, hook, {}, {}};
    auto snap = run_fresh_start_sweep(conn, ctx, *domain::new_civil_date(2025, 3, 10), now());
    ASSERT_OK(snap);
    EXPECT_EQ(snap->swept_task_ids.size(), 3u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto t = query_task(conn, uuid(c.id), env)->value();
        const bool in_snapshot = std::find(snap->swept_task_ids.begin(), snap->swept_task_ids.end(), uuid(c.id)) !=
                                 snap->swept_task_ids.end();
        EXPECT_EQ(in_snapshot, c.swept);
        EXPECT_EQ(!t.do_date, c.swept);
    }
    // Being swept counts as one more deferral, so 2 becomes 3.
    EXPECT_EQ(int_of(conn, "SELECT deferred_count FROM tasks WHERE id = 'aaaaaaaa-0000-4000-8000-000000000004'"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM fresh_start_sweeps"), 1);

    // One swept task is edited afterwards and keeps its new place.
    clock.advance(std::chrono::minutes(1));
    ASSERT_OK(conn.execute("UPDATE tasks SET updated_at = '2025-03-10T12:01:00+00:00' WHERE id = ?1",
                           std::string("aaaaaaaa-0000-4000-8000-000000000005")));
    // Three tasks were swept and the fifth has a later updated_at than the sweep gave it, so 2 go
    // back.
    auto put_back = revert_fresh_start_sweep(conn, ctx, snap->sweep_id);
    ASSERT_OK(put_back);
    EXPECT_EQ(*put_back, 2u);
    auto first = query_task(conn, uuid(cases[0].id), env)->value();
    EXPECT_EQ(first.horizon, domain::Horizon::today);
    EXPECT_EQ(first.do_date, domain::new_civil_date(2025, 3, 9));
    EXPECT_EQ(first.deferred_count, 0u);
    auto twice = revert_fresh_start_sweep(conn, ctx, snap->sweep_id);
    ASSERT_FALSE(twice);
    EXPECT_EQ(twice.error().message, "Sweep " + snap->sweep_id.to_string() + " has already been reverted");

    // The earliest do_date in the table is 2025-03-01 itself, which isn't before that day. Nothing
    // is swept and no sweep row is written: the count stays at 1, the row of the reverted sweep.
    auto nothing = run_fresh_start_sweep(conn, ctx, *domain::new_civil_date(2025, 3, 1), now());
    ASSERT_OK(nothing);
    EXPECT_TRUE(nothing->swept_task_ids.empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM fresh_start_sweeps"), 1);
}

TEST_F(Collections, CaptureSignalsFadeWithAge) {
    ASSERT_TRUE(conn.execute_batch(
        "INSERT INTO capture_signals (feature, field, value, accepted, rejected, updated_at) VALUES "
        "('date', 'when', 'friday', 4, 2, '2025-01-24T12:00:00+00:00'),"  // 45 days before now
        "('date', 'when', 'future', 4, 2, '2026-01-01T00:00:00+00:00'),"
        "('date', 'when', 'garbled', 4, 2, 'yesterday')"));
    auto st = conn.prepare("SELECT feature, field, value, accepted, rejected, updated_at FROM capture_signals ORDER BY value");
    ASSERT_TRUE(st);
    std::map<std::string, CaptureSignal> by_value;
    while (*st->step()) {
        auto s = read_capture_signal_row(*st, now());
        ASSERT_OK(s);
        by_value[s->value] = *s;
    }
    // After 45 days the accepted count has halved, 4 to 2, while the rejected one has faded by
    // about 0.7071, 2 to 1.41421, as halving over 90 days would give. Rejections therefore weigh
    // longer than acceptances.
    EXPECT_FLOAT_EQ(by_value["friday"].accepted, 2.0f);
    EXPECT_NEAR(by_value["friday"].rejected, 1.41421f, 1e-4);
    // A time after now must not make a count grow, so 4 stays 4. An unreadable time gives no age
    // to fade by, so 2 stays 2 and the row is still read.
    EXPECT_FLOAT_EQ(by_value["future"].accepted, 4.0f);
    EXPECT_FLOAT_EQ(by_value["garbled"].rejected, 2.0f);
}

}  // namespace
}  // namespace orvane::db::testing
