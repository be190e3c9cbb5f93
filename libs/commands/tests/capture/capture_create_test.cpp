// Quick capture's writes through the command table on a real database: a
// line made into a task with its list, tags and times, the list made in the
// task's own unit of work, the event and the learning counted after the
// commit, the same without user data behind the lock screen, and keeping a
// corrected word as typed.
#include "../tasks/tasks_fixture.hpp"

#include "orvane/commands/capture/capture_create.hpp"
#include "orvane/testing/word_list_speller.hpp"

using namespace orvane;
using namespace orvane::commands;
using namespace orvane::commands::tasks::testing;
using nlohmann::json;

namespace {

// The task fixture plus a small English speller whose one listed correction turns plumbr into
// plumber, so the tests know beforehand what a spelling pass will change. The helpers look at the
// three places where a capture leaves a trace: the command's reply, the tables and the events
// sent.
struct Capture : TaskDb {
    // The base has to run first, because the speller is installed in the context that exists only
    // after it.
    void SetUp() override {
        TaskDb::SetUp();
        ctx->set_spell_service(std::make_shared<platform::WordListSpeller>(std::vector<platform::WordList>{
            {"en", {"call", "the", "plumber", "buy", "milk", "pick", "up", "bread", "eggs", "floss", "dentist"},
             {{"plumbr", {"plumber"}}}}}));
    }
    // Takes the inside of the argument object without its braces, so a test can append one more
    // member to a shared string, as the quiet case does.
    json create(const std::string& members) { return ok("create_task_from_capture", "{" + members + "}"); }
    // Takes everything that follows FROM, a WHERE clause included, and gives the number back as
    // text, so callers compare with "0" or "1". A query without a value reads as "?", which equals
    // no count.
    std::string count(const std::string& where) {
        return raw("SELECT count(*) FROM " + where).value_or("?");
    }
    // The newest event, parsed. With no events it is a null json, so a comparison with an expected
    // object fails instead of reading the back of an empty vector.
    json last_event() {
        const auto events = ctx->events_sent();
        return events.empty() ? json() : json::parse(events.back());
    }
};

}  // namespace

