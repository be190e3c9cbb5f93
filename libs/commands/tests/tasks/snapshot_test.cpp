// The start-up snapshot and the change feed on a real database: members in
// order, what each holds, the reset, and locked tasks in their views.
#include "tasks_fixture.hpp"
#include "orvane/testing/local_task_context.hpp"

using namespace orvane;
using namespace orvane::commands::tasks;
using namespace orvane::commands::tasks::testing;
using nlohmann::json;

namespace {

// Helpers for tests that make tasks, read the change number and ask for the feed from such a
// number. keys_of is static because rest_lines, a free function, uses it too.
struct Snapshot : TaskDb {
    // Saves a task from the inside of a JSON object and gives back its id, which the tests splice
    // into later commands.
    std::string make(const std::string& members) { return save("{" + members + "}")["id"].get<std::string>(); }
    // nlohmann::json sorts an object's keys, so the order in which the members were written would
    // be lost in it.
    static std::vector<std::string> keys_of(const std::string& text) {
        // Member order as written: read the text with an order-keeping tree.
        auto ordered = nlohmann::ordered_json::parse(text);
        std::vector<std::string> keys;
        for (const auto& [k, v] : ordered.items()) keys.push_back(k);
        return keys;
    }
    // The snapshot's changes_seq is the number from which the feed goes on, so tests take their
    // starting point from it.
    std::int64_t seq() { return ok("get_bootstrap_state")["changes_seq"].get<std::int64_t>(); }
    json since(std::int64_t n) { return ok("get_tasks_since", R"({"since":)" + std::to_string(n) + "}"); }
};

}  // namespace

TEST_F(Snapshot, BootstrapMembersInOrderOnAnEmptyDatabase) {
    auto text = call("get_bootstrap_state");
    ASSERT_TRUE(text) << text.error();
    // The whole list is compared, so a member that is added, dropped or moved has to be changed
    // here too.
    EXPECT_EQ(keys_of(*text),
              (std::vector<std::string>{"tasks", "lists", "list_groups", "list_members", "tags", "settings",
                                        "settings_unreadable", "absence_detected", "absence_days", "first_launch",
                                        "latest_sweep_at", "calendar_blocks", "calendar_blocks_ahead",
                                        "estimate_pace", "calendar_block_count", "os_info", "missed_reminders",
                                        "duplicate_lists", "locale", "changes_seq"}));
    // The order is settled above; from here on the values are looked up by key.
    auto j = json::parse(*text);
    // The change number is still 0 while no task has been saved.
    EXPECT_EQ(j["changes_seq"], 0);
    EXPECT_EQ(j["tasks"], json::array());
    EXPECT_EQ(j["settings_unreadable"], false);
    EXPECT_EQ(j["settings"]["has_ai_key"], false);
    EXPECT_EQ(j["absence_detected"], false);
    // With no absence the number of days is null, not 0.
    EXPECT_TRUE(j["absence_days"].is_null());
    EXPECT_TRUE(j["latest_sweep_at"].is_null());
    EXPECT_TRUE(j["estimate_pace"].is_null());
    EXPECT_EQ(j["locale"]["ui_locale"], "en");
    EXPECT_EQ(ctx->last_ui_language(), "en");
}

