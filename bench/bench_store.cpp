// Task store reads on two data sets of 50,000 tasks: the heavy one (mostly
// open tasks, 100,000 steps, 75,000 tag links) and a realistic one (90% of
// the tasks finished over two years, two steps and two tags per task; 40 on
// Today, 280 in Upcoming, 300 in the Inbox), that one set written a second
// time the way the program writes it (one unit of work per task, in random
// order, no ANALYZE; the statistics are what the database's open makes of
// it). Each view and search is timed
// beside a bare query that returns the same ids through the same connection;
// the counters give both times and their ratio. The views read tags and
// steps from the children digest; the cost of its triggers to writes is
// timed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "orvane/db/database.hpp"
#include "feed/task_changes.hpp"
#include "schema/migrator.hpp"
#include "schema/planner_statistics.hpp"
#include "schema/read_indexes.hpp"
#include "store/store_entry_points.hpp"
#include "store/task_queries.hpp"
#include "store/task_digest.hpp"
#include "store/task_search.hpp"
#include "store/task_rows.hpp"
#include "store/task_load_all.hpp"
#include "store/view_reads.hpp"
#include "capture/sync_seeding.hpp"
#include "support/written_task_by_task.hpp"

namespace {

using namespace orvane::db;

DataKey bench_key() {
    std::array<std::uint8_t, 32> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + 5);
    return DataKey(bytes);
}

// Ids are n in the first and last groups: printf gives valid UUID texts.
// Both sets have 200 lists and 500 tags, made on `made`.
std::string lists_and_tags(const std::string& made) {
    return R"sql(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
INSERT INTO lists (id, name, owner_id, order_key, created_at, updated_at, hlc_timestamp)
SELECT printf('%08x-0000-4000-8000-%012x', i, i), 'List ' || i, 'me', printf('l%05d', i),
       ')sql" + made + "', '" + made + R"sql(', '' FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
INSERT INTO tags (id, name, created_at)
SELECT printf('%08x-0000-4000-9000-%012x', i, i), 'tag ' || i, ')sql" + made + R"sql(' FROM n;
)sql";
}

constexpr const char* kHeavyFill = R"sql(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000)
INSERT INTO tasks (id, list_id, title, description, status, horizon, do_date, due_date, order_key, created_at,
                   updated_at, hlc_timestamp, device_id, is_pinned)
SELECT printf('%08x-0000-4000-a000-%012x', i, i),
       CASE WHEN i % 5 = 0 THEN '00000000-0000-4000-8000-000000000001'
            ELSE printf('%08x-0000-4000-8000-%012x', 1 + i % 200, 1 + i % 200) END,
       'Task number ' || i || CASE WHEN i = 31337 THEN ' zanzibar' ELSE '' END,
       CASE WHEN i % 3 = 0 THEN 'Some notes about task ' || i ELSE NULL END,
       CASE WHEN i % 4 = 0 THEN 'completed' WHEN i % 17 = 0 THEN 'let_go' ELSE 'active' END,
       CASE i % 50 WHEN 0 THEN 'today' WHEN 1 THEN 'today' WHEN 2 THEN 'upcoming' WHEN 3 THEN 'upcoming'
                   WHEN 4 THEN 'upcoming' WHEN 5 THEN 'upcoming'
                   ELSE CASE i % 7 WHEN 0 THEN 'inbox' WHEN 1 THEN 'someday' ELSE 'later' END END,
       CASE WHEN i % 50 BETWEEN 2 AND 5 THEN date('2025-03-01', '+' || (i % 40) || ' days') ELSE NULL END,
       CASE WHEN i % 97 = 0 THEN strftime('%Y-%m-%dT%H:%M:%S+00:00', '2025-03-01', '+' || (i % 60) || ' days') END,
       printf('t%06d', i),
       strftime('%Y-%m-%dT%H:%M:%S+00:00', '2023-01-01', '+' || i || ' minutes'),
       strftime('%Y-%m-%dT%H:%M:%S+00:00', '2023-01-01', '+' || i || ' minutes'),
       printf('%013d:0000000000:bench', i), 'bench', CASE WHEN i % 500 = 0 THEN 1 ELSE 0 END
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO subtasks (id, task_id, title, order_index, created_at, hlc_timestamp)
SELECT printf('%08x-0000-4000-b000-%012x', i, i), printf('%08x-0000-4000-a000-%012x', 1 + i % 50000, 1 + i % 50000),
       'Step ' || i, i / 50000, '2024-01-01T00:00:00+00:00', '' FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 75000)