// Each mark in the line ends up in its own field: "tomorrow at 9" gives the 11th and a 24-hour
// time, @health a list that does not exist yet, #teeth a tag. What was understood is cut out of
// the title.
TEST_F(Capture, ALineBecomesATaskInTheListItNamesWithItsTagsAndTime) {
    // Now is Monday 2025-03-10 10:00 in UTC.
    const auto task = create(R"("rawText":"Call the dentist tomorrow at 9 @health #teeth")");
    EXPECT_EQ(task["title"], "Call the dentist");
    EXPECT_EQ(task["do_date"], "2025-03-11");
    EXPECT_EQ(task["scheduled_time"], "09:00");
    EXPECT_EQ(task["tag_names"], json::array({"teeth"}));
    EXPECT_EQ(task["device_id"], "client-app");
    const auto list = task["list_id"].get<std::string>();
    // Reads the row by the id in the reply, so a reply that names a list without storing it would
    // fail here. The name is kept as typed and the new list has a colour.
    EXPECT_EQ(raw("SELECT name || ' ' || color_hex FROM lists WHERE id = '" + list + "'"), "health #b38865");

    // Each title word learned the new list; nothing else was taken as chosen.
    EXPECT_EQ(count("capture_signals WHERE field = 'list' AND value = '" + list + "' AND accepted = 1"),
              raw("SELECT count(DISTINCT feature) FROM capture_signals WHERE field = 'list'"));
    // The comparison above would also hold with no rows at all, as "0" on both sides, so this line
    // proves that something was learned.
    EXPECT_NE(count("capture_signals WHERE field = 'list'"), "0");
    EXPECT_EQ(last_event(), (json{{"captured", task["id"]}}));
    EXPECT_EQ(ctx->signals_sent(), 1u);

    // The same name again finds that list.
    const auto second = create(R"("rawText":"Floss @Health")");
    // The second line writes the name with a capital, so the lookup has to ignore case. Otherwise
    // a second list would appear and the count below would be 2.
    EXPECT_EQ(second["list_id"], list);
    EXPECT_EQ(count("lists WHERE lower(name) = 'health'"), "1");
}

TEST_F(Capture, ATaskThatCannotBeStoredLeavesNoListBehind) {
    // Makes SQLite refuse the insert of the task itself, after the arguments were accepted.
    // Anything the command wrote earlier in the same transaction, such as the list or the tag,
    // must then be undone with it.
    raw("CREATE TRIGGER refuse_tasks BEFORE INSERT ON tasks BEGIN SELECT RAISE(ABORT, 'no room for tasks'); END");
    const auto text = refused("create_task_from_capture", R"({"rawText":"Call the dentist @health #teeth"})");
    // The trigger's own text must come through to the caller, which also shows that the refusal
    // came from the insert and not from an earlier check.
    EXPECT_NE(text.find("no room for tasks"), std::string::npos) << text;
    EXPECT_EQ(count("lists WHERE lower(name) = 'health'"), "0");
    EXPECT_EQ(count("tags WHERE name = 'teeth'"), "0");
    // Learning and the event follow the commit, so a write that fails must leave neither of them.
    EXPECT_EQ(count("capture_signals"), "0");
    EXPECT_TRUE(ctx->events_sent().empty());
}

// Walks down the order in which a list is chosen: one named in the line, then the one from the
// view, then the inbox. The first case also matches @groceries with the stored name Groceries.
TEST_F(Capture, ListsTheParseDidNotNameGoToTheView_OrTheInbox) {
    const auto groceries = ok("save_list", R"({"name":"Groceries"})")["id"].get<std::string>();
    const struct {
        std::string members;
        std::string list;
    } cases[] = {
        {R"("rawText":"buy milk @groceries")", groceries},
        {R"("rawText":"buy milk","view":{"list_id":")" + groceries + R"("})", groceries},
        {R"("rawText":"buy milk")", std::string(tasks::kInboxListId)},
        // A view id that is no UUID cannot be chosen.
        {R"("rawText":"buy milk","view":{"list_id":"not-a-list"})", std::string(tasks::kInboxListId)},
    };
    for (const auto& c : cases) EXPECT_EQ(create(c.members)["list_id"], c.list) << c.members;
}

TEST_F(Capture, LearningCountsChoicesDismissalsAndOnlyAGuessThatHeld) {
    const auto groceries = ok("save_list", R"({"name":"Groceries"})")["id"].get<std::string>();
    // The title names the list: a guess from the words, and it held.
    const auto task = create(R"("rawText":"pick up groceries","overrides":{"set":[],"dismissed":[{"field":"emotional_weight","value":"quick_win"}]})");
    // Stops the test here on a wrong list, since the queries below would then look for a guess
    // that was not made.
    ASSERT_EQ(task["list_id"], groceries) << task.dump();
    // A guess is stored under the task's own id as the feature, apart from the rows for title
    // words, so it can be found again when the task's list changes later.
    EXPECT_EQ(raw("SELECT accepted FROM capture_signals WHERE feature = 'task:" + task["id"].get<std::string>() +
                  "' AND field = 'guessed_list' AND value = '" + groceries + "'"),
              "1");
    // The dismissal is counted against the words of the title; pick is one of them, and the one
    // dismissed value gives it one rejection.
    EXPECT_EQ(raw("SELECT rejected FROM capture_signals WHERE feature = 'pick' AND field = 'emotional_weight'"), "1");

    // A list from the view is no guess.
    const auto from_view = create(R"("rawText":"bread","view":{"list_id":")" + groceries + R"("})");
    EXPECT_EQ(count("capture_signals WHERE feature = 'task:" + from_view["id"].get<std::string>() + "'"), "0");

    // With learning off nothing is counted.
    ASSERT_TRUE(db->update_settings([](db::AppSettings& s) { s.capture_learning = false; }));
    // Compared with the count before and not with zero, because the captures above have already
    // left rows.
    const auto before = count("capture_signals");
    // The line names a list and also dismisses a value, so with learning on it would give both
    // kinds of signal.
    create(R"("rawText":"eggs @farm","overrides":{"set":[],"dismissed":[{"field":"horizon","value":"today"}]})");
    EXPECT_EQ(count("capture_signals"), before);
}

TEST_F(Capture, BehindTheLockScreenTheEventCarriesOnlyTheIdAndNothingIsLearned) {
    // The lock is set before the capture, so the whole command runs behind it. The task is still
    // stored with its tag; what falls away is the spelling pass, the learning and any detail in
    // the event.
    ctx->set_ui_locked(true);
    const auto task = create(R"("rawText":"call the plumbr #home")");
    EXPECT_EQ(task["title"], "call the plumbr") << "no spelling pass behind the lock";
    EXPECT_EQ(task["tag_names"], json::array({"home"}));
    // The reply to the caller still holds the title in full; it is the event that is cut down to
    // the id.
    EXPECT_EQ(task["redacted"], false);
    EXPECT_EQ(last_event(), (json{{"captured", task["id"]}}));
    EXPECT_EQ(count("capture_signals"), "0");
}

// When a word was fixed, the event brings what an undo needs: the typed and fixed words, and the
// capture's own input. That input has the shape keep_capture_spelling takes as its capture
// argument, so it can be read again under the same conditions.
TEST_F(Capture, TheEventOffersCorrectedWordsUnlessQuiet) {
    const std::string members =
        R"("rawText":"call the plumbr","ignoredSpans":[[0,4]],"referenceNow":"2025-03-10T09:58:00")";
    const auto task = create(members);
    EXPECT_EQ(task["title"], "call the plumber") << task.dump();
    // The span 0 to 4 covers "call", and the reference time is two minutes before now, so both are
    // accepted and come back unchanged. Overrides were not given, yet the event lists them as two
    // empty arrays.
    EXPECT_EQ(last_event(), (json{{"captured", task["id"]},
                                  {"title", "call the plumber"},
                                  {"spelling", json::array({{{"typed", "plumbr"}, {"fixed", "plumber"}, {"value", "plumbr"}}})},
                                  {"capture",
                                   {{"rawText", "call the plumbr"},
                                    {"ignoredSpans", json::array({json::array({0, 4})})},
                                    {"overrides", {{"set", json::array()}, {"dismissed", json::array()}}},
                                    {"referenceNow", "2025-03-10T09:58:00"}}}}));
    // The same line again, so the missing offer can only be due to the quiet flag.
    const auto quiet = create(members + R"(,"quiet":true)");
    EXPECT_EQ(last_event(), (json{{"captured", quiet["id"]}}));
    create(R"("rawText":"buy milk")");
    // One member means the id alone, the same as the quiet event, though quiet was not asked for
    // here.
    EXPECT_EQ(last_event().size(), 1u) << "no fix, no offer";
}

// The command reads the original line once more with the given words left unfixed, and writes the
// result only if the task still matches what the capture made. Fields the line said nothing about
// keep the user's values.
TEST_F(Capture, KeepingASpellingRewritesTheTaskFromTheLineAsTyped) {
    const auto errands = ok("save_list", R"({"name":"Errands"})")["id"].get<std::string>();
    const std::string line = "call the plumbr tomorrow @errands #home";
    const auto made = create(R"("rawText":")" + line + R"(")");
    const auto id = made["id"].get<std::string>();
    // These two are preconditions: without the fix there is nothing to take back, and the date is
    // needed for the check that it stays.
    ASSERT_EQ(made["title"], "call the plumber");
    ASSERT_EQ(made["do_date"], "2025-03-11");
    // The user changed energy, estimate and horizon afterwards; they stay.
    save(R"({"id":")" + id + R"(","emotional_weight":"high_energy","estimated_minutes":45,"horizon":"later"})");
    const std::string capture = R"("capture":{"rawText":")" + line + R"("})";

    // The word is given twice on purpose; the title changes once, but the refusals counted further
    // down become 2. The expected title is the corrected one, as the task has it at this moment.
    const auto kept = ok("keep_capture_spelling", R"({"taskId":")" + id +
                                                      R"(","words":["plumbr","plumbr"],"expectedTitle":"call the plumber",)" +
                                                      capture + "}");
    EXPECT_EQ(kept["title"], "call the plumbr");
    EXPECT_EQ(kept["do_date"], "2025-03-11");
    EXPECT_EQ(kept["horizon"], "later") << "the do date did not move";
    EXPECT_EQ(kept["list_id"], errands);
    EXPECT_EQ(kept["tag_names"], json::array({"home"}));
    EXPECT_EQ(kept["emotional_weight"], "high_energy");
    EXPECT_EQ(kept["estimated_minutes"], 45);
    // The event says updated and not captured, because the task already existed.
    EXPECT_EQ(last_event(), (json{{"updated", id}}));
    // Each word given counts one refusal of the fix under every title word.
    EXPECT_EQ(raw("SELECT rejected FROM capture_signals WHERE feature = 'call' AND field = 'spelling' AND value = 'plumbr'"),
              "2");

    // A title edited since: nothing changes.
    EXPECT_EQ(refused("keep_capture_spelling", R"({"taskId":")" + id +
                                                   R"(","words":["plumbr"],"expectedTitle":"call the plumber",)" + capture + "}"),
              "TASK_CHANGED");
    // The title became "call the plumbr" above, so the old expected title no longer fits and the
    // call is refused before anything is written.
    EXPECT_EQ(stored(id).title, "call the plumbr");
    // Asked again with the same line, the task is as that reading left it.
    EXPECT_EQ(ok("keep_capture_spelling", R"({"taskId":")" + id + R"(","words":["plumbr"],)" + capture + "}")["title"],
              "call the plumbr");
    // A line whose reading is not the task's: nothing changes.
    EXPECT_EQ(refused("keep_capture_spelling", R"({"taskId":")" + id +
                                                   R"(","words":["plumbr"],"capture":{"rawText":"call the plumbr today @errands"}})"),
              "TASK_CHANGED");
    // The refused line has the same title and list as the task, but says today, the 10th, and
    // leaves out #home. The stored date must still be the 11th.
    EXPECT_EQ(stored(id).do_date, domain::new_civil_date(2025, 3, 11));
}