// The tasks are made in another order than the one expected: done is first here and last in the
// reply, pinned the other way round.
TEST_F(Snapshot, BootstrapHoldsTasksInPageOrderDuplicatesAndMissedReminders) {
    const auto done = make(R"("title":"done")");
    const auto plain = make(R"("title":"plain")");
    const auto pinned = make(R"("title":"pinned","is_pinned":true,"tag_names":["home"])");
    ASSERT_TRUE(call("toggle_task", R"({"id":")" + done + R"("})"));
    const auto errands = ok("save_list", R"({"name":"Errands"})")["id"].get<std::string>();
    // Sync can bring a second list of the same name; the page is told.
    raw("INSERT INTO lists (id, name, owner_id, created_at, updated_at, hlc_timestamp) SELECT "
        "'00000000-0000-4000-8000-0000000000aa', '  errands ', owner_id, '2030-01-01T00:00:00+00:00', "
        "updated_at, hlc_timestamp FROM lists WHERE id = '" + errands + "'");
    const auto locked = make(R"("title":"secret")");
    raw("UPDATE tasks SET is_locked = 1 WHERE id = '" + locked + "'");
    // Sets an absence of 3 days and four remembered reminders: one for a completed task, one for
    // an open task, one for a locked task and one whose id belongs to no task.
    ctx->set_opening_record({3, false,
                             {{done, "done"}, {plain, "plain"}, {locked, "secret"}, {"nope", "gone"}}});

    auto j = ok("get_bootstrap_state");
    std::vector<std::string> order;
    for (const auto& t : j["tasks"]) order.push_back(t["title"]);
    // Pinned tasks lead and completed ones end the list. The empty title is the locked task, which
    // keeps its place among the open ones.
    EXPECT_EQ(order, (std::vector<std::string>{"pinned", "plain", "", "done"}));
    EXPECT_EQ(j["tasks"][0]["tag_names"], json::array({"home"}));
    EXPECT_EQ(j["tags"].size(), 1u);
    EXPECT_EQ(j["absence_days"], 3);
    EXPECT_EQ(j["absence_detected"], true);
    // Two of the four reminders remain. The completed task and the unknown id are dropped; the
    // locked task stays, but its title is emptied and redacted is true, although the record held
    // the title.
    EXPECT_EQ(j["missed_reminders"],
              json::parse(R"([{"task_id":")" + plain + R"(","title":"plain","redacted":false},{"task_id":")" + locked +
                          R"(","title":"","redacted":true}])"));
    ASSERT_EQ(j["duplicate_lists"].size(), 1u);
    // One entry stands for both lists, with the name as the first was saved.
    EXPECT_EQ(j["duplicate_lists"][0]["name"], "Errands");
    EXPECT_EQ(j["duplicate_lists"][0]["list_ids"].size(), 2u);
    EXPECT_GT(j["changes_seq"].get<std::int64_t>(), 0);
}

// The lock hides what was written, that is title, description and steps, while the date and the
// tag names stay readable. Revealing works through the context, with no change to the task's row.
TEST_F(Snapshot, LockedTaskViewsAreRedactedUntilRevealed) {
    const auto id = make(R"("title":"secret","description":"note","tag_names":["x"],"do_date":"2025-03-12")");
    ASSERT_TRUE(call("set_subtasks", R"({"taskId":")" + id + R"(","steps":[{"id":"n","title":"s","is_completed":false}]})"));
    raw("UPDATE tasks SET is_locked = 1 WHERE id = '" + id + "'");
    // A feed from 0 brings the one task there is, so the first element is it.
    auto view = ok("get_tasks_since", R"({"since":0})")["tasks"][0];
    EXPECT_EQ(view["title"], "");
    EXPECT_TRUE(view["description"].is_null());
    EXPECT_EQ(view["subtasks"], json::array());
    EXPECT_EQ(view["redacted"], true);
    EXPECT_EQ(view["is_locked"], true);
    EXPECT_EQ(view["do_date"], "2025-03-12");
    EXPECT_EQ(view["tag_names"], json::array({"x"}));

    // Revealing goes by the task's id, and the same request then gives the full view.
    ctx->reveal(*base::Uuid::parse(id));
    view = ok("get_tasks_since", R"({"since":0})")["tasks"][0];
    EXPECT_EQ(view["title"], "secret");
    EXPECT_EQ(view["description"], "note");
    EXPECT_EQ(view["subtasks"].size(), 1u);
    EXPECT_EQ(view["redacted"], false);

    // A tag that is gone leaves no placeholder.
    raw("DELETE FROM tags");
    // The task itself remains in the feed, with an empty list of tag names.
    EXPECT_EQ(ok("get_tasks_since", R"({"since":0})")["tasks"][0]["tag_names"], json::array());
}

