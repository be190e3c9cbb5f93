// A snapshot's members share one look at their row and write their clocks
// together; the same members pulled as one field operation each read and
// write the database one by one. Through the row states the shared look has
// to follow, both must leave the row, its clocks and its conflicts alike.
#include <string>
#include <vector>

#include "db_internals.hpp"
#include "sync_fixture.hpp"

namespace orvane::db::testing {
namespace {

const std::string A = "11111111-1111-4111-8111-111111111111";  // takes snapshots
const std::string B = "55555555-5555-4555-8555-555555555555";  // takes field operations

// Puts the row's id in place of each "{id}". The search goes on from where the id was put in, so
// an id that itself held "{id}" would loop for ever.
std::string with_id(std::string text, const std::string& id) {
    for (auto at = text.find("{id}"); at != std::string::npos; at = text.find("{id}", at)) text.replace(at, 4, id);
    return text;
}

// One change another computer pushed: a snapshot of `members`, or the
// row's delete when there are none.
struct Change {
    // Null is what makes ops_of give a delete. An empty object is not null: it would give a
    // snapshot without members for one row and no operation at all for the other.
    nlohmann::json members;
    std::string hlc;
    // Clocks for single members. A member not named here takes `hlc`.
    std::map<std::string, std::string> fc = {};
};

// Each inner list of `pages` goes to one pull() call, so changes in one page meet in the same
// write, while those of a later page find the row as the page before left it.
struct Case {
    const char* name;
    std::string local;  // SQL run for each row first, {id} its id
    std::vector<std::vector<Change>> pages;
};

class SnapshotMembersTest : public SyncDbTest {
protected:
    // Gives the same change in two shapes: one operation holding all members, or one operation for
    // each member. A delete has the same shape either way.
    std::vector<RemoteOp> ops_of(const Change& c, const std::string& id, bool snapshot) {
        if (c.members.is_null()) return {field_op("task", id, "deleted", true, c.hlc)};
        if (snapshot) {
            RemoteOp op = snapshot_op("task", id, c.members, c.hlc);
            if (!c.fc.empty()) op.fc = c.fc;
            return {op};
        }
        std::vector<RemoteOp> ops;
        for (const auto& [name, value] : c.members.items()) {
            // Gives a field operation the clock its member has in the snapshot's `fc`. In the
            // first case's second change, horizon goes out at(-50) and title at(60), while
            // description, not named there, falls back to at(100).
            auto it = c.fc.find(name);
            ops.push_back(field_op("task", id, name, value, it == c.fc.end() ? c.hlc : it->second));
        }
        return ops;
    }
    // Every column but the id, as one text.
    std::string row(const std::string& id) {
        // Builds the select list from the table itself, as quote(title) || '|' || quote(horizon)
        // and so on, so a new column is compared without a change here. quote() turns NULL into
        // the word NULL; a bare NULL would make the whole joined text NULL and hide every other
        // column.
        const std::string columns = text(
            "SELECT group_concat('quote(' || name || ')', \" || '|' || \") FROM pragma_table_info('tasks') "
            "WHERE name <> 'id'");
        // A missing row reads as 'no row', so a row gone on one side only shows up as a
        // difference.
        return text("SELECT coalesce((SELECT " + columns + " FROM tasks WHERE id = '" + id + "'), 'no row')");
    }
    // Sorted by field, since the two ways of pulling may write their clocks in a different order.
    // A clock without a base shows as '-'.
    std::string clocks(const std::string& id) {
        return text("SELECT coalesce(group_concat(field || '=' || hlc || '/' || coalesce(base_hlc, '-'), ' '), '') "
                    "FROM (SELECT * FROM field_clocks WHERE entity = 'task' AND entity_id = '" + id +
                    "' ORDER BY field)");
    }
    std::string conflicts(const std::string& id) {
        return text("SELECT coalesce(group_concat(local_title || '|' || remote_title || '|' || resolved, ' '), '') "
                    "FROM sync_conflicts WHERE task_id = '" + id + "'");
    }
};

TEST_F(SnapshotMembersTest, MembersTogetherLeaveTheRowAsMembersOneByOne) {
    // A row with a stamp of its own, at(50), but no rows in field_clocks. The cases set member
    // clocks on both sides of that stamp and equal to it: at(0), at(50) and at(100).
    const std::string row_before_clocks =
        "INSERT INTO tasks (id, title, description, created_at, updated_at, hlc_timestamp, device_id) VALUES ('{id}', "
        "'old', 'mine', '2026-01-01T00:00:00+00:00', '2026-01-01T00:00:00+00:00', '" + at(50) + "', 'aa');";
    // Title's clock, at(200), is later than the at(100) snapshots that follow, and horizon's,
    // at(10), is earlier, so one snapshot meets both outcomes. Fields such as do_date are left
    // without a clock.
    const std::string some_clocks = "INSERT INTO field_clocks (entity, entity_id, field, hlc, base_hlc) VALUES "
                                    "('task', '{id}', 'title', '" + at(200, 0, "zz") + "', NULL), "
                                    "('task', '{id}', 'horizon', '" + at(10, 0, "zz") + "', '" + at(5) + "');";
    // In the waiting-changes case the outbox holds a title newer than the pulled one, a horizon
    // older than it, and an entry whose field is NULL. In the last case the reopen comes 30,000 ms
    // after the completion, which is inside the minute.
    const Case cases[] = {
        {"two snapshots of the row in one page", "",
         {{{{{"title", "a"}, {"horizon", "inbox"}, {"is_pinned", 0}}, at(0)},
           {{{"title", "b"}, {"horizon", "today"}, {"description", "d"}}, at(100),
            {{"horizon", at(-50)}, {"title", at(60)}}}}}},
        {"a delete then a snapshot in one page", "",
         {{{{{"title", "t"}, {"is_pinned", 1}}, at(0)}},
          {{nullptr, at(10)}, {{{"title", "x"}, {"is_pinned", 0}}, at(20)}}}},
        {"a snapshot after a tombstone", "", {{{nullptr, at(5)}}, {{{{"title", "late"}}, at(50)}}}},
        {"a row from before clocks", row_before_clocks,
         {{{{{"title", "new"}, {"horizon", "today"}, {"description", "theirs"}}, at(100),
            {{"horizon", at(0)}, {"description", at(50)}}}}}},
        {"a row clocked but for some fields", row_before_clocks + some_clocks,
         {{{{{"title", "new"}, {"horizon", "today"}, {"do_date", "2026-01-05"}}, at(100)}},
          {{{{"horizon", "later"}, {"is_pinned", 1}}, at(300)}}}},
        {"local changes waiting to be pushed", row_before_clocks + some_clocks +
             "INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc) VALUES "
             "('w1-{id}', 'task', '{id}', 'title', '\"old\"', '" + at(200, 0, "zz") + "'), "
             "('w2-{id}', 'task', '{id}', 'horizon', '\"someday\"', '" + at(10, 0, "zz") + "'), "
             "('w3-{id}', 'task', '{id}', NULL, '{}', '" + at(10, 0, "zz") + "');",
         {{{{{"title", "remote"}, {"horizon", "today"}, {"is_pinned", 1}}, at(100)}}}},
        {"a completion here beside a reopen there within the minute",
         row_before_clocks +
             "UPDATE tasks SET status = 'completed', completed_at = '2026-01-02T00:00:00+00:00' WHERE id = '{id}';"
             "INSERT INTO field_clocks (entity, entity_id, field, hlc, base_hlc) VALUES "
             "('task', '{id}', 'status', '" + at(0, 0, "zz") + "', NULL), "
             "('task', '{id}', 'completed_at', '" + at(0, 0, "zz") + "', NULL);",
         {{{{{"status", "active"}, {"completed_at", nullptr}, {"title", "reopened"}}, at(30000)}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        // Empties the tables compared below, so nothing left by the case before takes part.
        run("DELETE FROM tasks; DELETE FROM field_clocks; DELETE FROM outbox; DELETE FROM sync_conflicts");
        // Both rows start from the same SQL and differ only in their id. The outbox op ids carry
        // "{id}" as well, which keeps them distinct.
        if (!c.local.empty()) run(with_id(c.local, A) + with_id(c.local, B));
        for (const auto& page : c.pages) {
            std::vector<RemoteOp> ops;
            for (const auto& change : page) {
                // Both rows' operations go into the same page, so they meet the same page
                // boundaries and the same cursor.
                for (auto& op : ops_of(change, A, true)) ops.push_back(std::move(op));
                for (auto& op : ops_of(change, B, false)) ops.push_back(std::move(op));
            }
            // If operations were refused for both rows, the rows would stay alike and the
            // comparisons below would pass without testing anything.
            EXPECT_EQ(pull(ops).refused, 0u);
        }
        EXPECT_EQ(row(A), row(B));
        EXPECT_EQ(clocks(A), clocks(B));
        EXPECT_EQ(conflicts(A), conflicts(B));
        // Only the number of waiting changes is compared, as their op ids contain the row's id.
        EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE entity_id = '" + A + "'"),
                  count("SELECT count(*) FROM outbox WHERE entity_id = '" + B + "'"));
    }
}

}  // namespace
}  // namespace orvane::db::testing