INSERT OR IGNORE INTO task_tags (task_id, tag_id, assigned_at)
SELECT printf('%08x-0000-4000-a000-%012x', 1 + i % 50000, 1 + i % 50000),
       printf('%08x-0000-4000-9000-%012x', 1 + (i * 7) % 500, 1 + (i * 7) % 500), '2024-01-01T00:00:00+00:00' FROM n;
)sql";

// Every tenth task is open (a = i / 10 places it: 30 on Today and 10 more
// upcoming ones due by today, 160 upcoming, 300 in the Inbox, 2,600 later,
// the rest some day; about 120 inbox and later ones carry a date). The other
// 90% were finished over two years. Titles are three words of a small
// vocabulary; "zanzibar" is in four tasks, "notes" in a third of them.
constexpr const char* kRealisticFill = R"sql(
CREATE TEMP TABLE vocab (k INTEGER PRIMARY KEY, w TEXT NOT NULL);
INSERT INTO vocab (k, w) SELECT key, value FROM json_each('["call","email","buy","fix","plan","write","read",
 "review","book","pay","clean","send","check","order","renew","prepare","schedule","update","cancel","return",
 "milk","bread","report","invoice","dentist","doctor","car","bike","garden","kitchen","taxes","passport","tickets",
 "flights","hotel","meeting","slides","budget","contract","lease","insurance","bank","library","gym","school",
 "birthday","gift","party","dinner","lunch","groceries","laundry","plants","window","door","roof","heater",
 "laptop","phone","printer","backup","photos","notes","letter","parcel","station","office","client","project",
 "draft","summary","agenda","minutes","feedback","survey","team","family","friends","mother","father","sister",
 "brother","weekend","monday","friday","morning","evening","tomorrow","next","week","month","quarter","annual",
 "monthly","weekly","daily","urgent","maybe","someday","idea"]');


WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000),
m AS (SELECT i, i / 10 AS a, i % 10 = 0 AS open,
             strftime('%Y-%m-%dT%H:%M:%S+00:00', '2023-03-20', '+' || (i * 21) || ' minutes') AS made FROM n)
INSERT INTO tasks (id, list_id, title, description, status, horizon, do_date, due_date, order_key, created_at,
                   updated_at, completed_at, let_go_at, hlc_timestamp, device_id, is_pinned, is_deleted, is_locked,
                   estimated_minutes, time_zone)
