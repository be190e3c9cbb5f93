// The load of every live task gives what one statement in display order
// gives: the same tasks in the same order, ties included, with the same tags
// and steps, unreadable and deleted rows left out, and rowids far apart; an
// order chosen over rowids gives what the whole rows' statement gives. With
// the children digest it still gives what the child tables give, whatever
// state the digest's rows are in, and however its rows are shared out to
// workers: same tasks, same lines logged in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>

#include "feed/task_changes.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "schema/read_indexes.hpp"
#include "store/store_fixture.hpp"
#include "store/task_digest.hpp"
#include "store/task_load_all.hpp"
#include "store/task_queries.hpp"

namespace orvane::db::testing {
namespace {

class LoadAll : public StoreTest {
protected:
    // What a damaged or hand-edited file could hold, written past the foreign keys.
    void damage(const std::string& sql) {
        ASSERT_OK(conn.execute_batch("PRAGMA foreign_keys = OFF"));
        auto r = conn.execute_batch(sql);
        ASSERT_OK(conn.execute_batch("PRAGMA foreign_keys = ON"));
        ASSERT_OK(r);
    }
    void SetUp() override {
        StoreTest::SetUp();
        // 2,500 tasks of every status, every 50th pinned, order keys and
        // creation times tied in groups, every ninth deleted; steps and tags
        // for most of them.
        ASSERT_OK(conn.execute_batch(R"sql(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12)
INSERT INTO tags (id, name, created_at)
SELECT printf('%08x-0000-4000-9000-%012x', i, i), 'tag ' || i, '2025-01-01T00:00:00+00:00' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500)
INSERT INTO tasks (id, title, status, is_pinned, created_at, updated_at, hlc_timestamp, device_id, order_key,
                   is_deleted)
SELECT printf('%08x-0000-4000-a000-%012x', (i * 7919) % 10007, i), 'task ' || i,
       CASE i % 5 WHEN 0 THEN 'completed' WHEN 1 THEN 'let_go' WHEN 2 THEN 'archived' ELSE 'active' END,
       i % 50 = 0, printf('2025-01-%02dT00:00:00+00:00', 1 + i % 3), '2025-01-04T00:00:00+00:00', '1:0:d', 'd',
       printf('k%03d', i % 40), i % 9 = 0 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000)
INSERT INTO subtasks (id, task_id, title, order_index, created_at)
SELECT printf('%08x-0000-4000-b000-%012x', i, i),
       (SELECT id FROM tasks WHERE rowid = 1 + i % 2400), 'step ' || i, (i / 2400) % 2,
       CASE WHEN i % 3 = 0 THEN '2025-01-02T00:00:00+00:00' ELSE '2025-01-01T00:00:00+00:00' END FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)
INSERT OR IGNORE INTO task_tags (task_id, tag_id, assigned_at)
SELECT (SELECT id FROM tasks WHERE rowid = 1 + i % 2450), printf('%08x-0000-4000-9000-%012x', 1 + i % 12, 1 + i % 12),
       CASE WHEN i % 4 = 0 THEN '2025-01-03T00:00:00+00:00' ELSE '2025-01-01T00:00:00+00:00' END FROM n;
COMMIT;
)sql"));
        // A row whose id is no UUID is skipped by every task read.
        raw_task("not-a-uuid", "broken");
        // As the database's open leaves it: the order's ties are then the index's.
        ASSERT_OK(ensure_read_indexes(conn));
    }

    std::vector<domain::Task> one_statement() {
        static const std::string sql =
            "SELECT " + std::string(TASK_COLUMNS) + " FROM tasks WHERE is_deleted = 0 " + std::string(kTaskDisplayOrder);
        auto all = load_tasks(conn, sql, {}, env);
        EXPECT_TRUE(all) << to_string(all.error());
        return all ? std::move(*all) : std::vector<domain::Task>{};
    }