// The counterpart of the test above, where changes to energy, estimate and horizon were accepted.
// Without an expected title the refusal has to come from comparing the stored task with the
// reading of the line.
TEST_F(Capture, KeepingASpellingLeavesATaskEditedSinceTheCaptureAlone) {
    const std::string line = "call the plumbr tomorrow";
    const std::string capture = R"("capture":{"rawText":")" + line + R"("})";
    // Each edit is of a field the capture set; no expected title is sent.
    const std::vector<std::pair<std::string, std::string>> edits = {
        {"do date", R"("do_date":"2025-03-14")"},
        {"title", R"("title":"call the plumber now")"},
        {"notes", R"("description":"ask about the boiler")"},
        {"reminder", R"("reminder_at":"2025-03-11T08:00:00Z")"},
    };
    for (const auto& [name, edit] : edits) {
        // Adds the name of the edit to any failure inside the loop, as the checks themselves look
        // the same for all four.
        SCOPED_TRACE(name);
        // A fresh task for each edit, so that an earlier edit cannot be the cause of a later
        // refusal.
        const auto id = create(R"("rawText":")" + line + R"(")")["id"].get<std::string>();
        save(R"({"id":")" + id + R"(",)" + edit + "}");
        const auto before = stored(id);
        EXPECT_EQ(refused("keep_capture_spelling", R"({"taskId":")" + id + R"(","words":["plumbr"],)" + capture + "}"),
                  "TASK_CHANGED");
        // Read again after the refusal: the user's edit must still be there, neither overwritten
        // by the reading nor partly undone.
        const auto after = stored(id);
        EXPECT_EQ(after.title, before.title);
        EXPECT_EQ(after.do_date, before.do_date);
        EXPECT_EQ(after.description, before.description);
        EXPECT_EQ(after.reminder_at, before.reminder_at);
    }
}

