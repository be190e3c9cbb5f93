// Three computers edit the same tasks, steps, lists, list groups, tags and
// repeats apart, then swap what
// they pushed through a simulated server in random page sizes, with pages
// delivered twice; every computer must end with the same rows, and no title
// typed on one computer without having seen another's may be lost: it is the
// task's title or one side of a conflict for the user to settle.
#include <random>

#include "sync_fixture.hpp"
#include "orvane/domain/recurrence.hpp"
#include "orvane/domain/time/time_values.hpp"
#include "orvane/testing/make_list.hpp"

namespace orvane::db::testing {
namespace {

// A seeded random run drives three databases that exchange operations through one in-memory
// vector, the server. Edits land in a computer's outbox, push_all drains the outbox to the end of
// the vector, and pull_all applies slices of the vector and moves that computer's cursor, which
// doubles as the index of the next operation to read. Beside this, titles records where each typed
// title went on the server, so the end check can tell a title replaced by someone who had seen it
// from one typed apart. The final comparison holds only after everyone has pushed and then
// everyone has pulled. A seed fixes the random choices, but ids and clock readings still differ
// between runs.
std::int64_t wall_now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// One install with its own folder and database. Members are destroyed in reverse order, so db
// closes before dir goes; keep dir declared first.
struct Computer {
    TempDir dir;
    std::optional<Database> db;
    std::string device;
    // The number of server operations read so far. The operation at index p has been read once
    // cursor is greater than p.
    std::int64_t cursor = 0;