    void expect_same_as_one_statement() {
        const auto skipped_before = warnings("skipping unreadable row");
        auto loaded = load_live_tasks(conn, env);
        const auto skipped_by_load = warnings("skipping unreadable row") - skipped_before;
        const auto expected = one_statement();
        EXPECT_EQ(skipped_by_load, warnings("skipping unreadable row") - skipped_before - skipped_by_load);
        ASSERT_GT(expected.size(), 1000u);
        ASSERT_OK(loaded);
        ASSERT_EQ(loaded->size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ((*loaded)[i].id, expected[i].id) << "at " << i;
            ASSERT_EQ((*loaded)[i], expected[i]) << "at " << i;
        }
    }
};

TEST_F(LoadAll, GivesWhatOneStatementInDisplayOrderGives) {
    expect_same_as_one_statement();
    EXPECT_GE(warnings("skipping unreadable row"), 1u);
    EXPECT_TRUE(conn.is_autocommit());
}

TEST_F(LoadAll, RowidsFarApartKeepTheirPlaces) {
    // Rows moved to rowids far beyond the others: the places are then looked
    // up in a sorted list instead of an array.
    ASSERT_OK(conn.execute_batch("UPDATE tasks SET rowid = rowid * 1000003 WHERE rowid % 3 = 0"));
    expect_same_as_one_statement();
}

TEST_F(LoadAll, ReadsInsideTheCallersTransaction) {
    ASSERT_OK(conn.execute_batch("BEGIN"));
    ASSERT_OK(conn.execute_batch("UPDATE tasks SET is_deleted = 1 WHERE rowid % 2 = 0"));
    expect_same_as_one_statement();
    EXPECT_FALSE(conn.is_autocommit());
    ASSERT_OK(conn.execute_batch("ROLLBACK"));
}

TEST_F(LoadAll, AnOrderChosenOverRowidsGivesWhatTheWholeRowsStatementGives) {
    // Filters and orders of the views' kind, ties included; the last matches nothing.
    const std::pair<std::string, std::vector<SqlValue>> cases[] = {
        {"is_deleted = 0 AND status = 'active' ORDER BY order_key ASC, created_at ASC, id ASC", {}},
        {"is_deleted = 0 ORDER BY is_pinned DESC, order_key ASC, created_at ASC, id ASC", {}},
        {"rowid IN (SELECT rowid FROM tasks WHERE status = 'let_go' UNION SELECT rowid FROM tasks WHERE is_pinned = 1) "
         "AND is_deleted = 0 ORDER BY created_at DESC, id DESC",
         {}},
        {"is_deleted = 0 AND order_key = ?1 ORDER BY created_at ASC, id ASC", {std::string("k007")}},
        {"is_deleted = 0 AND order_key = ?1 ORDER BY id", {std::string("none")}},
    };
    for (const auto& [rest, params] : cases) {
        auto whole = load_tasks(conn, "SELECT " + std::string(TASK_COLUMNS) + " FROM tasks WHERE " + rest, params, env);
        ASSERT_OK(whole);
        auto ordered = load_tasks_in_order(conn, "SELECT rowid FROM tasks WHERE " + rest, params, env);
        ASSERT_OK(ordered);
        EXPECT_EQ(*ordered, *whole) << rest;
    }
    EXPECT_TRUE(conn.is_autocommit());
}

class LoadAllWithDigest : public LoadAll {
protected:
    void SetUp() override {
        LoadAll::SetUp();
        ASSERT_OK(build_task_digest(conn));
        ASSERT_TRUE(*task_digest_ready(conn));
    }

    // The load without the digest, which a missing trigger takes away, and
    // with it give the same tasks and skip the same rows.
    void expect_same_as_without_digest() {
        const auto skipped_before = warnings("skipping unreadable row");
        auto with = load_live_tasks(conn, env);
        ASSERT_OK(with);
        const auto skipped_with = warnings("skipping unreadable row") - skipped_before;
        ASSERT_OK(conn.execute_batch("SAVEPOINT without; DROP TRIGGER task_digest_tag_insert"));
        ASSERT_FALSE(*task_digest_ready(conn));
        auto without = load_live_tasks(conn, env);
        ASSERT_OK(conn.execute_batch("ROLLBACK TO without; RELEASE without"));
        ASSERT_OK(without);
        EXPECT_EQ(skipped_with, warnings("skipping unreadable row") - skipped_before - skipped_with);
        ASSERT_GT(without->size(), 1000u);
        ASSERT_EQ(with->size(), without->size());
        for (std::size_t i = 0; i < without->size(); ++i) {
            ASSERT_EQ((*with)[i].id, (*without)[i].id) << "at " << i;
            EXPECT_EQ((*with)[i].tag_ids, (*without)[i].tag_ids) << "at " << i;
            EXPECT_EQ((*with)[i].subtasks, (*without)[i].subtasks) << "at " << i;
            ASSERT_EQ((*with)[i], (*without)[i]) << "at " << i;
        }
        ASSERT_TRUE(*task_digest_ready(conn));
    }
};