// The checks are told apart by input that would fail several of them. An id that is no UUID gives
// the parser's own message, a well-formed but unknown one gives NOT_FOUND, and an empty word list
// stops neither from being reported.
TEST_F(Capture, KeepSpellingChecksInOrder) {
    const std::string capture = R"("capture":{"rawText":"x"})";
    EXPECT_EQ(refused("keep_capture_spelling", R"({"taskId":"nope","words":[],)" + capture + "}"),
              base::Uuid::parse("nope").error().message());
    EXPECT_EQ(refused("keep_capture_spelling",
                      R"({"taskId":"0b7d3c54-8a3f-4c1e-9a57-2f5e7d1c9b21","words":[],)" + capture + "}"),
              "NOT_FOUND");
    // Comes last because everything after it is refused. The id "nope" is sent again to show that
    // the lock is checked ahead of the id.
    ctx->begin_erase();
    EXPECT_EQ(refused("keep_capture_spelling", R"({"taskId":"nope","words":[],)" + capture + "}"), "ORVANE_LOCKED");
    EXPECT_EQ(refused("create_task_from_capture", R"({"rawText":"x"})"), "ORVANE_LOCKED");
}

// The texts are compared in full, since callers receive them as they stand. A missing argument
// names the command and the key, while a field missing inside an argument names only the field.
// The task id "x" is no UUID, yet the faulty words or capture are reported, so decoding comes
// before the id check.
TEST_F(Capture, ArgumentRefusals) {
    const struct {
        std::string_view command;
        std::string args;
        std::string text;
    } cases[] = {
        {"create_task_from_capture", "{}", "invalid args `rawText` for command `create_task_from_capture`: command create_task_from_capture missing required key rawText"},
        {"create_task_from_capture", R"({"rawText":"x","quiet":"yes"})", "invalid args `quiet` for command `create_task_from_capture`: invalid type: string \"yes\", expected a boolean"},
        {"keep_capture_spelling", R"({"words":[],"capture":{"rawText":"x"}})", "invalid args `taskId` for command `keep_capture_spelling`: command keep_capture_spelling missing required key taskId"},
        {"keep_capture_spelling", R"({"taskId":"x","words":"a","capture":{"rawText":"x"}})", "invalid args `words` for command `keep_capture_spelling`: invalid type: string \"a\", expected a sequence"},
        {"keep_capture_spelling", R"({"taskId":"x","words":[],"capture":{}})", "invalid args `capture` for command `keep_capture_spelling`: missing field `rawText`"},
        {"keep_capture_spelling", R"({"taskId":"x","words":[],"capture":{"rawText":"x","ignoredSpans":[[1]]}})", "invalid args `capture` for command `keep_capture_spelling`: invalid length 1, expected a tuple of size 2"},
        {"replan_brain_dump", "{}", "invalid args `lines` for command `replan_brain_dump`: command replan_brain_dump missing required key lines"},
        {"replan_brain_dump", R"({"lines":[{"overrides":{"set":[],"dismissed":[]}}]})", "invalid args `lines` for command `replan_brain_dump`: missing field `text`"},
    };
    for (const auto& c : cases) EXPECT_EQ(refused(c.command, c.args), c.text) << c.command << " " << c.args;
}

