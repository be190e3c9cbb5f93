// The task save through the command table on a real database: new tasks,
// edits with three-state members, the checks in their order, repeat words,
// lists and tags by name, page dates, and the lock check of hidden tasks.
#include "tasks_fixture.hpp"

#include <atomic>
#include <string_view>
#include <vector>

#include "orvane/base/unicode.hpp"
#include "orvane/domain/hlc.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/testing/local_task_context.hpp"

using namespace orvane;
using namespace orvane::commands::tasks;
using namespace orvane::commands::tasks::testing;
using nlohmann::json;

namespace {

// lock() sets the column by raw SQL, so it sends no signal and leaves the version as it was. Tests
// can then count signals and compare versions from their saves alone.
struct TaskSave : TaskDb {
    std::string make(const std::string& members = R"("title":"Task")") {
        return save("{" + members + "}")["id"].get<std::string>();
    }
    void lock(const std::string& id) { raw("UPDATE tasks SET is_locked = 1 WHERE id = '" + id + "'"); }
};

}  // namespace

// The title keeps its outer spaces, unlike list and tag names, which are trimmed. A single save
// already leaves the task at version 2.
TEST_F(TaskSave, NewTaskKeepsTitleAsSentAndLandsInTheInbox) {
    const auto reply = save(R"({"title":"  Buy milk "})");
    EXPECT_EQ(reply["title"], "  Buy milk ");
    EXPECT_EQ(reply["list_id"], std::string(kInboxListId));
    EXPECT_EQ(reply["horizon"], "inbox");
    EXPECT_EQ(reply["device_id"], "client-app");
    EXPECT_EQ(reply["version"], 2);
    EXPECT_EQ(reply["tag_names"], json::array());
    EXPECT_EQ(reply["redacted"], false);
    const auto id = base::Uuid::parse(reply["id"].get<std::string>());
    ASSERT_TRUE(id);
    // In UUID text the version digit follows eight digits, a hyphen, four digits and another
    // hyphen, which puts it at index 14. A 4 there marks a random UUID.
    EXPECT_EQ(id->to_string()[14], '4');
    EXPECT_EQ(ctx->signals_sent(), 1u);
    EXPECT_EQ(stored(reply["id"]).title, "  Buy milk ");
}

TEST_F(TaskSave, ChecksRunInTheirOrderAndAnswerTheirTexts) {
    // Several payloads below carry two faults at once, and the text that comes back shows which
    // check ran first: the id before the time, the title before the time, and the time or the
    // repeat before the list id. Reordering the checks in the save would change these answers.
    const auto existing = make();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"id":"abc"})", "not a task id: abc"},
        {R"({"id":"abc","title":"x","scheduled_time":"9:30"})", "not a task id: abc"},
        {R"({})", R"({"code":"TASK_NEEDS_TITLE","args":{}})"},
        {R"({"title":"   ","scheduled_time":"9:30"})", R"({"code":"TASK_NEEDS_TITLE","args":{}})"},
        {R"({"title":"t","scheduled_time":"9:30","list_id":"zz"})", R"({"code":"TASK_TIME_INVALID","args":{}})"},
        {R"({"title":"t","scheduled_time":"24:00"})", R"({"code":"TASK_TIME_INVALID","args":{}})"},
        {R"({"title":"t","recurrence":{"mode":{"mode":"fixed_schedule","rule":{"cadence":"daily","interval":0}},"display_text":"d"},"list_id":"zz"})",
         R"({"code":"RECURRENCE_OUT_OF_RANGE","args":{}})"},
        {R"({"title":"t","recurrence_rule":"daily","recurrence_interval":0})",
         R"({"code":"RECURRENCE_OUT_OF_RANGE","args":{}})"},
        {R"({"title":"t","recurrence_rule":"weekly","recurrence_interval":366})",
         R"({"code":"RECURRENCE_OUT_OF_RANGE","args":{}})"},
        {R"({"title":"t","list_id":"zz","list_name":"Groceries"})", "not a list id: zz"},
    };
    for (const auto& [payload, text] : cases) {
        SCOPED_TRACE(payload);
        EXPECT_EQ(save_refused(payload), text);
    }
    // An existing task keeps its title when the sent one is blank.
    EXPECT_EQ(save(R"({"id":")" + existing + R"(","title":"  ","horizon":"today"})")["title"], "Task");
    EXPECT_EQ(ctx->signals_sent(), 2u);  // the two saves that went through
}