TEST_F(LoadAllWithDigest, TakesTheChildrenFromTheDigest) {
    // A digest row that says "no tags" is believed: the load read it, not the tables.
    auto picked = conn.query_optional_text(
        "SELECT id FROM tasks t WHERE is_deleted = 0 AND EXISTS (SELECT 1 FROM task_tags WHERE task_id = t.id) AND "
        "EXISTS (SELECT 1 FROM subtasks WHERE task_id = t.id) ORDER BY rowid LIMIT 1");
    ASSERT_OK(picked);
    ASSERT_TRUE(picked->has_value());
    const std::string id = **picked;
    ASSERT_OK(conn.execute("UPDATE task_children_digest SET tags = '' WHERE task_id = ?1", id));
    auto loaded = load_live_tasks(conn, env);
    ASSERT_OK(loaded);
    const auto it = std::ranges::find_if(*loaded, [&](const auto& t) { return t.id.to_string() == id; });
    ASSERT_NE(it, loaded->end());
    EXPECT_TRUE(it->tag_ids.empty());
    EXPECT_FALSE(it->subtasks.empty());
}

TEST_F(LoadAllWithDigest, GivesWhatTheChildTablesGive) {
    expect_same_as_without_digest();
    // Each write is kept for the next; the digest's rows of a task are
    // picked by its rowid, as its text would not spread the damage evenly.
    const auto of = [](int every, int at) {
        return " WHERE task_id IN (SELECT id FROM tasks WHERE rowid % " + std::to_string(every) +
               " = " + std::to_string(at) + ")";
    };
    struct Write {
        std::string name, sql;
    };
    const Write writes[] = {
        {"tags null", "UPDATE task_children_digest SET tags = NULL" + of(7, 1)},
        {"steps null", "UPDATE task_children_digest SET steps = NULL" + of(7, 2)},
        {"tags no digest text", "UPDATE task_children_digest SET tags = 'zz'" + of(11, 3)},
        {"steps cut short", "UPDATE task_children_digest SET steps = substr(steps, 1, 20)" + of(11, 4) +
                                " AND length(steps) > 0"},
        {"tags listed twice", "UPDATE task_children_digest SET tags = tags || tags" + of(13, 5) +
                                  " AND length(tags) > 0"},
        {"steps no UTF-8", "UPDATE task_children_digest SET steps = CAST(x'6869ff' AS TEXT)" + of(17, 6)},
        {"tags a blob", "UPDATE task_children_digest SET tags = x'00ff'" + of(19, 7)},
        {"digests past a megabyte", "UPDATE subtasks SET title = replace(hex(zeroblob(600000)), '0', 'x') "
                                    "WHERE rowid IN (SELECT rowid FROM subtasks ORDER BY rowid LIMIT 3)"},
        {"step the tables' reader skips", "UPDATE subtasks SET title = 42" + of(23, 8)},
        {"tag id that is no UUID", "UPDATE task_tags SET tag_id = 'tag-' || rowid" + of(29, 9)},
        {"children gone, then their digest rows",
         "DELETE FROM task_tags" + of(31, 10) + "; DELETE FROM subtasks" + of(31, 10) +
             "; DELETE FROM task_children_digest WHERE tags = '' AND steps = ''"},
        {"task id in capitals", "UPDATE tasks SET id = upper(id) WHERE rowid % 37 = 11"},
        {"children in capitals", "UPDATE subtasks SET task_id = upper(task_id) WHERE rowid % 41 = 12"},
        // Two live tasks of one UUID: the first in the table takes the rows.
        {"task twice, once in capitals",
         "INSERT INTO tasks (id, title, created_at, updated_at, hlc_timestamp, device_id, order_key) SELECT upper(id), "
         "'twin', created_at, updated_at, hlc_timestamp, device_id, order_key FROM tasks WHERE rowid % 43 = 13 AND "
         "is_deleted = 0 AND id <> upper(id)"},
        // Enough tasks left to the tables that these read their whole child tables.
        {"every digest unreadable", "UPDATE task_children_digest SET tags = NULL"},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        ASSERT_NO_FATAL_FAILURE(damage(w.sql));
        expect_same_as_without_digest();
    }
    EXPECT_GT(count("SELECT count(*) FROM task_children_digest WHERE tags IS NULL"), 2000);
}