TEST_F(Snapshot, FeedSinceAndReset) {
    const auto kept = make(R"("title":"kept")");
    // Taken after kept was saved, so kept is no change in the feeds from here on.
    const auto start = seq();

    // With nothing changed, tasks and deleted are empty, but ids still names the tasks that exist
    // and lists is still filled.
    auto same = since(start);
    EXPECT_EQ(same["seq"], start);
    EXPECT_EQ(same["reset"], false);
    EXPECT_EQ(same["tasks"], json::array());
    EXPECT_EQ(same["deleted"], json::array());
    EXPECT_EQ(same["ids"], json::array({kept}));
    EXPECT_FALSE(same["lists"].empty());  // the Inbox

    // Made and deleted after start: it must be among the deleted and not among the tasks.
    const auto gone = make(R"("title":"gone")");
    ASSERT_TRUE(call("delete_task", R"({"id":")" + gone + R"("})"));
    // Changed twice after start, yet expected once in the feed.
    const auto twice = make(R"("title":"twice")");
    save(R"({"id":")" + twice + R"(","title":"twice again"})");
    // Deleted and then restored: it counts as a changed task and must not be among the deleted.
    const auto back = make(R"("title":"back")");
    ASSERT_TRUE(call("delete_task", R"({"id":")" + back + R"("})"));
    ASSERT_TRUE(call("undelete_task", R"({"id":")" + back + R"("})"));

    auto feed = since(start);
    std::vector<std::string> changed;
    for (const auto& t : feed["tasks"]) changed.push_back(t["id"]);
    // Both sides are sorted, as the order of the feed's tasks is not what is tested.
    std::sort(changed.begin(), changed.end());
    std::vector<std::string> expected{twice, back};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(changed, expected);
    // Without this the loop below would pass on an empty array. It allows the same id more than
    // once, but no other id.
    ASSERT_FALSE(feed["deleted"].empty());
    for (const auto& d : feed["deleted"]) EXPECT_EQ(d, gone);
    // ids holds kept, twice and back, whether they changed or not.
    EXPECT_EQ(feed["ids"].size(), 3u);
    EXPECT_GT(feed["seq"].get<std::int64_t>(), start);

    // A number beyond the latest one cannot have come from this state of the database. The answer
    // is a reset with seq 0 and empty members, not an empty list of changes.
    auto reset = since(feed["seq"].get<std::int64_t>() + 1);
    EXPECT_EQ(reset, json::parse(R"({"seq":0,"reset":true,"tasks":[],"deleted":[],"ids":[],"lists":[],"list_groups":[],"duplicate_lists":[]})"));
    // A number below 0 works like a start from the beginning: the three tasks that exist come
    // back.
    EXPECT_EQ(since(-5)["tasks"].size(), 3u);
    // Locked app: the lock code, nothing read.
    ctx->begin_erase();
    EXPECT_EQ(refused("get_tasks_since", R"({"since":0})"), "ORVANE_LOCKED");
    EXPECT_EQ(refused("get_bootstrap_state"), "ORVANE_LOCKED");
}

TEST_F(Snapshot, UnreadableSettingsShowTheDefaults) {
    // The row has to exist first, as the UPDATE below changes nothing where there is none.
    ASSERT_TRUE(db->store_settings(db::AppSettings{}));
    // The JSON is valid, but one value has the wrong type; that is enough to make the settings
    // count as unreadable.
    raw(R"(UPDATE app_settings SET value_json = '{"sound_enabled":"yes"}' WHERE key = 'app_settings')");
    auto j = ok("get_bootstrap_state");
    // The snapshot still succeeds: the flag tells of the fault, and the defaults stand in for the
    // settings.
    EXPECT_EQ(j["settings_unreadable"], true);
    EXPECT_EQ(j["settings"]["language"], "system");
}