SELECT printf('%08x-0000-4000-a000-%012x', i, i),
       CASE WHEN i % 6 = 0 THEN '00000000-0000-4000-8000-000000000001'
            ELSE printf('%08x-0000-4000-8000-%012x', 1 + (i * 37) % 200, 1 + (i * 37) % 200) END,
       (SELECT w FROM vocab WHERE k = (i * 7) % 100) || ' ' || (SELECT w FROM vocab WHERE k = (i * 13 + 3) % 100) ||
           ' ' || (SELECT w FROM vocab WHERE k = (i * 31 + 5) % 97) ||
           CASE WHEN i IN (1234, 20001, 33330, 49999) THEN ' zanzibar' ELSE '' END,
       CASE WHEN i % 3 = 0 THEN 'notes: ' || (SELECT w FROM vocab WHERE k = (i * 17) % 100) || ' and ' ||
                                (SELECT w FROM vocab WHERE k = (i * 19 + 7) % 100) END,
       CASE WHEN open THEN 'active' WHEN i % 10 = 5 THEN 'let_go' ELSE 'completed' END,
       CASE WHEN NOT open THEN CASE i % 4 WHEN 0 THEN 'today' WHEN 1 THEN 'later' WHEN 2 THEN 'inbox' ELSE 'upcoming' END
            WHEN a <= 30 THEN 'today' WHEN a <= 190 THEN 'upcoming' WHEN a <= 490 THEN 'inbox'
            WHEN a <= 3090 THEN 'later' ELSE 'someday' END,
       CASE WHEN NOT open THEN CASE WHEN i % 3 = 0 THEN date(made, '+2 days') END
            WHEN a > 30 AND a <= 190 THEN date('2025-03-20', printf('%+d days', a - 40))
            WHEN a > 490 AND a <= 3090 AND a % 29 = 0 THEN date('2025-03-20', '+' || (a % 90) || ' days') END,
       CASE WHEN open AND a > 190 AND a <= 490 AND a % 10 = 0
                 THEN strftime('%Y-%m-%dT%H:%M:%S+00:00', '2025-03-20', '+' || (a % 30) || ' days')
            WHEN NOT open AND i % 11 = 0 THEN strftime('%Y-%m-%dT%H:%M:%S+00:00', made, '+5 days') END,
       printf('a%06d', (i * 7919) % 50021),
       made, made,
       CASE WHEN NOT open AND i % 10 <> 5 THEN strftime('%Y-%m-%dT%H:%M:%S+00:00', made, '+3 days') END,
       CASE WHEN NOT open AND i % 10 = 5 THEN strftime('%Y-%m-%dT%H:%M:%S+00:00', made, '+9 days') END,
       printf('%013d:0000000000:bench', i), 'bench',
       CASE WHEN open AND a % 97 = 0 THEN 1 ELSE 0 END,
       CASE WHEN i % 1000 = 7 THEN 1 ELSE 0 END,
       CASE WHEN i % 1009 = 0 THEN 1 ELSE 0 END,
       CASE WHEN i % 4 = 0 THEN 15 + i % 60 END,
       CASE WHEN i % 9 = 0 THEN 'Europe/Berlin' END
FROM m;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO subtasks (id, task_id, title, is_completed, order_index, created_at, completed_at, hlc_timestamp)
SELECT printf('%08x-0000-4000-b000-%012x', i, i), printf('%08x-0000-4000-a000-%012x', 1 + i / 2, 1 + i / 2),
       'Step ' || i, (1 + i / 2) % 10 <> 0, i % 2, '2024-01-01T00:00:00+00:00',
       CASE WHEN (1 + i / 2) % 10 <> 0 THEN '2024-01-02T00:00:00+00:00' END, '' FROM n WHERE 1 + i / 2 <= 50000;

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999)
INSERT OR IGNORE INTO task_tags (task_id, tag_id, assigned_at)
SELECT printf('%08x-0000-4000-a000-%012x', 1 + i / 2, 1 + i / 2),
       printf('%08x-0000-4000-9000-%012x', 1 + (i * 7 + i / 2) % 500, 1 + (i * 7 + i / 2) % 500),
       '2024-01-01T00:00:00+00:00' FROM n;
DROP TABLE vocab;
)sql";

std::string realistic_fill() { return lists_and_tags("2023-01-01T00:00:00+00:00") + kRealisticFill; }

// realistic_sync is the realistic set once sync capture is turned on;
// realistic_as_written is the realistic set written task by task.
enum class Set { heavy, realistic, realistic_sync, realistic_as_written };

