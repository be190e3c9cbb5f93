// A pulled page applied in a child process that is killed (SIGKILL) at twenty
// points inside its write: afterwards the file opens, the cursor and the rows
// moved together or not at all, and pulling the page again ends where one
// whole apply ends. The kill points are counted in SQLite steps, so every run
// dies at the same places.
#include <csignal>
#include <random>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "sync/pull_transactions.hpp"
#include "sync_fixture.hpp"

namespace orvane::db::testing {
namespace {

std::string task_id(int i) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "20000000-0000-4000-8000-%012d", i);
    return buf;
}

// The first page: tasks this computer holds before the big one.
std::vector<RemoteOp> first_page() {
    std::vector<RemoteOp> ops;
    for (int i = 0; i < 60; ++i)
        ops.push_back(snapshot_op("task", task_id(i), {{"title", "task " + std::to_string(i)}}, at(i, 0, "bb"), "bb"));
    return ops;
}

// Edits, new tasks with tags and steps, and deletes, all in one page.
std::vector<RemoteOp> big_page() {
    std::vector<RemoteOp> ops;
    for (int i = 0; i < 60; ++i)
        ops.push_back(field_op("task", task_id(i), "title", "edited " + std::to_string(i), at(1000 + i, 0, "cc"), "cc"));
    for (int i = 100; i < 180; ++i) {
        ops.push_back(snapshot_op("task", task_id(i), {{"title", "new " + std::to_string(i)}, {"horizon", "today"}},
                                  at(2000 + i, 0, "cc"), "cc"));
        ops.push_back(field_op("task", task_id(i), "tags", nlohmann::json::array({"home", "t" + std::to_string(i % 7)}),
                               at(2000 + i, 1, "cc"), "cc"));
        char step[40];
        std::snprintf(step, sizeof step, "30000000-0000-4000-8000-%012d", i);
        ops.push_back(snapshot_op("subtask", step, {{"task_id", task_id(i)}, {"title", "step"}}, at(2000 + i, 2, "cc"),
                                  "cc"));
    }
    for (int i = 40; i < 60; ++i) ops.push_back(field_op("task", task_id(i), "deleted", true, at(5000 + i, 0, "cc"), "cc"));
    std::int64_t seq = 1000;
    for (auto& op : ops) op.seq = ++seq;
    return ops;
}

constexpr std::int64_t kBigCursor = 5000;

// The synced state without the columns that take the time of the apply.
std::string state_of(Connection& c) {
    const char* reads[] = {
        "SELECT id, list_id, title, status, horizon, is_deleted, hlc_timestamp FROM tasks ORDER BY id",
        "SELECT id, task_id, title, is_completed FROM subtasks ORDER BY id",
        "SELECT id, lower(name) FROM tags ORDER BY id",
        "SELECT task_id, tag_id FROM task_tags ORDER BY task_id, tag_id",
        "SELECT entity, entity_id, field, hlc, base_hlc FROM field_clocks ORDER BY entity, entity_id, field",
        "SELECT value FROM meta WHERE key = 'sync_cursor'",
    };
    std::string out;
    for (const char* sql : reads) {
        auto st = c.prepare(sql);
        EXPECT_TRUE(st);
        while (st && st->step().value_or(false)) {
            for (int i = 0; i < st->column_count(); ++i) {
                auto v = st->optional_text(i);
                out += v ? v->value_or("~") : std::to_string(st->int64(i).value_or(0));
                out += '|';
            }
            out += '\n';
        }
        out += "--\n";
    }
    return out;
}

struct Kill {
    std::int64_t at = 0;
    std::int64_t seen = 0;
};
int count_or_kill(void* p) {
    auto* k = static_cast<Kill*>(p);
    if (++k->seen == k->at) ::kill(::getpid(), SIGKILL);
    return 0;
}
constexpr int kStepsPerCall = 200;

// Applies the big page on its own connection; with a kill point, dies there.
// Gives the number of progress calls the whole apply made.
std::int64_t apply_on_connection(const std::filesystem::path& file, std::int64_t kill_at) {
    auto conn = Connection::open(file);
    if (!conn || !configure_connection(*conn, test_key())) return -1;
    Kill k{kill_at, 0};
    ::sqlite3_progress_handler(conn->handle(), kStepsPerCall, count_or_kill, &k);
    const auto ops = big_page();
    auto r = sync::apply_own_pull(*conn, ops, kBigCursor, sync::BatchSetting{.now_ms = kNow});
    ::sqlite3_progress_handler(conn->handle(), 0, nullptr, nullptr);
    return r ? k.seen : -1;
}

class ApplyCrashTest : public SyncDbTest {
protected:
    std::filesystem::path folder() const { return file().parent_path(); }
    std::string state() { return state_of(connection().get()); }
    void reopen_from(const std::filesystem::path& copy) {
        db.reset();
        std::filesystem::remove_all(folder());
        std::filesystem::copy(copy, folder(), std::filesystem::copy_options::recursive);
        open();
    }
};

TEST_F(ApplyCrashTest, AKilledApplyLeavesThePageWholeOrNotAtAll) {
    pull(first_page());
    const std::string before = state();
    db.reset();
    const auto base = dir.path() / "base";
    std::filesystem::copy(folder(), base, std::filesystem::copy_options::recursive);

    // One whole apply: the state every run must end in, and its length in steps.
    const std::int64_t steps = apply_on_connection(file(), 0);
    ASSERT_GT(steps, 20);
    open();
    const std::string after = state();
    ASSERT_NE(before, after);

    std::mt19937 rng(53);
    std::uniform_int_distribution<std::int64_t> point(1, steps);
    int died = 0;
    for (int run = 0; run < 20; ++run) {
        const std::int64_t kill_at = point(rng);
        SCOPED_TRACE("killed at progress call " + std::to_string(kill_at) + " of " + std::to_string(steps));
        reopen_from(base);
        db.reset();
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) ::_exit(apply_on_connection(file(), kill_at) >= 0 ? 0 : 1);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ++died;

        open();
        EXPECT_EQ(text_of(connection().get(), "PRAGMA integrity_check"), "ok");
        const std::string found = state();
        EXPECT_TRUE(found == before || found == after) << "half applied";
        // The same page pulled again ends in the same place.
        auto again = db->apply_own_pull(big_page(), kBigCursor, kNow);
        ASSERT_TRUE(again);
        EXPECT_EQ(state(), after);
    }
    EXPECT_EQ(died, 20);
}

}  // namespace
}  // namespace orvane::db::testing