TEST_F(Snapshot, BootstrapWrittenInPiecesIsTheSameTextAndStopsWhenItsReaderGoes) {
    // Forty tasks make the text long enough for several pieces of 2,048 bytes, which the case with
    // two pieces taken needs.
    for (int i = 0; i < 40; ++i) make(R"("title":"task )" + std::to_string(i) + R"(","tag_names":["home"])");
    // The text built in one go is the measure for the joined pieces below.
    const auto whole = get_bootstrap_state_body(*ctx);
    ASSERT_TRUE(whole) << whole.error();
    struct Case {
        std::size_t piece_bytes;
        int pieces_taken;  // before the reader goes; -1: all of them
    };
    // Pieces of 1 byte, of 2,048 bytes and of up to 16 MiB, then a reader that goes after two
    // pieces and one that refuses the first.
    for (const Case c : {Case{1, -1}, Case{2048, -1}, Case{1u << 24, -1}, Case{2048, 2}, Case{1u << 24, 0}}) {
        SCOPED_TRACE(c.piece_bytes);
        std::string joined;
        int pieces = 0;
        auto written = write_bootstrap_state(*ctx, [&](std::string_view piece) {
            joined.append(piece);
            // With -1 the reader takes everything and does not count. With 2 it says yes at counts
            // 0 and 1 and no at 2, so the third call ends the writing.
            return c.pieces_taken < 0 || pieces++ < c.pieces_taken;
        }, c.piece_bytes);
        if (c.pieces_taken >= 0) {
            ASSERT_FALSE(written);
            EXPECT_EQ(written.error(), "the snapshot's reader went away");
            // The refused piece is counted as well: 2 taken make 3 calls. A higher number would
            // mean that the writer went on calling a reader that had left.
            EXPECT_EQ(pieces, c.pieces_taken + 1);
            continue;
        }
        ASSERT_TRUE(written) << written.error();
        EXPECT_EQ(joined, *whole);
    }
    // Pieces of about the size asked for: the text is never whole in memory.
    std::size_t largest = 0, count = 0;
    ASSERT_TRUE(write_bootstrap_state(*ctx, [&](std::string_view piece) {
        largest = std::max(largest, piece.size());
        ++count;
        return true;
    }, 2048));
    // At least one piece for each 4,096 bytes of the text, so large pieces cannot pass as many.
    EXPECT_GE(count, whole->size() / 4096);
    // A piece may run over the size asked for, but by less than 4,096 bytes.
    EXPECT_LT(largest, 2048u + 4096u);
}

// The texts after the first, in lines: their tasks joined, the last one's places.
struct RestLines {
    nlohmann::ordered_json tasks = nlohmann::ordered_json::array();
    // Positions in the one text's task list, in step with tasks: places[i] is where tasks[i]
    // belongs.
    nlohmann::ordered_json places;
    std::size_t lines = 0;
};
// Splits the rest at its newlines, checks the members of the lines and gathers their tasks. The
// last line is the one with no newline after it, so a rest that ended in a newline would leave an
// empty line that does not parse.
RestLines rest_lines(std::string_view text) {
    RestLines out;
    for (std::size_t from = 0;;) {
        const auto end = text.find('\n', from);
        const auto line = text.substr(from, end == std::string_view::npos ? text.size() - from : end - from);
        const bool last = end == std::string_view::npos;
        ++out.lines;
        // The places come once, on the last line, after the tasks they belong to have been sent.
        const std::vector<std::string> keys = last ? std::vector<std::string>{"tasks", "places"}
                                                   : std::vector<std::string>{"tasks"};
        // EXPECT and not ASSERT: a fatal check returns without a value, which a function with a
        // result cannot do.
        EXPECT_EQ(Snapshot::keys_of(std::string(line)), keys);
        const auto j = nlohmann::ordered_json::parse(line);
        for (const auto& t : j["tasks"]) out.tasks.push_back(t);
        if (last) {
            out.places = j["places"];
            return out;
        }
        // Goes on behind the newline; the loop ends by the return for the last line.
        from = end + 1;
    }
}