    // An ASSERT here returns from open() alone, so the caller wraps it in ASSERT_NO_FATAL_FAILURE
    // to stop the test.
    void open() {
        NullProgressSink quiet;
        auto opened = open_database(dir.path() / "orvane.db", test_key(), quiet, {});
        ASSERT_TRUE(opened) << to_string(opened.error());
        db.emplace(std::move(*opened));
        // Switched on before the first edit, because the test relies on edits reaching the outbox.
        ASSERT_TRUE(db->enable_sync_capture());
        auto id = db->get_meta("device_id");
        // Two layers are checked: the read may fail, and the key may be absent.
        ASSERT_TRUE(id && *id);
        device = **id;
    }
};

// The synced columns of every row, in key order; the Inbox each install makes for itself is left out.
std::string row_hash(Database& db) {
    auto conn = DatabaseAccess::handle(db).connection();
    EXPECT_TRUE(conn);
    auto& c = conn->get();
    // The fixed sort order makes equal tables give equal text whatever order the rows arrived in.
    // Tag names are lowered so that computers holding the same tag as home and Home still match,
    // while its id has to be the same.
    const char* reads[] = {
        "SELECT id, list_id, title, description, status, horizon, is_deleted, completed_at, do_date, "
        "recurrence_rule_json FROM tasks ORDER BY id",
        "SELECT id, name, is_deleted, group_id FROM lists WHERE id <> '00000000-0000-4000-8000-000000000001' "
        "ORDER BY id",
        "SELECT id, name, is_deleted FROM list_groups ORDER BY id",
        "SELECT id, task_id, title, is_completed, order_index FROM subtasks ORDER BY id",
        "SELECT id, lower(name) FROM tags ORDER BY id",
        "SELECT task_id, tag_id FROM task_tags ORDER BY task_id, tag_id",
    };
    std::string out;
    for (const char* sql : reads) {
        auto st = c.prepare(sql);
        EXPECT_TRUE(st);
        while (st->step().value_or(false)) {
            for (int i = 0; i < st->column_count(); ++i) {
                // A column that cannot be read as text is tried as an integer, and NULL comes out
                // as "-" on either path: the title a followed by a null description gives a|-|.
                auto v = st->optional_text(i);
                if (!v) {
                    auto n = st->optional_int64(i);
                    out += n && *n ? std::to_string(**n) : "-";
                } else {
                    out += v->value_or("-");
                }
                out += '|';
            }
            out += '\n';
        }
        // Marks the end of a table, so a row missing from one cannot be made up for by a row of
        // the next.
        out += "--\n";
    }
    return out;
}

// A title typed on one computer, and where its operation went on the server.
struct TitleEdit {
    base::Uuid task;
    std::size_t computer = 0;
    std::string title;
    // Index of the operation in the server vector, one less than its seq; empty until the title
    // has been pushed.
    std::optional<std::size_t> pushed_at;
    bool superseded = false;  // a later title was typed where this one was seen
};

// An operation without a field carries a whole row as an object, so the title is looked up inside
// it; otherwise the value is that of the one named field. The type is checked before get, which
// throws on a value that is not a string.
bool carries_title(const PushOp& op, const std::string& title) {
    if (!op.field) return op.val.is_object() && op.val.value("title", std::string()) == title;
    return *op.field == "title" && op.val.is_string() && op.val.get<std::string>() == title;
}

// Whether the title is the task's or one side of a recorded conflict on any computer.
bool title_kept(std::array<Computer, 3>& computers, const TitleEdit& e, bool& deleted) {
    // The title is read on the first computer only, as the end check runs after the rows of all
    // three have been compared. Conflicts are searched for on every computer, since it is enough
    // that one of them offers the title to the user.
    const std::string id = e.task.to_string();
    auto conn = DatabaseAccess::handle(*computers[0].db).connection();
    EXPECT_TRUE(conn);
    auto st = conn->get().prepare("SELECT title, is_deleted FROM tasks WHERE id = ?1");
    EXPECT_TRUE(st && st->bind_all(id));
    if (st->step().value_or(false)) {
        // Set before the title is compared, so the caller learns of a deletion even when the title
        // matches. If the task has no row the argument keeps its old value, so callers start it at
        // false.
        deleted = st->optional_int64(1).value_or(std::nullopt).value_or(0) != 0;
        if (st->optional_text(0).value_or(std::nullopt) == e.title) return true;
    }
    for (auto& c : computers) {
        auto cc = DatabaseAccess::handle(*c.db).connection();
        EXPECT_TRUE(cc);
        // ?2 stands in both comparisons but is bound once, so two values are enough.
        auto q = cc->get().prepare(
            "SELECT count(*) FROM sync_conflicts WHERE task_id = ?1 AND (local_title = ?2 OR remote_title = ?2)");
        EXPECT_TRUE(q && q->bind_all(id, e.title));
        if (q->step().value_or(false) && q->optional_int64(0).value_or(std::nullopt).value_or(0) > 0) return true;
    }
    return false;
}

// Plays the server's part: the operation passes through with its clock, base and id unchanged, and
// only the sender's device and the place in the server's order are added.
RemoteOp remote_of(const PushOp& op, const std::string& device, std::int64_t seq) {
    RemoteOp r;
    r.e = op.entity;
    r.id = op.entity_id;
    r.f = op.field;
    r.val = op.val;
    r.hlc = op.hlc;
    r.fc = op.fc;
    r.b = op.base;
    r.device_id = device;
    r.op_id = op.op_id;
    r.list_id = op.list_id;
    r.seq = seq;
    return r;
}

// The parameter is the seed of the random generator.
class Convergence : public ::testing::TestWithParam<unsigned> {};

TEST_P(Convergence, ThreeComputersEndWithTheSameRows) {
    std::mt19937 rng(GetParam());
    // Gives 0 to n - 1, so pick(2) == 0 is an even chance. n must not be 0, because n - 1 would
    // wrap round to the largest size; that is why picks from a vector are guarded by a check that
    // it is not empty.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    std::array<Computer, 3> computers;
    for (auto& c : computers) ASSERT_NO_FATAL_FAILURE(c.open());
    // Ids made anywhere, shared by all three computers and never removed, so a pick can give a row
    // that this computer has not pulled yet or that has since been deleted.
    std::vector<base::Uuid> tasks;
    std::vector<base::Uuid> lists;
    std::vector<base::Uuid> groups;
    std::vector<RemoteOp> server;
    std::vector<TitleEdit> titles;
    // Pairs that differ only in case let two computers create the same tag under different
    // spellings.
    const std::vector<std::string> tag_names = {"home", "Home", "work", "errands", "Errands"};
    const auto today = *domain::new_civil_date(2025, 3, 10);
    const auto daily_rule = *domain::recurrence_rule_from_json(
        R"({"mode":{"mode":"after_completion","rule":{"interval_days":1}},"until_date":null,"display_text":"daily"})");

    // Every title typed is a new text, so each can be traced.
    auto edit_title = [&](std::size_t which, const base::Uuid& task) {
        Computer& c = computers[which];
        // The count of recorded titles makes the text unique: "title 2.7" was typed on computer 2
        // when seven titles had been recorded.
        const std::string title = "title " + std::to_string(which) + "." + std::to_string(titles.size());
        auto written = c.db->write_task(task, "#7c8c74", [&](const std::optional<domain::Task>& live) {
            // Without a live task on this computer the callback gives nothing to write, edit_title
            // returns false and no title is recorded.
            if (!live) return std::optional<Database::TaskWrite>{};
            auto t = *live;
            t.title = title;
            return std::optional(Database::TaskWrite{t, std::nullopt});
        });
        if (!written || !*written) return false;
        for (auto& earlier : titles) {
            // A title counts as seen if it was typed here or its operation has been read here. One
            // pushed at index 11 is seen at cursor 12 but not at cursor 11.
            const bool seen = earlier.computer == which ||
                              (earlier.pushed_at && *earlier.pushed_at < static_cast<std::size_t>(c.cursor));
            if (earlier.task == task && seen) earlier.superseded = true;
        }
        // Recorded after the loop, which would otherwise mark the new title as superseded by
        // itself.
        titles.push_back({task, which, title, std::nullopt, false});
        return true;
    };

    auto edit = [&](std::size_t which) {
        Computer& c = computers[which];
        auto& db = *c.db;
        const auto action = pick(10);
        // The first edits must create tasks, as the other actions need one to work on. Retitling
        // has two of the ten numbers and so comes up twice as often as any other action.
        if (action == 0 || tasks.empty()) {
            auto id = *base::Uuid::new_v4();
            domain::Task t;
            t.id = id;
            t.title = "task " + std::to_string(tasks.size());
            t.created_at = t.updated_at = *domain::Timestamp::from_unix(1741608000, 0);
            t.version = 1;
            t.order_key = "0|hzzzzz:";
            if (!lists.empty() && pick(2) == 0) t.list_id = lists[pick(lists.size())];
            std::vector<std::string> tags{tag_names[pick(tag_names.size())]};
            auto r = db.write_task(id, "#7c8c74", [&](const std::optional<domain::Task>&) {
                return std::optional(Database::TaskWrite{t, tags});
            });
            // Recorded only if the write went through, so tasks holds no id that was never stored.
            if (r && *r) tasks.push_back(id);
            return;
        }
        const auto& task = tasks[pick(tasks.size())];
        switch (action) {
            case 1:
            case 2:
                edit_title(which, task);
                break;
            case 3: {
                // The two names may be equal or differ only in case, so one write can name the
                // same tag twice.
                std::vector<std::string> tags{tag_names[pick(tag_names.size())], tag_names[pick(tag_names.size())]};
                (void)db.write_task(task, "#7c8c74", [&](const std::optional<domain::Task>& live) {
                    if (!live) return std::optional<Database::TaskWrite>{};
                    return std::optional(Database::TaskWrite{*live, tags});
                });
                break;
            }
            case 4:
                (void)db.toggle_task(task, std::nullopt, domain::Timestamp::from_time_point(std::chrono::system_clock::now()),
                                     today);
                break;
            case 5:
                (void)db.delete_task(task);
                break;
            case 6:
                // The first list action has to make a list, since there is none to delete. Ids of
                // deleted lists stay in the vector, so later actions can also pick a list that is
                // gone.
                if (lists.empty() || pick(2) == 0) {
                    if (auto l = orvane::testing::make_list(db, "list " + std::to_string(pick(1000)), "#7c8c74")) lists.push_back(l->id);
                } else {
                    (void)db.delete_list(lists[pick(lists.size())]);
                }
                break;
            case 7:  // a step added, ticked or taken away
                (void)db.replace_task_steps(task, [&](const std::vector<domain::Subtask>& stored) {
                    auto steps = stored;
                    // With no steps stored, one is added. Otherwise 0 and 1 add, 2 ticks or
                    // unticks, and 3 removes, so steps tend to build up.
                    const auto what = steps.empty() ? 0 : pick(4);
                    if (what <= 1) {
                        domain::Subtask s;
                        s.id = *base::Uuid::new_v4();
                        s.task_id = task;
                        s.title = "step " + std::to_string(which) + "." + std::to_string(pick(1000));
                        s.order_index = static_cast<std::int32_t>(steps.size());
                        s.created_at = *domain::Timestamp::from_unix(1741608000, 0);
                        steps.push_back(std::move(s));
                    } else if (what == 2) {
                        auto& s = steps[pick(steps.size())];
                        s.is_completed = !s.is_completed;
                        // The completion time follows the flag: set when the step is ticked,
                        // cleared when it is unticked.
                        s.completed_at = s.is_completed ? domain::Timestamp::from_unix(1741608100, 0)
                                                        : std::optional<domain::Timestamp>{};
                    } else {
                        steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(pick(steps.size())));
                    }
                    return steps;
                });
                break;
            case 8: {  // list groups made, renamed, filled and removed
                // With no groups yet, one is made. Otherwise 1 renames, 2 moves a list and 3
                // removes; 2 also ends in the removal when there is no list to move.
                const auto what = groups.empty() ? 0 : pick(4);
                if (what == 0) {
                    std::vector<base::Uuid> members;
                    if (!lists.empty()) members.push_back(lists[pick(lists.size())]);
                    if (auto g = db.create_list_group("group " + std::to_string(pick(1000)), members))
                        groups.push_back(g->id);
                } else if (what == 1) {
                    (void)db.rename_list_group(groups[pick(groups.size())], "group " + std::to_string(pick(1000)));
                } else if (what == 2 && !lists.empty()) {
                    // One time in three no group is passed, which takes the list out of its group.
                    const std::vector<base::Uuid> moved{lists[pick(lists.size())]};
                    (void)db.set_lists_group(moved, pick(3) == 0 ? std::optional<base::Uuid>{}
                                                                 : std::optional(groups[pick(groups.size())]));
                } else {
                    (void)db.remove_list_group(groups[pick(groups.size())]);
                }
                break;
            }
            case 9:  // a task made to repeat daily, and sometimes completed so that it moves on
                // The two draws are independent, so a task may be made to repeat, completed, both
                // or neither in one action.
                if (pick(2) == 0)
                    (void)db.write_task(task, "#7c8c74", [&](const std::optional<domain::Task>& live) {
                        if (!live) return std::optional<Database::TaskWrite>{};
                        auto t = *live;
                        t.recurrence_rule = daily_rule;
                        t.do_date = today;
                        t.horizon = domain::Horizon::today;
                        return std::optional(Database::TaskWrite{t, std::nullopt});
                    });
                if (pick(2) == 0)
                    (void)db.toggle_task(task, std::nullopt, *domain::Timestamp::from_unix(1741608000, 0), today);
                break;
        }
    };