class StoreData {
public:
    static StoreData& get(Set s) {
        if (s == Set::heavy) {
            static StoreData heavy("heavy", lists_and_tags("2024-01-01T00:00:00+00:00") + kHeavyFill);
            return heavy;
        }
        if (s == Set::realistic_sync) {
            static StoreData synced("realistic-sync", realistic_fill(), true);
            return synced;
        }
        if (s == Set::realistic_as_written) {
            static StoreData written("realistic-written", get(Set::realistic).path());
            return written;
        }
        static StoreData realistic("realistic", realistic_fill());
        return realistic;
    }
    Connection& conn() { return conn_; }

private:
    StoreData(const char* name, const std::string& fill, bool sync = false) {
        open_fresh(name);
        if (!run_migrations(conn_)) std::abort();
        if (!conn_.execute_batch("BEGIN;" + fill + "COMMIT;")) std::abort();
        // As the database's open leaves it.
        if (!ensure_read_indexes(conn_) || !conn_.execute_batch("ANALYZE;")) std::abort();
        if (sync && !enable_sync_capture(conn_, {}, false)) std::abort();
        // The search builds its index at first use; that one-off cost is timed here.
        index_build_ms_ = timed_ms([&] { return build_task_search_index(conn_); });
        // So is the views' children digest, which their first read makes.
        digest_build_ms_ = timed_ms([&] { return build_task_digest(conn_); });
    }

    // The tasks of the file at `source` copied in as the program writes
    // them: the indexes and the digest are there from the first open, each
    // task comes with its steps and tags in a unit of work of its own, in
    // random order, and no ANALYZE runs; then the open's own look at the
    // statistics.
    StoreData(const char* name, const std::filesystem::path& source) {
        open_fresh(name);
        if (!run_migrations(conn_) || !ensure_read_indexes(conn_) || !build_task_digest(conn_)) std::abort();
        auto copied = [&]() -> DbResult<void> {
            auto src = TRY(Connection::open(source));
            TRY(configure_connection(src, bench_key()));
            TRY(orvane::bench::write_task_by_task(src, conn_));
            src.close();
            return {};
        }();
        if (!copied) {
            std::fprintf(stderr, "writing the set failed: %s\n", to_string(copied.error()).c_str());
            std::abort();
        }
        if (!optimize_at_open(conn_)) std::abort();
        index_build_ms_ = timed_ms([&] { return build_task_search_index(conn_); });
    }

    // An empty keyed database in a folder of its own, left over from no run.
    void open_fresh(const char* name) {
        dir_ = std::filesystem::temp_directory_path() /
               ("orvane-bench-store-" + std::string(name) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        auto c = Connection::open(dir_ / "store.db");
        if (!c) std::abort();
        conn_ = std::move(*c);
        if (!configure_connection(conn_, bench_key())) std::abort();
    }

    // A one-off step that must succeed, and its time.
    template <class F>
    static double timed_ms(F step) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!step()) std::abort();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }

public:
    const std::filesystem::path path() const { return dir_ / "store.db"; }
    double index_build_ms() const { return index_build_ms_; }
    double digest_build_ms() const { return digest_build_ms_; }

private:
    double index_build_ms_ = 0;
    double digest_build_ms_ = 0;
    ~StoreData() {
        conn_.close();
        std::error_code ec;
        if (!std::getenv("ORVANE_BENCH_KEEP")) std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
    Connection conn_;
};

using Clock = std::chrono::steady_clock;

// The ids a bare statement returns, read as texts.
DbResult<std::size_t> bare_ids(Connection& c, const std::string& sql, std::span<const SqlValue> params) {
    auto st = TRY(c.prepare(sql));
    TRY(st.bind_values(params));
    std::size_t n = 0;
    while (TRY(st.step())) {
        benchmark::DoNotOptimize(TRY(st.text(0)));
        ++n;
    }
    return n;
}

