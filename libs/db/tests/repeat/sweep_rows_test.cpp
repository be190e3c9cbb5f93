// Two sweep passes a week apart over a small mixed set of repeats, alone and
// in a share: every row they write, in every table, must stay what the sweep
// has always written. Each table's rows are held as a count and a digest of
// their text; a mismatch prints the rows.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "uow_fixture.hpp"
#include "repeat/sweep.hpp"
#include "schema/read_indexes.hpp"
#include "store/task_digest.hpp"
#include "orvane/domain/recurrence.hpp"
#include "repeat/repeat_engine_test_support.hpp"

namespace orvane::db::repeat_engine {
namespace {

using namespace orvane::db::testing;
using repeat_engine::testing::step_id;
using repeat_engine::testing::task_id;
using repeat_engine::testing::UTC;

struct Dump {
    std::int64_t rows = 0;
    // The start value is also the digest of no text at all, so a query without rows gives {0,
    // 14695981039346656037}, as the outbox entries in kCases show.
    std::uint64_t digest = 14695981039346656037ull;
    std::string text;
};

Dump dump(Connection& c, const char* sql) {
    Dump out;
    auto st = c.prepare(sql);
    EXPECT_TRUE(st);
    if (!st) return out;
    while (*st->step()) {
        ++out.rows;
        for (int col = 0; col < st->column_count(); ++col) {
            // NULL and empty text must give different digests, so a null pointer from SQLite is
            // written out as <null>.
            const auto* text = sqlite3_column_text(st->handle(), col);
            out.text += text ? reinterpret_cast<const char*>(text) : "<null>";
            out.text += '\t';
        }
        out.text += '\n';
    }
    // This is 64-bit FNV-1a. Reading the bytes as unsigned matters: with a signed char, a byte
    // above 127 would be sign-extended and flip the upper bits as well.
    for (const unsigned char ch : out.text) {
        out.digest ^= ch;
        // Unsigned multiplication wraps modulo 2^64 by definition, so the digest is the same on
        // every platform. Swapping this with the xor above would change every expected value.
        out.digest *= 1099511628211ull;
    }
    return out;
}

// Every table a move may write, rowids and the feed's sequence included.
constexpr const char* kTables[] = {
    "SELECT rowid, * FROM tasks ORDER BY rowid",
    "SELECT rowid, * FROM subtasks ORDER BY rowid",
    "SELECT rowid, * FROM field_clocks ORDER BY rowid",
    "SELECT rowid, * FROM rolled_fields ORDER BY rowid",
    "SELECT seq, task_id FROM task_changes ORDER BY seq",
    "SELECT * FROM sqlite_sequence ORDER BY name",
    "SELECT key, value FROM meta WHERE key IN ('hlc_last', 'device_id') ORDER BY key",
    "SELECT rowid, * FROM outbox ORDER BY rowid",
    "SELECT * FROM task_children_digest ORDER BY task_id",
};
// The position of a query in kTables is its index in Case::after. Adding, dropping or reordering a
// query means changing the expected values of both cases in step.
constexpr std::size_t kTableCount = std::size(kTables);

// The two values of a Dump that are compared, without the text.
struct Expected {
    std::int64_t rows;
    std::uint64_t digest;
};

// One scenario with its results: whether half of the tasks sit in a shared list, how many tasks
// each pass moves, and the state of each table after each pass.
struct Case {
    const char* name;
    bool shared;
    // Tasks each pass moves.
    std::size_t moved[2];
    // After the first pass, then after the second.
    Expected after[2][kTableCount];
};

// Of 16 tasks the first pass moves 11: two are not due until 2025-03-10, two repeat after
// completion and one cannot be read. A week later the two from 2025-03-10 are due as well, which
// gives 13. The 14 digest rows are the tasks that have steps, as tasks 2 and 10 have none. In the
// share, the subtask digest is the same after both passes: the tasks first moved by the second
// pass are shared ones, and their done steps are left as they are.
constexpr Case kCases[] = {
    {"alone",
     false,
     {11, 13},
     {{{16, 134175780189802846ull}, {18, 14441382082663716838ull}, {374, 11149212137529855744ull},
       {93, 16363218726369412095ull}, {16, 14896113223509014646ull}, {1, 8240144424186514024ull},
       {2, 14786156356102894326ull}, {0, 14695981039346656037ull}, {14, 9834518269891912724ull}},
      {{16, 12162262359836724272ull}, {18, 319891580741096214ull}, {442, 11158872684409329324ull},
       {109, 15021053324532102751ull}, {16, 5655587085703090371ull}, {1, 4315854876556423120ull},
       {2, 4372688935325833304ull}, {0, 14695981039346656037ull}, {14, 2879880890691176500ull}}}},
    {"in a share",
     true,
     {11, 13},
     {{{16, 2148352812229193930ull}, {18, 14476424444913705616ull}, {374, 5029316766089660658ull},
       {63, 11281077555703152024ull}, {16, 14107368772947378607ull}, {1, 6556479463932198355ull},
       {2, 14786156356102894326ull}, {0, 14695981039346656037ull}, {14, 6447886641317734162ull}},
      {{16, 7925735949302744074ull}, {18, 14476424444913705616ull}, {442, 10685216559572159658ull},
       {69, 9226349254109826955ull}, {16, 3797281615560975019ull}, {1, 2760278953374303082ull},
       {2, 4372688935325833304ull}, {0, 14695981039346656037ull}, {14, 6447886641317734162ull}}}},
};

class SweepRows : public UowDb {
protected:
    // Weekly repeats with steps done and not, a daily one with no steps, one
    // that repeats after completion with a rolled value (put back, then
    // undone), one moved once already, one not yet due, one with a reminder
    // and one whose rolled value cannot be read (it fails and stays).
    void seed(bool shared) {
        // The device id is part of the clocks and of the meta rows, so it must be fixed for the
        // digests to hold.
        ASSERT_OK(set_meta(conn, "device_id", "6f1c2d3e-4a5b-4c6d-8e7f-8091a2b3c4d5"));
        // The shared list has to be there before the loop below puts tasks into it.
        if (shared) {
            add_list(kListS);
            share(kListS, "collaborator");
            sync(true);
        }
        const auto weekly = domain::recurrence_rule_to_json(repeat_engine::testing::weekly(1));
        const auto daily = domain::recurrence_rule_to_json(repeat_engine::testing::daily());
        const auto after = domain::recurrence_rule_to_json(repeat_engine::testing::after_completion(3));
        for (int i = 0; i < 16; ++i) {
            const auto id = task_id(i);
            const int kind = i % 8;
            // kind has the same parity as i, so in the shared case kinds 0, 2, 4 and 6 sit in the
            // share while 1, 3, 5 and 7 stay private. One case thus covers both.
            insert_task(conn, id.c_str(), shared && i % 2 == 0 ? kListS : kInbox);
            const char* day = kind == 1 || kind == 5 ? "2025-02-24" : kind == 4 ? "2025-03-10" : "2025-03-03";
            const std::string& rule = kind == 2 ? daily : kind == 3 ? after : weekly;
            ASSERT_OK(conn.execute("UPDATE tasks SET do_date = ?2, horizon = 'today', due_local = ?2 || 'T17:00:00', "
                                   "due_date = ?2 || 'T17:00:00+00:00', recurrence_rule_json = ?3, "
                                   "hlc_timestamp = '1000:0002:peer', version = 5 WHERE id = ?1",
                                   id, day, rule));
            if (kind == 6) {
                // The reminder is built from do_date, so this must run after the update above has
                // set the day.
                ASSERT_OK(conn.execute("UPDATE tasks SET reminder_local = do_date || 'T09:00:00', reminder_at = "
                                       "do_date || 'T09:00:00+00:00', time_zone = 'Europe/Paris' WHERE id = ?1",
                                       id));
            }
            // Kind 6 has two done steps, kind 1 one done and one open, kind 2 none, and the others
            // one done step.
            for (int s = 0; s < (kind == 1 || kind == 6 ? 2 : kind == 2 ? 0 : 1); ++s)
                ASSERT_OK(conn.execute("INSERT INTO subtasks (id, task_id, title, created_at, is_completed, completed_at) "
                                       "VALUES (?1, ?2, 'step', '2025-02-20T00:00:00+00:00', ?3, CASE WHEN ?3 = 1 THEN "
                                       "'2025-02-24T09:00:00+00:00' END)",
                                       step_id(i, s), id, static_cast<std::int64_t>(s == 0 || kind == 6)));
            if (kind == 3) {
                ASSERT_OK(conn.execute("INSERT INTO rolled_fields (task_id, entity, entity_id, field, value_json) "
                                       "VALUES (?1, 'task', ?1, 'do_date', '\"2025-03-01\"')",
                                       id));
            }
            if (kind == 5) {
                // On 2025-02-26 the task's day, 2025-02-24, is already past, so this first move
                // leaves rolled values behind for the passes under test.
                const auto week_before = repeat_clock_at(UTC(2025, 2, 26, 12, 0), nullptr);
                ASSERT_TRUE(bring_series_up_to_date(conn, *base::Uuid::parse(id), week_before, ctx.env));
            }
            // Only task 15 gets the value that cannot be read. Task 7 is of the same kind and
            // moves, so the two show the difference.
            if (kind == 7 && i == 15) {
                ASSERT_OK(conn.execute("INSERT INTO rolled_fields (task_id, entity, entity_id, field, value_json) "
                                       "VALUES (?1, 'task', ?1, 'do_date', '{not json')",
                                       id));
            }
        }
    }