    auto push_all = [&](std::size_t which) {
        Computer& c = computers[which];
        for (;;) {
            // Batches of 1 to 20 operations let one computer's edits be split at arbitrary points.
            auto batch = c.db->outbox_batch(std::nullopt, 1 + pick(20));
            ASSERT_TRUE(batch) << to_string(batch.error());
            if (batch->empty()) return;
            for (const auto& op : *batch) {
                for (auto& e : titles)
                    if (e.computer == which && !e.pushed_at && op.entity_id == e.task.to_string() &&
                        carries_title(op, e.title))
                        e.pushed_at = server.size();
                // The size before the append is both the index noted in pushed_at and one less
                // than the seq: the first operation has index 0 and seq 1.
                server.push_back(remote_of(op, c.device, static_cast<std::int64_t>(server.size()) + 1));
            }
            // The loop ends only when the outbox is empty, so it depends on acknowledged
            // operations leaving the outbox.
            auto acked = c.db->acknowledge_pushed_ops(*batch);
            ASSERT_TRUE(acked) << to_string(acked.error());
        }
    };

    auto pull_all = [&](Computer& c) {
        while (c.cursor < static_cast<std::int64_t>(server.size())) {
            const auto from = static_cast<std::size_t>(c.cursor);
            // Takes 1 to 30 operations, cut off at the end of the server. At cursor 10 with a pick
            // of 4, to is 15 and the page holds indexes 10 to 14, which are seqs 11 to 15.
            const auto to = std::min(server.size(), from + 1 + pick(30));
            std::vector<RemoteOp> page(server.begin() + static_cast<std::ptrdiff_t>(from),
                                       server.begin() + static_cast<std::ptrdiff_t>(to));
            const int times = pick(4) == 0 ? 2 : 1;  // sometimes the same page comes twice
            for (int i = 0; i < times; ++i) {
                // The page also holds operations this computer pushed itself, so applying them
                // must tolerate its own edits coming back. A repeated delivery passes the same
                // cursor again.
                auto r = c.db->apply_own_pull(page, static_cast<std::int64_t>(to), wall_now());
                ASSERT_TRUE(r);
                EXPECT_EQ(r->refused, 0u);
            }
            c.cursor = static_cast<std::int64_t>(to);
        }
    };

    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 30; ++i) edit(pick(3));
        std::array<std::size_t, 3> order{0, 1, 2};
        // The push order is random, so an older edit can reach the server after a newer one.
        std::shuffle(order.begin(), order.end(), rng);
        for (auto i : order) {
            ASSERT_NO_FATAL_FAILURE(push_all(i));
            // At most one computer pulls after each push, which leaves the three at different
            // cursors while they go on editing.
            if (pick(2) == 0) { ASSERT_NO_FATAL_FAILURE(pull_all(computers[pick(3)])); }
        }
    }
    // Everyone pushes what is left, then reads everything.
    for (std::size_t i = 0; i < computers.size(); ++i) ASSERT_NO_FATAL_FAILURE(push_all(i));
    for (auto& c : computers) ASSERT_NO_FATAL_FAILURE(pull_all(c));

    // One computer makes a task that repeats, with a step; once the others
    // have it, one ticks the step and both complete the task before either
    // hears of the other.
    const auto repeat = *base::Uuid::new_v4();
    {
        domain::Task t;
        t.id = repeat;
        t.title = "water the plants";
        t.created_at = t.updated_at = *domain::Timestamp::from_unix(1741608000, 0);
        t.version = 1;
        t.order_key = "0|hzzzzz:";
        t.recurrence_rule = daily_rule;
        t.do_date = today;
        t.horizon = domain::Horizon::today;
        auto made = computers[0].db->write_task(repeat, "#7c8c74", [&](const std::optional<domain::Task>&) {
            return std::optional(Database::TaskWrite{t, std::nullopt});
        });
        ASSERT_TRUE(made && *made);
        // Gives the task exactly one step, whatever list is passed in.
        ASSERT_TRUE(computers[0].db->replace_task_steps(repeat, [&](const std::vector<domain::Subtask>&) {
            domain::Subtask s;
            s.id = *base::Uuid::new_v4();
            s.task_id = repeat;
            s.title = "step of the repeat";
            s.created_at = t.created_at;
            return std::vector{s};
        }));
    }
    ASSERT_NO_FATAL_FAILURE(push_all(0));
    // Computers 1 and 2 need the task before the edits below, which work on their own copies.
    for (auto& c : computers) ASSERT_NO_FATAL_FAILURE(pull_all(c));
    ASSERT_TRUE(computers[1].db->replace_task_steps(repeat, [](std::vector<domain::Subtask> steps) {
        for (auto& s : steps) {
            s.is_completed = true;
            s.completed_at = domain::Timestamp::from_unix(1741608100, 0);
        }
        return steps;
    }));
    for (std::size_t i : {1u, 2u}) {
        auto done = computers[i].db->toggle_task(repeat, std::nullopt, *domain::Timestamp::from_unix(1741608200, 0), today);
        ASSERT_TRUE(done && *done);
        // Completing a repeating task moves its date on, so a date that stayed the same would mean
        // the completion had not taken the repeat path.
        EXPECT_NE((*done)->do_date, std::optional(today));
    }

    // Then all three retitle the same few tasks before anyone hears of the others.
    std::size_t retitled = 0;
    for (const auto& task : tasks) {
        if (retitled == 3) break;
        bool deleted = false;
        // Only the deleted flag is wanted here. The empty title is a dummy, and the result of the
        // call is dropped.
        TitleEdit probe{task, 0, "", std::nullopt, false};
        static_cast<void>(title_kept(computers, probe, deleted));
        if (deleted) continue;
        ++retitled;
        // Nobody pulls between these three edits, so no title is typed with knowledge of another,
        // and none of the three may vanish at the end. Each edit must succeed, since all computers
        // have pulled the task.
        for (std::size_t i = 0; i < computers.size(); ++i) EXPECT_TRUE(edit_title(i, task));
    }
    std::array<std::size_t, 3> order{0, 1, 2};
    std::shuffle(order.begin(), order.end(), rng);
    // These pushes also carry the step ticked and the two completions made above, which have
    // stayed in the outboxes until now.
    for (auto i : order) ASSERT_NO_FATAL_FAILURE(push_all(i));
    for (auto& c : computers) ASSERT_NO_FATAL_FAILURE(pull_all(c));
    EXPECT_GT(retitled, 0u);

    const auto first = row_hash(*computers[0].db);
    // Comparing two computers with the first is enough to show that all three are equal.
    EXPECT_EQ(first, row_hash(*computers[1].db));
    EXPECT_EQ(first, row_hash(*computers[2].db));
    // The random edits reached every kind of row they aim at.
    for (const char* made : {"title", "step ", "group ", "after_completion"})
        EXPECT_NE(first.find(made), std::string::npos) << made;
    {
        auto conn = DatabaseAccess::handle(*computers[0].db).connection();
        ASSERT_TRUE(conn);
        auto moved = conn->get().query_optional_text("SELECT do_date FROM tasks WHERE id = ?1", repeat.to_string());
        ASSERT_TRUE(moved && *moved);
        EXPECT_NE(**moved, "2025-03-10") << "the repeat completed on two computers did not move on";
    }

    std::size_t heads = 0;
    for (const auto& e : titles) {
        // Whoever typed the later title had seen this one, so replacing it was a choice and not a
        // loss.
        if (e.superseded) continue;
        // Reset for each title, because title_kept leaves the flag alone when it finds no row.
        bool deleted = false;
        const bool kept = title_kept(computers, e, deleted);
        if (deleted) continue;
        ++heads;
        EXPECT_TRUE(kept) << "lost title \"" << e.title << "\" typed on computer " << e.computer << " for "
                          << e.task.to_string();
    }
    // Without a single title left to check, the loop would have proved nothing about lost titles.
    EXPECT_GT(heads, 0u);
}

// gtest names the instances by position, starting at 0, so a failure in .../0 belongs to seed 1
// and one in .../39 to seed 40.
INSTANTIATE_TEST_SUITE_P(Seeds, Convergence,
                         ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u,
                                           21u, 22u, 23u, 24u, 25u, 26u, 27u, 28u, 29u, 30u, 31u, 32u, 33u, 34u, 35u, 36u, 37u, 38u, 39u,
                                           40u));

}  // namespace
}  // namespace orvane::db::testing