// Times the read against its bare statement, both in every iteration.
template <class F>
void run_read(benchmark::State& state, Set set, F read, const std::string& bare = {},
              std::vector<SqlValue> bare_params = {}) {
    auto& conn = StoreData::get(set).conn();
    std::size_t n = 0, bare_n = 0;
    double read_s = 0, bare_s = 0;
    for (auto _ : state) {
        if (!bare.empty()) {
            state.PauseTiming();
            const auto b0 = Clock::now();
            auto b = bare_ids(conn, bare, bare_params);
            bare_s += std::chrono::duration<double>(Clock::now() - b0).count();
            if (!b) {
                state.SkipWithError(to_string(b.error()).c_str());
                return;
            }
            bare_n = *b;
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        auto r = read(conn);
        read_s += std::chrono::duration<double>(Clock::now() - t0).count();
        if (!r) {
            state.SkipWithError(to_string(r.error()).c_str());
            return;
        }
        n = r->size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["tasks"] = static_cast<double>(n);
    if (bare.empty()) return;
    if (bare_n != n) state.SkipWithError("the bare statement returned another number of tasks");
    const auto iters = static_cast<double>(state.iterations());
    state.counters["read_ms"] = read_s * 1000 / iters;
    state.counters["bare_ms"] = bare_s * 1000 / iters;
    state.counters["ratio"] = bare_s > 0 ? read_s / bare_s : 0;
}

const orvane::domain::CivilDate kToday = *orvane::domain::new_civil_date(2025, 3, 20);

// The bare statements: the views' own filters and order, selecting the id,
// in the form the views run them.
const std::string kTodayBare =
    "SELECT id FROM tasks WHERE rowid IN (SELECT rowid FROM tasks WHERE status = 'active' AND is_deleted = 0 AND "
    "horizon = 'today' UNION ALL SELECT rowid FROM tasks WHERE status = 'active' AND is_deleted = 0 AND "
    "horizon = 'upcoming' AND do_date <= '2025-03-20') AND is_locked = 0 "
    "ORDER BY is_pinned DESC, order_key ASC, created_at ASC, id ASC";
const std::string kUpcomingBare =
    "SELECT id FROM tasks WHERE rowid IN (SELECT rowid FROM tasks WHERE status = 'active' AND is_deleted = 0 AND "
    "horizon = 'upcoming' UNION SELECT rowid FROM tasks WHERE status = 'active' AND is_deleted = 0 AND horizon IN "
    "('inbox', 'later') AND do_date IS NOT NULL UNION SELECT rowid FROM tasks WHERE is_deleted = 0 AND status = "
    "'active' AND due_date IS NOT NULL AND horizon IN ('inbox', 'later')) AND is_locked = 0 "
    "ORDER BY order_key ASC, created_at ASC, id ASC";
const std::string kInboxBare =
    "SELECT id FROM tasks WHERE is_deleted = 0 AND status = 'active' AND horizon = 'inbox' AND is_locked = 0 "
    "ORDER BY order_key ASC, created_at ASC, id ASC";
// Search without an index: a scan of both texts, newest first, one page.
const std::string kFindBare =
    "SELECT id FROM tasks WHERE is_deleted = 0 AND is_locked = 0 AND (title LIKE ?1 OR description LIKE ?1) "
    "ORDER BY created_at DESC, id DESC LIMIT 50";

void BM_TodayView(benchmark::State& state, Set set) {
    run_read(state, set, [](Connection& c) { return list_today_tasks(c, kToday, std::nullopt); }, kTodayBare);
}
void BM_UpcomingView(benchmark::State& state, Set set) {
    run_read(state, set, [](Connection& c) { return list_upcoming_tasks(c, std::nullopt); }, kUpcomingBare);
}

void find(benchmark::State& state, Set set, std::optional<std::string> text) {
    std::vector<SqlValue> like;
    if (text) like.emplace_back("%" + *text + "%");
    run_read(
        state, set,
        [&](Connection& c) -> DbResult<std::vector<orvane::domain::Task>> {
            TaskQuery q;
            q.limit = 50;
            q.text = text;
            auto page = TRY(find_tasks(c, q));
            return page.tasks;
        },
        text ? kFindBare : std::string(), like);
}
void BM_FindTasks(benchmark::State& state, Set set) { find(state, set, std::nullopt); }
void BM_FindTasksRareText(benchmark::State& state, Set set) { find(state, set, std::string("Zanzibar")); }
void BM_FindTasksCommonText(benchmark::State& state, Set set) { find(state, set, std::string("notes")); }

// The search index's first build over the data set.
void BM_SearchIndexBuild(benchmark::State& state, Set set) {
    auto& data = StoreData::get(set);
    for (auto _ : state) benchmark::DoNotOptimize(data.index_build_ms());
    state.counters["build_ms"] = data.index_build_ms();
}

// The children digest's first build over the data set.
void BM_TaskDigestBuild(benchmark::State& state, Set set) {
    auto& data = StoreData::get(set);
    for (auto _ : state) benchmark::DoNotOptimize(data.digest_build_ms());
    state.counters["build_ms"] = data.digest_build_ms();
}

// The Inbox read from the child tables, as the views read it before the
// digest, beside the same read through the digest.
const std::string kInboxOrder =
    "SELECT rowid FROM tasks WHERE is_deleted = 0 AND status = 'active' AND horizon = 'inbox' AND is_locked = 0 "
    "ORDER BY order_key ASC, created_at ASC, id ASC";
void BM_InboxFromChildTables(benchmark::State& state, Set set) {
    run_read(state, set, [](Connection& c) { return load_tasks_in_order(c, kInboxOrder, {}); }, kInboxBare);
}
void BM_InboxFromDigest(benchmark::State& state, Set set) {
    run_read(state, set, [](Connection& c) { return load_view_tasks(c, kInboxOrder, {}); }, kInboxBare);
}

// Where the Inbox read's time goes: its one statement stepped alone, then
// with each row mapped into a task but no tags or steps, each beside the
// bare ids; the rest of InboxView is reading the digest.
void BM_InboxStatementOnly(benchmark::State& state, Set set) {
    static const std::string sql = view_rows_sql(kInboxOrder);
    run_read(
        state, set,
        [](Connection& c) -> DbResult<std::vector<std::uint8_t>> {
            auto st = TRY(c.prepare(sql));
            std::vector<std::uint8_t> rows;
            while (TRY(st.step())) rows.push_back(1);
            return rows;
        },
        kInboxBare);
}
void BM_InboxRowsMapped(benchmark::State& state, Set set) {
    static const std::string sql = view_rows_sql(kInboxOrder);
    run_read(
        state, set,
        [](Connection& c) -> DbResult<std::vector<orvane::domain::Task>> {
            auto st = TRY(c.prepare(sql));
            return read_task_rows(st);
        },
        kInboxBare);
}

// What the digest's triggers add to a save's writes to one task's children:
// its tag links replaced by three, its two steps renamed and the task
// touched, in one transaction, with the triggers and with them dropped
// (the last benchmark on its set: the digest is made again after it).
void BM_ChildWrites(benchmark::State& state, Set set, bool digest) {
    auto& conn = StoreData::get(set).conn();
    if (!digest && !conn.execute_batch("DROP TRIGGER task_digest_tag_insert; DROP TRIGGER task_digest_tag_update;"
                                       "DROP TRIGGER task_digest_tag_delete; DROP TRIGGER task_digest_step_insert;"
                                       "DROP TRIGGER task_digest_step_update; DROP TRIGGER task_digest_step_delete;"
                                       "DROP TRIGGER task_digest_step_taken; DROP TRIGGER task_digest_step_renamed;")) {
        state.SkipWithError("the digest's triggers could not be dropped");
        return;
    }
    int n = 0;
    const auto write = [&](const std::string& task) -> DbResult<void> {
        TRY(conn.execute_batch("BEGIN"));
        TRY(conn.execute("DELETE FROM task_tags WHERE task_id = ?1", task));
        for (const char* tag : {"00000001-0000-4000-9000-000000000001", "00000002-0000-4000-9000-000000000002",
                                "00000003-0000-4000-9000-000000000003"})
            TRY(conn.execute("INSERT INTO task_tags (task_id, tag_id, assigned_at) VALUES (?1, ?2, "
                             "'2025-01-01T00:00:00+00:00')",
                             task, std::string(tag)));
        TRY(conn.execute("UPDATE subtasks SET title = title || '.' WHERE task_id = ?1", task));
        TRY(conn.execute("UPDATE tasks SET title = title || '.' WHERE id = ?1", task));
        return conn.execute_batch("COMMIT");
    };
    for (auto _ : state) {
        const int i = 1 + (n++ % 5000) * 10;
        char id[40];
        std::snprintf(id, sizeof id, "%08x-0000-4000-a000-%012x", i, i);
        if (auto w = write(id); !w) {
            (void)conn.execute_batch("ROLLBACK");
            state.SkipWithError(to_string(w.error()).c_str());
            return;
        }
    }
    if (!digest && !build_task_digest(conn)) state.SkipWithError("the digest could not be made again");
}

// Every live task with its tags and steps, as the program loads them.
void BM_LoadAllLiveTasks(benchmark::State& state, Set set) {
    run_read(state, set, [](Connection& c) { return load_live_tasks(c); },
             "SELECT id FROM tasks WHERE is_deleted = 0 " + std::string(kTaskDisplayOrder));
}

// The change feed's list of every live id, in display order.
void BM_LiveIdList(benchmark::State& state, Set set) {
    static const std::string sql = "SELECT id FROM tasks WHERE is_deleted = 0 " + std::string(kTaskDisplayOrder);
    run_read(state, set, [](Connection& c) { return query_id_list(c, sql); }, sql);
}

// The façade's Today (locked tasks included, every list) with its tags and
// steps, beside the same filter's bare ids.
void BM_TodayFacade(benchmark::State& state, Set set) {
    static const std::string sql = "SELECT " + std::string(TASK_COLUMNS) + " FROM tasks " + std::string(kTodayTasksWhere);
    static const std::string bare = "SELECT id FROM tasks " + std::string(kTodayTasksWhere);
    const std::vector<SqlValue> day = {std::string("2025-03-20")};
    run_read(state, set, [&](Connection& c) { return load_tasks(c, sql, day); }, bare, day);
}

// The Today view's rows alone, without tags or steps.
void BM_TodayRowsOnly(benchmark::State& state, Set set) {
    static const std::string sql = "SELECT " + std::string(TASK_COLUMNS) +
                                   " FROM tasks WHERE status = 'active' AND is_deleted = 0 AND is_locked = 0 AND "
                                   "(horizon = 'today' OR (horizon = 'upcoming' AND do_date <= '2025-03-20')) "
                                   "ORDER BY is_pinned DESC, order_key ASC, created_at ASC, id ASC";
    run_read(
        state, set,
        [](Connection& c) -> DbResult<std::vector<orvane::domain::Task>> {
            auto st = TRY(c.prepare(sql));
            return read_task_rows(st);
        },
        kTodayBare);
}

// The file's bytes per live task from SQLite's own page statistics, with the
// share of each table and index (those under 0.5% summed), printed once.
void BM_DatabaseSize(benchmark::State& state, Set set) {
    auto& conn = StoreData::get(set).conn();
    for (auto _ : state) benchmark::DoNotOptimize(conn.handle());
    auto report = [&]() -> DbResult<void> {
        const auto tasks = TRY(conn.query_int64("SELECT count(*) FROM tasks WHERE is_deleted = 0"));
        const auto pages = TRY(conn.query_int64("PRAGMA page_count"));
        const auto page_size = TRY(conn.query_int64("PRAGMA page_size"));
        auto st = TRY(conn.prepare("SELECT name, sum(pgsize) FROM dbstat GROUP BY name ORDER BY 2 DESC, 1"));
        std::vector<std::pair<std::string, std::int64_t>> parts;
        std::int64_t used = 0;
        while (TRY(st.step())) {
            parts.emplace_back(TRY(st.text(0)), TRY(st.int64(1)));
            used += parts.back().second;
        }
        const double per_task = static_cast<double>(pages * page_size) / static_cast<double>(std::max<std::int64_t>(tasks, 1));
        std::printf("\nDatabase size, %s: %lld live tasks, %.0f bytes per task (%.1f MB in %lld pages)\n",
                    set == Set::realistic_sync         ? "realistic set, sync on"
                    : set == Set::realistic            ? "realistic set, sync off"
                    : set == Set::realistic_as_written ? "realistic set as written task by task"
                                                       : "heavy set",
                    static_cast<long long>(tasks), per_task, static_cast<double>(pages * page_size) / 1e6,
                    static_cast<long long>(pages));
        std::int64_t rest = 0;
        for (const auto& [name, bytes] : parts) {
            if (bytes * 200 < used) {
                rest += bytes;
                continue;
            }
            std::printf("  %-40s %8.0f bytes per task %5.1f%%\n", name.c_str(),
                        static_cast<double>(bytes) / static_cast<double>(std::max<std::int64_t>(tasks, 1)),
                        100.0 * static_cast<double>(bytes) / static_cast<double>(used));
        }
        std::printf("  %-40s %8.0f bytes per task %5.1f%%\n", "(the rest, each under 0.5%)",
                    static_cast<double>(rest) / static_cast<double>(std::max<std::int64_t>(tasks, 1)),
                    100.0 * static_cast<double>(rest) / static_cast<double>(used));
        std::printf("  %-40s %8.0f bytes per task\n", "(free pages)",
                    static_cast<double>(pages * page_size - used) / static_cast<double>(std::max<std::int64_t>(tasks, 1)));
        state.counters["bytes_per_task"] = per_task;
        return {};
    };
    if (auto r = report(); !r) state.SkipWithError(to_string(r.error()).c_str());
}

#define STORE_BENCH(fn, ...)                                                              \
    BENCHMARK_CAPTURE(fn, heavy, Set::heavy)->Unit(benchmark::kMillisecond)__VA_ARGS__;    \
    BENCHMARK_CAPTURE(fn, realistic, Set::realistic)->Unit(benchmark::kMillisecond)__VA_ARGS__; \
    BENCHMARK_CAPTURE(fn, realistic_as_written, Set::realistic_as_written)->Unit(benchmark::kMillisecond)__VA_ARGS__

STORE_BENCH(BM_TodayView);
STORE_BENCH(BM_TodayRowsOnly);
STORE_BENCH(BM_TodayFacade);
STORE_BENCH(BM_UpcomingView);
STORE_BENCH(BM_InboxFromChildTables);
STORE_BENCH(BM_InboxFromDigest);
STORE_BENCH(BM_InboxStatementOnly);
STORE_BENCH(BM_InboxRowsMapped);
STORE_BENCH(BM_SearchIndexBuild, ->Iterations(1));
BENCHMARK_CAPTURE(BM_TaskDigestBuild, heavy, Set::heavy)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_TaskDigestBuild, realistic, Set::realistic)->Unit(benchmark::kMillisecond)->Iterations(1);
STORE_BENCH(BM_FindTasks);
STORE_BENCH(BM_FindTasksRareText);
STORE_BENCH(BM_FindTasksCommonText);
STORE_BENCH(BM_LoadAllLiveTasks, ->Iterations(3));
STORE_BENCH(BM_LiveIdList);
BENCHMARK_CAPTURE(BM_ChildWrites, realistic_with_digest, Set::realistic, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChildWrites, realistic_without_digest, Set::realistic, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DatabaseSize, heavy, Set::heavy)->Iterations(1);
BENCHMARK_CAPTURE(BM_DatabaseSize, realistic_sync_off, Set::realistic)->Iterations(1);
BENCHMARK_CAPTURE(BM_DatabaseSize, realistic_sync_on, Set::realistic_sync)->Iterations(1);
BENCHMARK_CAPTURE(BM_DatabaseSize, realistic_as_written, Set::realistic_as_written)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