// The fixed word plumber matches the list of that name, so the list was guessed from a correction
// the user then refuses. Taking back the fix must also take back the guess and what was learned
// from it.
TEST_F(Capture, KeepingASpellingThatMovesTheListCorrectsWhatWasLearned) {
    const auto plumber = ok("save_list", R"({"name":"Plumber"})")["id"].get<std::string>();
    const auto made = create(R"("rawText":"call the plumbr")");
    const auto id = made["id"].get<std::string>();
    ASSERT_EQ(made["list_id"], plumber) << "the fixed word names the list";
    // The row of the guess must exist first, or its absence at the end would prove nothing.
    ASSERT_EQ(count("capture_signals WHERE feature = 'task:" + id + "'"), "1");

    const auto kept = ok("keep_capture_spelling", R"({"taskId":")" + id +
                                                      R"(","words":["plumbr"],"capture":{"rawText":"call the plumbr"}})");
    EXPECT_EQ(kept["title"], "call the plumbr");
    // As typed, "call the plumbr" names no list, so the new reading falls to the inbox and the
    // task moves there.
    EXPECT_EQ(kept["list_id"], std::string(tasks::kInboxListId));
    EXPECT_EQ(count("capture_signals WHERE feature = 'task:" + id + "'"), "0");
    // Besides removing the guess, the command counts one rejection of that list under the title
    // word "call", which makes the list a less likely guess for it.
    EXPECT_EQ(raw("SELECT rejected FROM capture_signals WHERE feature = 'call' AND field = 'list' AND value = '" +
                  plumber + "'"),
              "1");
}