TEST_F(LoadAllWithDigest, ReadsInsideTheCallersTransaction) {
    ASSERT_OK(conn.execute_batch("BEGIN"));
    ASSERT_OK(conn.execute_batch("DELETE FROM task_tags WHERE rowid % 3 = 0; UPDATE subtasks SET title = 'new'"));
    expect_same_as_without_digest();
    EXPECT_FALSE(conn.is_autocommit());
    ASSERT_OK(conn.execute_batch("ROLLBACK"));
    expect_same_as_without_digest();
}

TEST_F(LoadAllWithDigest, RowsSharedOutToWorkersGiveWhatOneThreadGives) {
    // Live rows in the table's order are rowids 1-8, 10, ...: with batches of
    // three, rowids 3 and 4 end one batch and begin the next, 8 and 10 the
    // same; the row that is no UUID is the last, in a short batch.
    ASSERT_OK(conn.execute_batch(R"sql(
PRAGMA foreign_keys = OFF;
UPDATE tasks SET title = x'41' WHERE rowid = 3;
UPDATE tasks SET title = CAST(x'ff41' AS TEXT) WHERE rowid = 4;
UPDATE tasks SET do_date = 'soon', due_date = 'late' WHERE rowid = 5;
UPDATE tasks SET do_date = 'soon', created_at = 'bad', updated_at = 'bad' WHERE rowid = 6;
UPDATE tasks SET reminder_at = 'never' WHERE rowid = 8;
UPDATE tasks SET list_id = 'nowhere' WHERE rowid = 10;
PRAGMA foreign_keys = ON;
)sql"));
    ASSERT_TRUE(*task_digest_ready(conn));
    using Line = base::CaptureLogSink::Line;
    const auto same = [](const Line& a, const Line& b) {
        return a.level == b.level && a.target == b.target && a.message == b.message && a.fields == b.fields;
    };
    const auto logged_by = [&](auto load) {
        const auto before = logs.sink->size();
        auto tasks = load();
        auto all = logs.sink->lines();
        return std::pair(std::move(tasks), std::vector<Line>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()));
    };
    // The child tables' load maps every row on the caller's thread, in the table's order.
    ASSERT_OK(conn.execute_batch("SAVEPOINT without; DROP TRIGGER task_digest_tag_insert"));
    auto [expected, expected_lines] = logged_by([&] { return load_live_tasks(conn, env); });
    ASSERT_OK(conn.execute_batch("ROLLBACK TO without; RELEASE without"));
    ASSERT_OK(expected);
    ASSERT_GE(expected_lines.size(), 9u);

    const auto refuse = [](std::function<void()>) -> std::jthread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    const auto refuse_second = [started = std::make_shared<int>(0)](std::function<void()> work) {
        if (++*started > 1) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::jthread(std::move(work));
    };
    struct Case {
        std::string name;
        detail::RowSharing sharing;
    };
    const Case cases[] = {
        {"the default", {}},
        {"batches of three, two workers", {.rows = 3, .workers = 2}},
        {"one row a batch, one worker", {.rows = 1, .workers = 1}},
        {"fewer rows than a batch", {.rows = 100'000, .workers = 2}},
        {"no worker", {.rows = 3, .workers = 0}},
        {"no thread starts", {.rows = 3, .workers = 2, .start = refuse}},
        {"the second thread does not start", {.rows = 3, .workers = 2, .start = refuse_second}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [loaded, lines] = logged_by([&] { return detail::load_live_tasks(conn, env, c.sharing); });
        ASSERT_OK(loaded);
        EXPECT_EQ(*loaded, *expected);
        ASSERT_EQ(lines.size(), expected_lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(same(lines[i], expected_lines[i])) << "line " << i << ": " << lines[i].message;
    }
}

// The open tasks first, then the completed ones put back at their places,
// give what the whole load gives, skipping the same rows, with and without
// the digest; what a writer commits meanwhile on another connection is not
// seen by the second part.
TEST_F(LoadAllWithDigest, OpenFirstThenTheCompletedAtTheirPlacesGiveTheWholeLoad) {
    struct Parts {
        std::vector<domain::Task> open;
        CompletedInPlace completed;
        std::size_t skipped = 0;
    };
    const auto in_parts = [&](const std::function<void()>& between = {}) {
        Parts p;
        const auto before = warnings("skipping unreadable row");
        auto rest = load_live_tasks_open_first(conn, env, [&](std::vector<domain::Task> open) {
            EXPECT_FALSE(conn.is_autocommit());
            p.open = std::move(open);
            if (between) between();
            return true;
        });
        EXPECT_TRUE(rest) << (rest ? "" : to_string(rest.error()));
        if (rest) p.completed = std::move(*rest);
        p.skipped = warnings("skipping unreadable row") - before;
        EXPECT_TRUE(conn.is_autocommit());
        return p;
    };
    const auto joined = [](Parts p) {
        std::vector<domain::Task> all;
        std::size_t open = 0, done = 0;
        while (open < p.open.size() || done < p.completed.tasks.size()) {
            const bool placed = done < p.completed.places.size() && p.completed.places[done] == all.size();
            if (!placed && open == p.open.size()) break;  // a place past the end
            all.push_back(std::move(placed ? p.completed.tasks[done++] : p.open[open++]));
        }
        EXPECT_EQ(open, p.open.size());
        EXPECT_EQ(done, p.completed.tasks.size());
        return all;
    };
    const auto expect_whole = [&] {
        const auto before = warnings("skipping unreadable row");
        auto whole = load_live_tasks(conn, env);
        ASSERT_OK(whole);
        const auto skipped = warnings("skipping unreadable row") - before;
        auto parts = in_parts();
        EXPECT_EQ(parts.skipped, skipped);
        for (const auto& t : parts.open) EXPECT_NE(t.status, domain::TaskStatus::completed);
        for (const auto& t : parts.completed.tasks) EXPECT_EQ(t.status, domain::TaskStatus::completed);
        EXPECT_GT(parts.completed.tasks.size(), 300u);
        const auto all = joined(std::move(parts));
        ASSERT_EQ(all.size(), whole->size());
        for (std::size_t i = 0; i < all.size(); ++i) ASSERT_EQ(all[i], (*whole)[i]) << "at " << i;
    };
    const auto of = [](std::string_view status, int every, int at) {
        return " WHERE rowid IN (SELECT rowid FROM tasks WHERE status = '" + std::string(status) + "' AND rowid % " +
               std::to_string(every) + " = " + std::to_string(at) + ")";
    };
    struct Write {
        std::string name, sql;
    };
    // Each write is kept for the next.
    bool digest = true;
    const Write writes[] = {
        {"as written", ""},
        {"bad rows among the completed", "UPDATE tasks SET title = x'41'" + of("completed", 7, 0) +
                                             "; UPDATE tasks SET do_date = 'soon'" + of("completed", 11, 0)},
        {"a bad row among the open", "UPDATE tasks SET reminder_at = 'never'" + of("active", 13, 3)},
        {"completed rowids far apart", "UPDATE tasks SET rowid = rowid * 1000003" + of("completed", 3, 0)},
        {"open rowids far apart", "UPDATE tasks SET rowid = rowid * 1000033" + of("let_go", 2, 1)},
        {"digest rows unreadable", "UPDATE task_children_digest SET tags = NULL WHERE task_id IN "
                                   "(SELECT id FROM tasks WHERE rowid % 5 < 2)"},
        {"no digest", "DROP TRIGGER task_digest_tag_insert"},
        {"every open task pinned", "UPDATE tasks SET is_pinned = 1 WHERE status <> 'completed'"},
        {"no completed task", "UPDATE tasks SET status = 'active' WHERE status = 'completed'"},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        ASSERT_NO_FATAL_FAILURE(damage(w.sql));
        if (w.name == "no completed task") {
            auto parts = in_parts();
            EXPECT_TRUE(parts.completed.tasks.empty());
            EXPECT_TRUE(parts.completed.places.empty());
            continue;
        }
        if (w.name == "no digest") digest = false;
        EXPECT_EQ(*task_digest_ready(conn), digest);
        expect_whole();
    }
}

TEST_F(LoadAllWithDigest, OpenFirstSecondPartIsOfTheFirstPartsMoment) {
    auto whole = load_live_tasks(conn, env);
    ASSERT_OK(whole);
    auto writer = open_keyed(dir.path() / "store.db");
    // Between the parts: a completed task's title, one more completed task
    // at the head of the order, one gone, and an open one completed.
    const std::string writes =
        "UPDATE tasks SET title = 'changed' WHERE rowid = (SELECT min(rowid) FROM tasks WHERE status = 'completed' "
        "AND is_deleted = 0);"
        "UPDATE tasks SET status = 'completed', is_pinned = 1 WHERE rowid = (SELECT max(rowid) FROM tasks WHERE "
        "status = 'active' AND is_deleted = 0);"
        "UPDATE tasks SET is_deleted = 1 WHERE rowid = (SELECT max(rowid) FROM tasks WHERE status = 'completed' "
        "AND is_deleted = 0 AND is_pinned = 0);";
    std::vector<domain::Task> open;
    bool written = false;
    auto rest = load_live_tasks_open_first(conn, env, [&](std::vector<domain::Task> o) {
        open = std::move(o);
        written = writer.execute_batch(writes).has_value();
        return true;
    });
    ASSERT_TRUE(written);
    ASSERT_OK(rest);
    std::vector<domain::Task> expected_open, expected_completed;
    std::vector<std::uint32_t> expected_places;
    for (std::size_t i = 0; i < whole->size(); ++i) {
        if ((*whole)[i].status != domain::TaskStatus::completed) {
            expected_open.push_back((*whole)[i]);
            continue;
        }
        expected_completed.push_back((*whole)[i]);
        expected_places.push_back(static_cast<std::uint32_t>(i));
    }
    EXPECT_EQ(open, expected_open);
    EXPECT_EQ(rest->tasks, expected_completed);
    EXPECT_EQ(rest->places, expected_places);
    // The writes are there for the next read.
    auto after = load_live_tasks(conn, env);
    ASSERT_OK(after);
    EXPECT_EQ(after->size(), whole->size() - 1);
}

TEST_F(LoadAll, OpenFirstReadsNoMoreOnceTheOpenPartIsRefused) {
    const auto before = warnings("skipping unreadable row");
    std::size_t open = 0;
    auto rest = load_live_tasks_open_first(conn, env, [&](std::vector<domain::Task> o) {
        open = o.size();
        return false;
    });
    ASSERT_OK(rest);
    EXPECT_GT(open, 1000u);
    EXPECT_TRUE(rest->tasks.empty());
    EXPECT_TRUE(rest->places.empty());
    // The one bad row is an open one: it was skipped once.
    EXPECT_EQ(warnings("skipping unreadable row") - before, 1u);
    EXPECT_TRUE(conn.is_autocommit());
}

TEST_F(LoadAll, NoLiveTaskGivesNone) {
    ASSERT_OK(conn.execute_batch("UPDATE tasks SET is_deleted = 1"));
    auto loaded = load_live_tasks(conn, env);
    ASSERT_OK(loaded);
    EXPECT_TRUE(loaded->empty());
}

}  // namespace
}  // namespace orvane::db::testing