TEST_F(Snapshot, BootstrapInTwoPartsJoinsToTheOneText) {
    // Completed ones at the start, the middle and the end of the order, a let-go one among the first part's.
    std::vector<std::string> ids;
    for (int i = 0; i < 12; ++i) ids.push_back(make(R"("title":"task )" + std::to_string(i) + R"(","tag_names":["home"])"));
    // Four tasks are completed, so the second part must hold four and the first the other eight.
    for (int i : {0, 4, 5, 11})
        ok("toggle_task", R"({"id":")" + ids[std::size_t(i)] + R"(","actualMinutes":0})");
    // A task that was let go is not completed, so it belongs to the first part.
    ok("let_go_task", R"({"id":")" + ids[7] + R"("})");
    const auto whole = get_bootstrap_state_body(*ctx);
    ASSERT_TRUE(whole) << whole.error();
    struct Case {
        std::size_t piece_bytes;
        std::size_t line_bytes;
        // The number of lines expected for the four completed tasks: 4 with one on each line, 2
        // with lines of about 1,500 bytes, 1 when they fit on a single line.
        std::size_t rest_lines;
    };
    // A line of one task each (also when asked for lines of nothing), of a few, and all in one.
    for (const Case c : {Case{1, 1, 4}, Case{64, 0, 4}, Case{700, 1500, 2},
                         Case{std::size_t(1) << 24, std::size_t(1) << 20, 1}}) {
        SCOPED_TRACE(c.line_bytes);
        std::string joined;
        ASSERT_TRUE(write_bootstrap_state(*ctx, [&](std::string_view piece) {
            joined.append(piece);
            return true;
        }, c.piece_bytes, BootstrapParts::open_first, c.line_bytes));
        // JSON escapes a newline inside a string, so the first raw one is the end of the first
        // part.
        const auto newline = joined.find('\n');
        ASSERT_NE(newline, std::string::npos);
        auto first = nlohmann::ordered_json::parse(joined.substr(0, newline));
        const auto second = rest_lines(std::string_view(joined).substr(newline + 1));
        EXPECT_EQ(second.lines, c.rest_lines);
        for (const auto& t : first["tasks"]) EXPECT_NE(t["status"], "completed");
        ASSERT_EQ(second.tasks.size(), 4u);
        for (const auto& t : second.tasks) EXPECT_EQ(t["status"], "completed");
        // Each completed task back at its place gives the one text's tasks, and every other member is the same.
        const auto all = nlohmann::ordered_json::parse(*whole);
        nlohmann::ordered_json tasks = nlohmann::ordered_json::array();
        std::size_t from_first = 0, from_second = 0;
        // Walks the positions of the one text. If places were [0, 3], positions 0 and 3 would take
        // completed tasks and 1 and 2 the first part's. Since one index moves through places, they
        // have to be in ascending order.
        for (std::size_t at = 0; at < all["tasks"].size(); ++at) {
            const bool placed = from_second < second.places.size() && second.places[from_second] == at;
            tasks.push_back(placed ? second.tasks[from_second++] : first["tasks"][from_first++]);
        }
        // Both lists must be used up, or a part held more tasks than the one text has.
        EXPECT_EQ(from_first, first["tasks"].size());
        EXPECT_EQ(from_second, second.tasks.size());
        // Giving an existing key a new value keeps its position, so the member order in the
        // comparison below is still the first part's own.
        first["tasks"] = tasks;
        EXPECT_EQ(first.dump(), all.dump());
    }
    // A reader that goes after the first part fails the call.
    int pieces = 0;
    auto written = write_bootstrap_state(*ctx, [&](std::string_view) { return pieces++ == 0; }, std::size_t(1) << 24,
                                         BootstrapParts::open_first);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), "the snapshot's reader went away");
    EXPECT_EQ(pieces, 2);
}