// Notes and titles are counted in characters, whatever bytes each takes:
// 4-byte characters and ones JSON escapes count one each.
TEST_F(TaskSave, NotesOrTitlesPastTheirCapsAreRefusedAndLeaveTheTaskAsItWas) {
    const auto existing = make(R"("title":"Task","description":"kept")");
    // Returns a complete JSON string, quotes and escapes included, so the payloads below splice it
    // in without quotes of their own. The byte "\x01" becomes a six-character escape in the
    // payload and must still count as one character once parsed.
    const auto notes = [](std::size_t n, std::string_view one) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i) out += one;
        return json(out).dump();
    };
    const std::string notes_refused = R"({"code":"NOTES_TOO_LONG","args":{}})";
    const std::string title_refused = R"({"code":"TITLE_TOO_LONG","args":{}})";
    // The first two cases sit exactly on both caps and are saved; the rest are one character over.
    // A title of 100'000 bytes would not matter here: 10'000 characters of four bytes each pass,
    // while 10'001 of two bytes are refused. The last case shows that a title made of spaces is
    // refused for its length and not simply ignored as blank.
    const struct {
        std::string payload;
        std::string refused;  // empty: saved
    } cases[] = {
        {R"({"title":)" + notes(10'000, "\xF0\x9F\x8C\xB1") + R"(,"description":)" +
             notes(100'000, "\xF0\x9F\x8C\xB1") + "}", ""},
        {R"({"title":)" + notes(10'000, "\x01") + R"(,"description":)" + notes(100'000, "\x01") + "}", ""},
        {R"({"title":"t","description":)" + notes(100'001, "a") + "}", notes_refused},
        {R"({"title":"t","description":)" + notes(100'001, "\xC3\xA9") + "}", notes_refused},
        {R"({"id":")" + existing + R"(","description":)" + notes(100'001, "\x01") + "}", notes_refused},
        {R"({"title":)" + notes(10'001, "\xC3\xA9") + "}", title_refused},
        {R"({"id":")" + existing + R"(","title":)" + notes(10'001, " ") + "}", title_refused},
    };
    for (const auto& c : cases) {
        // The payload is cut for the trace, as a failure would otherwise print hundreds of
        // thousands of bytes.
        SCOPED_TRACE(c.payload.substr(0, 60));
        if (!c.refused.empty()) {
            EXPECT_EQ(save_refused(c.payload), c.refused);
            continue;
        }
        const auto view = save(c.payload);
        // The view must hold the full count of characters, which shows that text at the cap is
        // stored whole and not cut.
        EXPECT_EQ(base::count_scalars(view["title"].get<std::string>()), 10'000u);
        EXPECT_EQ(base::count_scalars(view["description"].get<std::string>()), 100'000u);
    }
    // Two of the refused payloads named this task, so both of its texts must still be the ones it
    // was made with.
    EXPECT_EQ(stored(existing).title, "Task");
    EXPECT_EQ(stored(existing).description, "kept");
}

TEST_F(TaskSave, ThreeStateMembersKeepClearOrSet) {
    // A member can be absent, null or set. This task starts with a value in each member the edits
    // touch, so that a kept value can be told from a cleared one.
    const auto id = make(R"("title":"T","description":"notes","due_date":"2025-03-01","is_pinned":true,"estimated_minutes":30,"reminder_lead_minutes":-15)");
    const auto first = stored(id);
    const auto edit = [&](const std::string& members) { return save(R"({"id":")" + id + R"(",)" + members + "}"); };

    // Title and pin treat null like an absent member and keep their value, as neither can be
    // empty. The date sent without a time was stored as the last second of that day.
    auto r = edit(R"("title":null,"is_pinned":null)");
    EXPECT_EQ(r["title"], "T");
    EXPECT_EQ(r["description"], "notes");
    EXPECT_EQ(r["is_pinned"], true);
    EXPECT_EQ(r["due_date"], "2025-03-01T23:59:59Z");
    EXPECT_EQ(r["estimated_minutes"], 30);
    EXPECT_EQ(r["reminder_lead_minutes"], -15);

    // For these members null clears the value. The pin needs an explicit false, and the reminder,
    // left out of both edits, keeps its -15.
    r = edit(R"("description":null,"due_date":null,"estimated_minutes":null,"is_pinned":false)");
    EXPECT_TRUE(r["description"].is_null());
    EXPECT_TRUE(r["due_date"].is_null());
    EXPECT_TRUE(r["estimated_minutes"].is_null());
    EXPECT_EQ(r["is_pinned"], false);
    EXPECT_EQ(r["reminder_lead_minutes"], -15);

    const auto last = stored(id);
    // Each of the two edits raises the version by one and moves the timestamp forward. The
    // timestamps are compared with the domain's own function and not as plain strings.
    EXPECT_EQ(last.version, first.version + 2);
    EXPECT_EQ(domain::compare_hlc_text(last.hlc_timestamp, first.hlc_timestamp), std::strong_ordering::greater);
}

TEST_F(TaskSave, TimesDatesAndWords) {
    const auto id = make();
    const auto edit = [&](const std::string& members) { return save(R"({"id":")" + id + R"(",)" + members + "}"); };
    // Seconds are accepted but dropped, so 09:30:45 is stored as 09:30.
    EXPECT_EQ(edit(R"("scheduled_time":"09:30:45")")["scheduled_time"], "09:30");
    EXPECT_EQ(edit(R"("scheduled_time":" 09:31 ")")["scheduled_time"], "09:31");
    EXPECT_TRUE(edit(R"("scheduled_time":"")")["scheduled_time"].is_null());
    // A stored value that would not pass the check is saved back unchanged.
    raw("UPDATE tasks SET scheduled_time = '9:30' WHERE id = '" + id + "'");
    // The check lets an invalid time through when it equals the stored one, so a page can send
    // back a whole old task. A new task with the same 9:30 is refused with TASK_TIME_INVALID.
    EXPECT_EQ(edit(R"("scheduled_time":"9:30")")["scheduled_time"], "9:30");

    EXPECT_EQ(edit(R"("do_date":"2025-03-12")")["do_date"], "2025-03-12");
    // The edit before left 12 March on the task. A day that does not exist therefore clears the
    // date: it neither keeps the old one nor refuses the save.
    EXPECT_TRUE(edit(R"("do_date":"2025-02-30")")["do_date"].is_null());
    // The offset is applied and the instant stored in UTC: 10:00 at +02:00 is 08:00Z.
    EXPECT_EQ(edit(R"("due_date":"2025-03-01T10:00:00+02:00")")["due_date"], "2025-03-01T08:00:00Z");
    EXPECT_TRUE(edit(R"("due_date":"tomorrow")")["due_date"].is_null());

    // Weight words are read without regard to case and may be short forms of the stored names. An
    // unknown word clears the weight, whereas an unknown horizon falls back to the inbox.
    EXPECT_EQ(edit(R"("emotional_weight":"HIGH")")["emotional_weight"], "high_energy");
    EXPECT_EQ(edit(R"("emotional_weight":"admin")")["emotional_weight"], "heavy_admin");
    EXPECT_TRUE(edit(R"("emotional_weight":"tired")")["emotional_weight"].is_null());
    EXPECT_EQ(edit(R"("horizon":"Someday")")["horizon"], "someday");
    EXPECT_EQ(edit(R"("horizon":"soon")")["horizon"], "inbox");
}

TEST_F(TaskSave, PageDatesReadInTheComputersZone) {
    // Berlin is at UTC+1 on 1 March, so the end of that day, 23:59:59 local time, is 22:59:59Z. A
    // text with its own offset ignores the zone, as the second check shows.
    zones.set("Europe/Berlin");
    const auto t = parse_task_instant("2025-03-01", zones);
    ASSERT_TRUE(t);
    EXPECT_EQ(domain::format_timestamp_z(*t), "2025-03-01T22:59:59Z");
    EXPECT_EQ(parse_task_instant("2025-03-01T10:00:00+02:00", zones),
              *domain::parse_rfc3339_timestamp("2025-03-01T08:00:00Z"));
    EXPECT_EQ(parse_task_instant("next week", zones), std::nullopt);
}

TEST_F(TaskSave, RepeatWordsBuildRules) {
    auto rule_of = [](const json& reply) { return reply["recurrence_rule"]; };
    // A weekly word takes its weekday from the do date. 3 January 2024 was a Wednesday, which is 3
    // when Monday counts as 1.
    auto weekly = save(R"({"title":"t","recurrence_rule":"Weekly","do_date":"2024-01-03"})");
    EXPECT_EQ(rule_of(weekly)["display_text"], "Weekly");
    EXPECT_EQ(rule_of(weekly)["mode"]["rule"]["cadence"], "weekly");
    EXPECT_EQ(rule_of(weekly)["mode"]["rule"]["days_of_week"], json::array({3}));

    // This word fixes its own interval of 1. The 400 sent with it is ignored, although an interval
    // of 366 with "weekly" is refused as out of range.
    auto weekdays = save(R"({"title":"t","recurrence_rule":"weekdays","recurrence_interval":400})");
    EXPECT_EQ(rule_of(weekdays)["mode"]["rule"]["interval"], 1);
    EXPECT_EQ(rule_of(weekdays)["mode"]["rule"]["days_of_week"], json::array({1, 2, 3, 4, 5}));

    // A word that is not known becomes a daily repeat and keeps the interval sent with it; the
    // save is not refused.
    auto other = save(R"({"title":"t","recurrence_rule":"fortnightly","recurrence_interval":2})");
    EXPECT_EQ(rule_of(other)["mode"]["rule"]["cadence"], "daily");
    EXPECT_EQ(rule_of(other)["mode"]["rule"]["interval"], 2);

    // Today (a Monday, 10 March) anchors a word sent without a do date.
    auto monthly = save(R"({"title":"t","recurrence_rule":"monthly"})");
    EXPECT_EQ(rule_of(monthly)["mode"]["rule"]["day_of_month"], 10);
    // null clears; the word beats a rule given in the same save only when
    // no full rule is sent.
    const auto id = monthly["id"].get<std::string>();
    EXPECT_TRUE(save(R"({"id":")" + id + R"(","recurrence_rule":null})")["recurrence_rule"].is_null());
}

// A mode named by its index is refused, as the rule's reader from a JSON
// value refuses it, and nothing is saved.
TEST_F(TaskSave, ARepeatModeNamedByItsIndexIsRefusedAsItsJsonValueIs) {
    // The mode stands here as the number 1 where a name belongs. The expected text is taken from
    // the domain reader itself, so the command has to report the same reason without this test
    // fixing its wording.
    const std::string indexed = R"([[1, {"interval_days": 3}], null, "x"])";
    const auto from_value = base::json::read_value(json::parse(indexed), domain::read_recurrence_rule);
    ASSERT_FALSE(from_value);
    const auto refusal = save_refused(R"({"title":"indexed","recurrence":)" + indexed + "}");
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(refusal.rfind("invalid args `payload` for command `save_task`: ", 0), 0u) << refusal;
    EXPECT_NE(refusal.find(from_value.error().text()), std::string::npos) << refusal;
    EXPECT_TRUE(db->live_tasks()->empty());
}

TEST_F(TaskSave, OutOfBoundsRuleOnlyWhenAlreadyStored) {
    // An interval of 400 is past the allowed range. A new task may not bring it in, but a task
    // that already stores this very rule can send it back, so other edits to it are not blocked.
    const std::string bad =
        R"({"mode":{"mode":"fixed_schedule","rule":{"cadence":"daily","interval":400}},"until_date":null,"display_text":"d"})";
    EXPECT_EQ(save_refused(R"({"title":"t","recurrence":)" + bad + "}"), R"({"code":"RECURRENCE_OUT_OF_RANGE","args":{}})");
    const auto id = make(R"("title":"t","recurrence_rule":"daily")");
    // Raw SQL is the way to get such a rule into the row, since the save refuses it just above.
    raw("UPDATE tasks SET recurrence_rule_json = '" + bad + "' WHERE id = '" + id + "'");
    EXPECT_EQ(save(R"({"id":")" + id + R"(","recurrence":)" + bad + "}")["recurrence_rule"]["mode"]["rule"]["interval"],
              400);
}

TEST_F(TaskSave, ListsAndTagsByName) {
    const auto a = save(R"({"title":"a","list_name":" Groceries "})");
    // List names are trimmed and compared without regard to case, so the second save finds the
    // first list instead of making another. The list keeps the spelling that created it,
    // "Groceries".
    const auto b = save(R"({"title":"b","list_name":"groceries"})");
    EXPECT_EQ(a["list_id"], b["list_id"]);
    auto list = db->get_list(*base::Uuid::parse(a["list_id"].get<std::string>()));
    ASSERT_TRUE(list && *list);
    EXPECT_EQ((*list)->name, "Groceries");
    EXPECT_EQ((*list)->color_hex, "#b38865");
    // A blank name or null files the task under no list: the Inbox.
    const auto id = a["id"].get<std::string>();
    EXPECT_EQ(save(R"({"id":")" + id + R"(","list_name":"  "})")["list_id"], std::string(kInboxListId));

    // The empty name is dropped and " home " is trimmed, which makes it a repeat of "home": three
    // names sent, one tag made.
    auto tagged = save(R"({"id":")" + id + R"(","tag_names":["", " home ","home"]})");
    // One link per tag, however often the name is given.
    EXPECT_EQ(tagged["tag_names"], json::array({"home"}));
    auto tags = db->tags();
    ASSERT_TRUE(tags);
    ASSERT_EQ(tags->size(), 1u);
    EXPECT_EQ(tags->front().color_hex, "#7c8c74");
    // Leaving tag_names out keeps the tags, while null or an empty list removes them. The tag "x"
    // is added in between so that the empty list has something to remove.
    EXPECT_EQ(save(R"({"id":")" + id + R"(","title":"kept"})")["tag_names"], json::array({"home"}));
    EXPECT_EQ(save(R"({"id":")" + id + R"(","tag_names":null})")["tag_names"], json::array());
    save(R"({"id":")" + id + R"(","tag_names":["x"]})");
    EXPECT_EQ(save(R"({"id":")" + id + R"(","tag_names":[]})")["tag_names"], json::array());
}

TEST_F(TaskSave, UnknownIdCreatesTheTaskUnderIt) {
    const std::string id = "0b9c2c64-1b1a-4f44-9d7e-2a4c7e1f0a11";
    // No task has this id, so the save counts as a new task and needs a title. With one, the task
    // is created under the sent id and no other is made up.
    EXPECT_EQ(save_refused(R"({"id":")" + id + R"("})"), R"({"code":"TASK_NEEDS_TITLE","args":{}})");
    EXPECT_EQ(save(R"({"id":")" + id + R"(","title":"x"})")["id"], id);
}

TEST_F(TaskSave, HiddenTaskRefusesAnyTextMemberNullIncluded) {
    const auto id = make(R"("title":"secret","description":"hidden note")");
    lock(id);
    // Returns the raw outcome, as some of these edits must pass and others must be refused.
    const auto edit = [&](const std::string& members) {
        return call("save_task", R"({"payload":{"id":")" + id + R"(",)" + members + "}}");
    };
    // An edit without a title or a description goes through on a hidden task, so the lock guards
    // its texts and not the whole row.
    EXPECT_TRUE(edit(R"("horizon":"today")"));
    const std::vector<std::string> refused = {R"("title":"x")", R"("title":null)", R"("description":null)",
                                              R"("description":"y")",
                                              // The redacted view, sent back whole.
                                              R"("title":"","description":null,"horizon":"today")"};
    // It is the presence of the member that counts, not its value. A null title would change
    // nothing on an open task and is still refused here.
    for (const auto& members : refused) {
        SCOPED_TRACE(members);
        auto r = edit(members);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error(), "TASK_LOCKED");
    }
    EXPECT_EQ(stored(id).description, "hidden note");
    // Once revealed, the same null description that was refused above is accepted and clears the
    // note.
    ctx->reveal(*base::Uuid::parse(id));
    EXPECT_TRUE(edit(R"("description":null)"));
    EXPECT_EQ(stored(id).description, std::nullopt);
}

namespace {

// Counts the statements that read one task row by its id, on every
// connection opened while the fixture lives.
std::atomic<int> task_row_reads{0};

// For statement events SQLite passes the SQL text as the last argument, with its placeholders
// unexpanded, which is why the search can look for "?1". The match depends on the store's exact
// wording: if that query is rephrased the count drops to zero, and the cases below that expect one
// read fail.
int count_task_row_reads(unsigned, void*, void*, void* sql) {
    const std::string_view text(static_cast<const char*>(sql));
    if (text.starts_with("SELECT ") && text.find(" FROM tasks WHERE id = ?1") != std::string_view::npos)
        ++task_row_reads;
    return 0;
}

// SQLite runs this for each connection it opens and hooks the counter to it. It must return
// SQLITE_OK, because an error here would make the open itself fail.
int trace_task_row_reads(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, count_task_row_reads, nullptr);
    return SQLITE_OK;
}

// The registration holds for the whole process, so it has to come before the base SetUp for that
// fixture's connections to be traced. It is cancelled again in TearDown, or later tests in the
// same run would be traced too.
struct TaskSaveReads : TaskSave {
    void SetUp() override {
        // The cast is what this SQLite function asks for: it takes a pointer without parameters
        // but calls it with the three arguments of an extension entry point.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(trace_task_row_reads));
        TaskSave::SetUp();
    }
    void TearDown() override {
        TaskSave::TearDown();
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(trace_task_row_reads));
    }
};

}  // namespace

// The lock check and the payload checks read no row of their own: they see
// the one the write's step reads. A refused save reads it once; a stored edit
// reads what a bare write of the row does (the store re-reads it after
// settling the repeat series).
TEST_F(TaskSaveReads, TheChecksShareTheWritesReadOfTheRow) {
    const auto id = make(R"("title":"Task","scheduled_time":"09:00")");
    const auto hidden = make(R"("title":"secret")");
    lock(hidden);
    // The saves above read rows too, so the counter is cleared after the setup and again before
    // each case.
    task_row_reads = 0;
    // Writes the row back unchanged to learn what the store itself costs. The callback
    // dereferences the live task without a check, which holds because the task was just made.
    ASSERT_TRUE(db->write_task(*base::Uuid::parse(id), "#888888", [](const std::optional<domain::Task>& live) {
        return std::optional(db::Database::TaskWrite{*live, std::nullopt});
    }));
    // The count is measured and not written as a number, so the test compares the save with the
    // store as it is now and survives a change in the store's own reads.
    const int bare_write = task_row_reads.load();
    struct Case {
        std::string payload;
        bool saved;
        int reads;
    };
    // Each refused case trips a different check, the time and the lock, and both must answer from
    // the one read. The stored edit changes the title and names a list, yet may cost no more reads
    // of the task row than the bare write.
    const std::vector<Case> cases = {
        {R"({"title":"new"})", true, 1},
        {R"({"id":")" + id + R"(","title":"renamed","scheduled_time":"09:00","list_name":"Home"})", true, bare_write},
        {R"({"id":")" + id + R"(","scheduled_time":"25:00"})", false, 1},
        {R"({"id":")" + hidden + R"(","title":"x"})", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        task_row_reads = 0;
        EXPECT_EQ(bool(call("save_task", R"({"payload":)" + c.payload + "}")), c.saved);
        EXPECT_EQ(task_row_reads.load(), c.reads);
    }
    EXPECT_EQ(stored(id).title, "renamed");
}

TEST_F(TaskSave, LockedOrErasingAnswersTheLockCode) {
    // A second context, separate from the fixture's, answers the lock code straight after
    // construction. The fixture's own context gives the same answer once erasing has begun.
    LocalTaskContext fresh(clock, zones, *l10n);
    EXPECT_EQ(call_task_command(fresh, "save_task", R"({"payload":{"title":"x"}})").error(), "ORVANE_LOCKED");
    ctx->begin_erase();
    EXPECT_EQ(refused("save_task", R"({"payload":{"title":"x"}})"), "ORVANE_LOCKED");
    EXPECT_EQ(ctx->signals_sent(), 0u);
    // A missing payload is refused before any body runs.
    EXPECT_EQ(call_task_command(fresh, "save_task", "{}").error(),
              "invalid args `payload` for command `save_task`: command save_task missing required key payload");
}