    // Lists and moves in one transaction, as a single pass. The checks are non-fatal because the
    // function returns a value, so a failed listing counts as 0 moved and the COMMIT still ends
    // the transaction before the next pass.
    std::size_t pass(const RepeatClock& at) {
        EXPECT_TRUE(conn.execute_batch("BEGIN"));
        const auto tasks = list_tasks_to_bring_up_to_date(conn, at, ctx.env);
        EXPECT_TRUE(tasks);
        const auto moved = tasks ? bring_tasks_up_to_date(conn, *tasks, at, ctx.env) : 0;
        EXPECT_TRUE(conn.execute_batch("COMMIT"));
        return moved;
    }

    // after is an index, 0 or 1, and the message adds one to it. A mismatch does not stop the
    // loop, so one run reports every table that differs, with the count and digest in the form
    // kCases uses.
    void check(const Case& c, int after) {
        for (std::size_t t = 0; t < kTableCount; ++t) {
            const auto got = dump(conn, kTables[t]);
            const auto& want = c.after[after][t];
            EXPECT_TRUE(got.rows == want.rows && got.digest == want.digest)
                << c.name << ", pass " << after + 1 << ": " << kTables[t] << "\n  got {" << got.rows << ", "
                << got.digest << "ull}\n"
                << got.text;
        }
    }
};

TEST_F(SweepRows, TwoPassesWriteTheRowsTheSweepHasAlwaysWritten) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case on a database of its own.
        conn.close();
        // The file name depends on the case, so the second case does not open the tables the first
        // one filled.
        conn = open_keyed(dir.path() / (std::string(c.shared ? "shared" : "alone") + ".db"));
        ASSERT_OK(run_migrations(conn));
        // As the program's open leaves it: the read indexes and the views' digest.
        ASSERT_OK(ensure_read_indexes(conn));
        ASSERT_OK(ensure_task_digest(conn));
        seed(c.shared);
        // A fatal failure in seed ends only seed, and the digests below would then compare a
        // half-filled database.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(pass(repeat_clock_at(UTC(2025, 3, 5, 12, 0), nullptr)), c.moved[0]);
        check(c, 0);
        // The second pass goes on from what the first one left, without seeding again, so its
        // expected rows hold only when both passes ran in this order.
        EXPECT_EQ(pass(repeat_clock_at(UTC(2025, 3, 12, 12, 0), nullptr)), c.moved[1]);
        check(c, 1);
    }
}

}  // namespace
}  // namespace orvane::db::repeat_engine