TEST_F(Snapshot, BootstrapSecondPartIsOfTheFirstPartsMoment) {
    // A task completed and a completed one edited while the first part is
    // read: the second part is still of the read the first came from.
    std::vector<std::string> ids;
    for (int i = 0; i < 6; ++i) ids.push_back(make(R"("title":"task )" + std::to_string(i) + R"(")"));
    for (int i : {1, 3}) ok("toggle_task", R"({"id":")" + ids[std::size_t(i)] + R"(","actualMinutes":0})");
    // The state before the changes is what both parts have to show.
    const auto before = nlohmann::ordered_json::parse(*get_bootstrap_state_body(*ctx));
    std::string joined;
    bool changed = false;
    std::size_t first_piece = 0;
    ASSERT_TRUE(write_bootstrap_state(*ctx, [&](std::string_view piece) {
        joined.append(piece);
        // The commands run inside the reader's first call, while the writer is still at work. The
        // flag is set before they run, so they happen once.
        if (!changed) {
            changed = true;
            first_piece = piece.size();
            // This would add a third completed task to the second part if it were read anew; the
            // rename below would show there as well.
            ok("toggle_task", R"({"id":")" + ids[4] + R"(","actualMinutes":0})");
            save(R"({"id":")" + ids[1] + R"(","title":"renamed"})");
        }
        return true;
    }, std::size_t(1) << 24, BootstrapParts::open_first));
    // The first text's newline comes with it: its reader knows it is whole.
    const auto newline = joined.find('\n');
    // The first piece ends exactly with the newline, so the changes were made after the first part
    // was written and before the rest was handed over.
    ASSERT_EQ(newline + 1, first_piece);
    const auto first = nlohmann::ordered_json::parse(joined.substr(0, newline));
    const auto second = rest_lines(std::string_view(joined).substr(newline + 1));
    nlohmann::ordered_json completed = nlohmann::ordered_json::array(), places = nlohmann::ordered_json::array();
    // Picks the completed tasks and their positions from the earlier snapshot, to compare with the
    // second part's tasks and places.
    for (std::size_t at = 0; at < before["tasks"].size(); ++at) {
        if (before["tasks"][at]["status"] != "completed") continue;
        completed.push_back(before["tasks"][at]);
        places.push_back(at);
    }
    // Six tasks less the two completed before the read; task 4 still counts as open here.
    EXPECT_EQ(first["tasks"].size(), 4u);
    EXPECT_EQ(second.tasks.dump(), completed.dump());
    EXPECT_EQ(second.places, places);
    // The next read has both changes.
    std::vector<std::string> done;
    const auto after = ok("get_bootstrap_state");
    for (const auto& t : after["tasks"])
        if (t["status"] == "completed") done.push_back(t["title"]);
    // Sorted because their order is not in question: task 1 under its new name, task 3 as before
    // and the newly completed task 4.
    std::ranges::sort(done);
    EXPECT_EQ(done, (std::vector<std::string>{"renamed", "task 3", "task 4"}));
}

TEST_F(Snapshot, BootstrapInPiecesWritesNothingWhenRefused) {
    // A context that has just been made, separate from the fixture's ctx, and for which the
    // snapshot is refused.
    LocalTaskContext closed(clock, zones, *l10n);
    int pieces = 0;
    // This reader accepts what it is given, as the count is above 0 once raised, so the failure
    // cannot come from it.
    auto written = write_bootstrap_state(closed, [&](std::string_view) { return ++pieces > 0; });
    ASSERT_FALSE(written);
    // The refusal comes before the first piece, so a caller has not yet passed on half a text when
    // it learns of the error.
    EXPECT_EQ(pieces, 0);
    // Both ways of asking for the snapshot give the same error.
    EXPECT_EQ(written.error(), get_bootstrap_state_body(closed).error());
}
