/*
 * Feeds exports from several task apps through the common import entry point and checks what each
 * reader makes of them. Each imported task is flattened into one line of text, so whole files can
 * be compared with a table of expected lines. The sample files come partly from stored fixtures
 * and partly from a Python script whose output is parsed once and shared. Later tests look at
 * parent links, numeric dates, header lines, timestamps and files that must be refused as a whole.
 */
#include "orvane/archive/import/other_apps.hpp"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "../support/export_fixture.hpp"
#include "orvane/archive/import/parse_import.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::archive {
namespace {

// Binary mode keeps line endings as stored, which matters because one expected note contains a
// carriage return. A file that can't be opened gives an empty string, so the failure shows up in
// the parse.
std::string fixture(std::string_view name) {
    std::ifstream in(std::string(ORVANE_TEST_DATA_DIR) + "/" + std::string(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One line per task: what the readers decide, in a form a table can hold.
std::string summary(const ImportedTask& t, const date::time_zone* zone) {
    const domain::Task& k = t.task;
    std::string s = k.title;
    if (t.list_name) s += " | list " + *t.list_name;
    for (const auto& tag : t.tag_names) s += " | #" + tag;
    // Defaults are left out of the line: an active status here and the inbox horizon below. An
    // expected line without them therefore asserts those defaults.
    if (k.status != domain::TaskStatus::active) s += std::string(" | ") + std::string(domain::enum_text(k.status));
    if (k.do_date) s += " | do " + domain::format_civil_date(*k.do_date);
    if (k.scheduled_time) s += " at " + *k.scheduled_time;
    // The due instant is shown in the import zone. Hours and minutes are not padded, so 18:00
    // appears as 18:0 in the tables.
    if (k.due_date) {
        auto local = domain::civil_in_zone(*k.due_date, zone);
        s += " | due " + domain::format_civil_date(local.date) + " " + std::to_string(local.time.hour()) + ":" +
             std::to_string(local.time.minute());
    }
    if (k.horizon != domain::Horizon::inbox) s += std::string(" | ") + std::string(domain::enum_text(k.horizon));
    if (k.emotional_weight) s += std::string(" | ") + std::string(domain::enum_text(*k.emotional_weight));
    if (k.estimated_minutes) s += " | " + std::to_string(*k.estimated_minutes) + " min";
    if (k.recurrence_rule) s += " | repeat " + k.recurrence_rule->display_text;
    // Prints the stored order_index, not the place in the list, so a gap in the numbering shows:
    // one expected task has steps 0 and 2.
    for (const auto& step : k.subtasks)
        s += " | step " + std::to_string(step.order_index) + (step.is_completed ? " [x] " : " [ ] ") + step.title;
    if (k.description) s += " | notes " + *k.description;
    return s;
}

// One import setup with a fixed zone and clock. The options are built from zone and now, so both
// must stay declared above them.
struct Import {
    testing::Catalogue c;
    const date::time_zone* zone = base::find_time_zone("Europe/Berlin");
    domain::Timestamp now = *domain::Timestamp::from_unix(1'741'176'000);  // 2025-03-05 12:00 UTC
    ImportOptions options{zone, *domain::new_civil_date(2025, 3, 5), now};

    // A failed parse is reported as a test failure and an empty result is returned, so the caller
    // carries on. The error may be read only when there is one, hence the condition in the
    // message.
    ParsedImport parse(std::string_view source, std::string_view text) {
        auto parsed = parse_import(c.texts, source, text, options);
        EXPECT_TRUE(parsed) << (parsed ? "" : fmt_import_error(parsed.error()));
        return parsed ? std::move(*parsed) : ParsedImport{};
    }
    std::vector<std::string> lines(const ParsedImport& p) {
        std::vector<std::string> out;
        for (const auto& t : p.tasks) out.push_back(summary(t, zone));
        return out;
    }
};

using Lines = std::vector<std::string>;

// A wrong count doesn't stop the comparison; the shared part is still compared line by line, which
// shows where the two lists part ways.
void expect_lines(const Lines& got, const Lines& want) {
    EXPECT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) EXPECT_EQ(got[i], want[i]) << "task " << i;
}

std::string app_export(std::string_view name) {
    // Being static, the script runs on the first call only and later calls read the parsed result.
    // An unknown name makes at() throw.
    static const nlohmann::json peers = nlohmann::json::parse(
        testing::run_peer(std::string(ORVANE_PYTHON3) + " " + ORVANE_TEST_DATA_DIR + "/app_exports.py", ""));
    return peers.at(std::string(name)).get<std::string>();
}

// One small file per app, through the dispatch as the import command calls it.
TEST(OtherApps, EachAppsFileThroughTheDispatch) {
    // The source is what the user would pass and the key is the format it must resolve to. With
    // auto, csv or json the reader has to be recognised from the contents; gtasks is another name
    // for google_tasks.
    struct Case {
        std::string_view source;
        std::string text;
        std::string_view key;
        // Reasons for rows left out. Their number must also equal skipped_rows, so a row can't be
        // dropped without an explanation.
        Lines skipped;
        // The order is part of the check: skipped rows come first, then details moved to notes,
        // then columns that aren't imported.
        Lines warnings;  // English
        // One summary line per expected task, in output order. Steps appear inside their task's
        // line, so a child that wrongly became a task of its own changes the count.
        Lines tasks;
    } cases[] = {
        {"auto", app_export("todoist"), "todoist",
         {"Row 10: “view” isn’t a task", "Row 15: no title", "Row 16: no title"},
         {"Skipped 3 rows that had no title or could not be read.",
          "3 tasks have details Orvane couldn’t read or has no place for, such as a date or a repeat. They’re in the tasks’ notes.",
          "This column isn’t imported: Colour"},
         {"Write \"plan\", then ship | list Work | #section/Later | heavy_admin | 90 min | repeat every monday | "
          "step 0 [ ] Step A | notes line one\nline two\n\nRESPONSIBLE: Bob\nStep A: about the step",
          "Dated | list Work | #section/Later | repeat Every Monday | notes PRIORITY: p1\nDURATION: 2 day",
          "Loose, with comma | do 2025-03-10 | upcoming | notes on loose"}},
        {"csv", app_export("ticktick"), "ticktick", {"Row 15: no title"},
         {"Skipped 1 row that had no title or could not be read.",
          "1 task has details Orvane couldn’t read or has no place for, such as a date or a repeat. They’re in its notes.", "This column isn’t imported: Extra"},
         {"Plan, launch | list Launch | #Work | #section/Doing | #Home | do 2025-03-05 at 10:30 | due 2025-03-06 "
          "18:0 | upcoming | low_energy | repeat weekly | step 0 [x] Child done | notes check \"facts\"\nsecond line",
          "Shopping | let_go | do 2025-03-05 | due 2025-03-05 23:59 | upcoming | step 0 [ ] milk | step 1 [ ] eggs | "
          "notes Priority: 2",
          "Open child of finished | heavy_admin"}},
        {"json", fixture("todoist_export.json"), "todoist", {},
         {"2 tasks have details Orvane couldn’t read or has no place for, such as a date or a repeat. They’re in the tasks’ notes."},
         {"Plan | list Work | #home | #Errand | #section/Later | completed | do 2025-03-10 | upcoming | heavy_admin | "
          "45 min | repeat Every day | step 0 [ ] Child | step 1 [x] Grandchild | notes first note\na comment\n"
          "Child: 2025-03-11, #x",
          "Deadline | do 2025-03-11 at 11:00 | due 2025-03-12 23:59 | upcoming | notes duration: 2 Minute",
          "Orphan | completed", "Not repeating | do 2025-03-10 | upcoming", "Loop A", "Loop B"}},
        {"gtasks", fixture("google_tasks.json"), "google_tasks", {},
         {"2 tasks have details Orvane couldn’t read or has no place for, such as a date or a repeat. They’re in the tasks’ notes."},
         {"Parent | list Home | completed | do 2025-03-10 | due 2025-03-10 23:59 | upcoming | step 0 [ ] No position | "
          "step 1 [ ] First | step 2 [ ] Second | step 3 [ ] Grand | notes Spec: https://example.com/spec",
          "Hidden | list Home", "First line | list Home | notes First line\r\nsecond line",
          "With description | list Home | notes desc only", "X | list Home", "Y | list Home",
          "Number id | list Home", "Number parent | list Home", "Bad due | list Home | notes due: whenever",
          "Other list child"}},
        {"auto", fixture("things_export.json"), "things3", {},
         {"1 task has details Orvane couldn’t read or has no place for, such as a date or a repeat. They’re in its notes."},
         {"In heading | list Launch | #section/Prep | completed | step 0 [ ] a | step 2 [x] b",
          "Plain | list Launch | #home | #work | due 2024-05-17 23:59 | today", "Launch | list Launch | notes Project notes",
          "Cancelled | let_go", "Canceled flag | let_go | do 2024-01-01 | today",
          "Line one | due 2024-05-17 23:59 | notes Line one\nLine two\n\nreminder_time: 09:00",
          "Reminder | list Home | do 2025-03-10 at 10:00 | upcoming"}},
    };
    for (const auto& k : cases) {
        // Adds the format key to failures inside the loop, which would otherwise not tell the
        // cases apart.
        SCOPED_TRACE(k.key);
        Import im;
        ParsedImport p = im.parse(k.source, k.text);
        EXPECT_EQ(p.format_key, k.key);
        EXPECT_EQ(p.skipped_row_reasons, k.skipped);
        EXPECT_EQ(p.skipped_rows, k.skipped.size());
        Lines warnings;
        // Warnings are held as message ids with arguments, so they are rendered in English before
        // the comparison.
        for (const auto& w : p.warnings) warnings.push_back(render_localized_message(im.c.texts, w, "en"));
        EXPECT_EQ(warnings, k.warnings);
        expect_lines(im.lines(p), k.tasks);
        for (const auto& t : p.tasks) {
            EXPECT_TRUE(t.task.device_id.starts_with("importer-")) << t.task.device_id;
            // Steps gathered from separate rows must point to the task they ended up in, not to
            // the row they came from.
            for (const auto& step : t.task.subtasks) EXPECT_EQ(step.task_id, t.task.id);
        }
    }
}

// Which rows become steps, and the columns a header names first or last.
TEST(OtherApps, TodoistCsvStepsAndColumns) {
    // Z is indented but has no task above it, so it stays a task. B has no parent id and becomes a
    // step of A by its indent of 2. C names the unknown parent 99 and stays a task despite its
    // indent; D's parent 0 counts as none. E is not indented, but its parent id 10 makes it a step
    // of A, and its tag, which A has too, leaves no note. A's priority is the 4 in the last
    // column, giving low_energy.
    Import im;
    auto p = im.parse("todoist_csv",
                      "type,Title,Content,indent,ID,PARENT,Tags,Priority,Duration,Priority\n"
                      "task,Z,,2,,,,,,\n"
                      "task,A,x,1,10,,\"@home, #work\",1,90,4\n"
                      "task,B,,2,11,,,,,\n"
                      "task,C,,3,12,99,,,,\n"
                      "task,D,,1,13,0,,,,\n"
                      "task,E,,1,14,10,home,,,\n");
    expect_lines(im.lines(p), {"Z", "A | #home | #work | low_energy | 90 min | step 0 [ ] B | step 1 [ ] E", "C", "D"});
    // One warning means that nothing but the unread columns was reported: no row was skipped and
    // no detail went to the notes.
    ASSERT_EQ(p.warnings.size(), 1u);
    // The second title column and the earlier of two priority columns are not read.
    EXPECT_EQ(render_localized_message(im.c.texts, p.warnings[0], "en"),
              "These columns aren’t imported: Content, Priority");
}

// A long chain of parents folds into its top task (each item's climb shares
// what earlier climbs found); a cycle of parents leaves every row a task.
TEST(OtherApps, ParentChainsAndCycles) {
    Import im;
    // Each item names the one before it as its parent. Climbing to the top afresh for every item
    // would take about 200 million steps (20,000 × 19,999 / 2), so a reader that doesn't share its
    // findings would be slow here.
    constexpr int kChain = 20'000;
    std::string google = "[";
    std::string ticktick = "Title,taskId,parentId\n";
    for (int i = 0; i < kChain; ++i) {
        // The first item gets neither a comma in front nor a parent, which keeps the JSON valid
        // and makes t0 the top of the chain.
        google += (i ? "," : "") + std::string("{\"id\":\"") + std::to_string(i) + "\",\"title\":\"t" +
                  std::to_string(i) + "\"" + (i ? ",\"parent\":\"" + std::to_string(i - 1) + "\"" : "") + "}";
        ticktick += "t" + std::to_string(i) + "," + std::to_string(i) + "," + (i ? std::to_string(i - 1) : "") + "\n";
    }
    google += "]";
    for (auto [source, text] : {std::pair<std::string_view, std::string_view>{"google", google}, {"ticktick", ticktick}}) {
        auto p = im.parse(source, text);
        ASSERT_EQ(p.tasks.size(), 1u) << source;
        // All 19,999 descendants become direct steps of the top task, however deep they sat.
        EXPECT_EQ(p.tasks[0].task.subtasks.size(), static_cast<std::size_t>(kChain - 1)) << source;
    }
    // a, b and c name each other in a ring, and d hangs below c without being in the ring itself.
    // None of them has a top task to fold into, so d must stay a task too.
    auto cycle = im.parse("ticktick", "Title,taskId,parentId\na,1,3\nb,2,1\nc,3,2\nd,4,3\n");
    expect_lines(im.lines(cycle), {"a", "b", "c", "d"});
}

// A number can be a day or an instant. 1715904000 is midnight UTC on 2024-05-17 and is taken as
// the whole day, due at its last second in Berlin; one second more makes it an exact instant.
// 132667520 is expected to give the same day, both as a deadline and as a do date. The negative,
// the fractional and the very large value leave the due date unset.
TEST(OtherApps, NumbersAsDatesAndHeaderLines) {
    Import im;
    auto things = im.parse("things3",
                           R"([{"title":"packed","deadline":132667520},{"title":"whole day","deadline":1715904000},
                               {"title":"instant","deadline":1715904001},{"title":"negative","deadline":-5},
                               {"title":"past 9999","deadline":253402207201},{"title":"fraction","deadline":1715904000.5},
                               {"title":"packed do","when":132667520}])");
    const auto end_of_17 = domain::Timestamp::from_unix(1'715'983'199);  // 2024-05-17 23:59:59 in Berlin
    // Fields left empty assert that the date is missing, so a wrongly accepted number fails the
    // case.
    struct Case {
        std::optional<domain::Timestamp> due;
        std::optional<domain::CivilDate> do_date;
    } want[] = {{end_of_17, {}}, {end_of_17, {}}, {domain::Timestamp::from_unix(1'715'904'001), {}}, {}, {}, {},
                {{}, domain::new_civil_date(2024, 5, 17)}};
    // Guards the loop below, which indexes the tasks by the expected entries.
    ASSERT_EQ(things.tasks.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(things.tasks[i].task.due_date, want[i].due) << things.tasks[i].task.title;
        EXPECT_EQ(things.tasks[i].task.do_date, want[i].do_date) << things.tasks[i].task.title;
    }

    // A line of one cell named Title is no header line; the metadata lines
    // count in the row numbers.
    auto ticktick = im.parse("ticktick", "Title\nexported 2025\n\"Folder Name\",Title\nx,\n,Real\n");
    EXPECT_EQ(ticktick.skipped_row_reasons, (Lines{"Row 4: no title"}));
    expect_lines(im.lines(ticktick), {"Real"});
}

// Details a summary line does not show.
TEST(OtherApps, TimesIdsAndReminders) {
    Import im;
    auto things = im.parse("things", fixture("things_export.json"));
    ASSERT_EQ(things.tasks.size(), 7u);
    // A completion time found in the file wins over the clock; the completed step below has none
    // and gets now.
    EXPECT_EQ(things.tasks[0].task.completed_at, domain::Timestamp::from_unix(1'715'904'001));
    EXPECT_EQ(things.tasks[0].task.subtasks[1].completed_at, im.now);
    // The task is planned for 10:00, and a lead of zero means that the reminder goes off at that
    // very time.
    EXPECT_EQ(things.tasks[6].task.reminder_lead_minutes, 0u);
    EXPECT_EQ(things.tasks[3].task.let_go_at, im.now);

    auto ticktick = im.parse("ticktick", app_export("ticktick"));
    ASSERT_EQ(ticktick.tasks.size(), 3u);
    const domain::Task& plan = ticktick.tasks[0].task;
    EXPECT_EQ(plan.device_id, "importer-ticktick");
    EXPECT_EQ(plan.created_at, domain::Timestamp::from_unix(1'740'823'200));
    // The child row's own completion time survives its change into a step.
    EXPECT_EQ(plan.subtasks[0].completed_at, domain::Timestamp::from_unix(1'740'909'600));
    // Either form of reminder is accepted here, a lead in minutes or a fixed instant; what matters
    // is that the trigger isn't lost.
    EXPECT_TRUE(plan.reminder_lead_minutes || plan.reminder_at) << "the 15-minute trigger";
    // std::get throws if the rule has another form, so these two lines also check that it is a
    // fixed weekly schedule. The plan's do date, 2025-03-05, is a Wednesday, which is day 3
    // whether the count starts at Sunday as 0 or Monday as 1.
    const auto& fixed = std::get<domain::FixedScheduleMode>(plan.recurrence_rule->mode.value);
    EXPECT_EQ(std::get<domain::PatternWeekly>(fixed.rule.value).days_of_week, (std::vector<std::uint8_t>{3}));

    auto google = im.parse("google", fixture("google_tasks.json"));
    EXPECT_EQ(google.tasks[0].task.completed_at, im.now);
    // The updated time comes from the file, not from the import's clock.
    EXPECT_EQ(google.tasks[1].task.updated_at, domain::Timestamp::from_unix(1'740'823'200));
    EXPECT_EQ(google.tasks[0].task.device_id, "importer-google-tasks");

    auto todoist = im.parse("todoist_json", fixture("todoist_export.json"));
    // The id names the JSON reader in particular, so tasks record which format they came through
    // and not just which app.
    EXPECT_EQ(todoist.tasks[0].task.device_id, "importer-todoist-json");
    EXPECT_EQ(todoist.tasks[0].task.completed_at, im.now);
}

// Unlike a bad row, which is skipped with a reason, these faults fail the whole import: a wrong
// top-level shape, cut-off JSON, a header without a title column, and nesting 100,000 levels deep.
// For Things, a tasks key of the wrong type is refused even though a valid items array stands
// beside it.
TEST(OtherApps, WholeFileRefusals) {
    Import im;
    struct Case {
        std::string_view source;
        std::string text;
        // Left empty where only the refusal matters and not its wording.
        std::string english;
    } cases[] = {
        {"todoist", "{\"projects\": []}",
         "Invalid import format for Todoist JSON: Expected JSON array of tasks or object containing 'items' array"},
        {"google", "7", "Invalid import format for Google Tasks JSON: Expected JSON array or object containing an "
                        "'items' array"},
        {"google", "{\"title\": \"x\"}", ""},
        {"things", "{\"tasks\": \"x\", \"items\": []}",
         "Invalid import format for Things 3 JSON: Expected JSON array or object with 'tasks' or 'items' array"},
        {"things", "[1, 2", ""},
        {"ticktick", "Folder Name,Content\nx,y\n", ""},
        {"todoist_csv", "TYPE,PRIORITY\ntask,1\n", ""},
        {"things", std::string(100'000, '[') + std::string(100'000, ']'), ""},
    };
    for (const auto& k : cases) {
        auto parsed = parse_import(im.c.texts, k.source, k.text, im.options);
        // Must stop the test on an unexpected success, since error() may be read only on a failed
        // result.
        ASSERT_FALSE(parsed) << k.source << " " << k.text.substr(0, 40);
        if (!k.english.empty()) { EXPECT_EQ(fmt_import_error(parsed.error()), k.english); }
    }
    auto no_title = parse_import(im.c.texts, "todoist_csv", "TYPE,PRIORITY\ntask,1\n", im.options);
    // The error lists the header's columns as written, so the user can see what was found in place
    // of a title.
    EXPECT_EQ(no_title.error(), ImportError::missing_title_column({"TYPE", "PRIORITY"}));
    // The generic json source must report the deep nesting as a JSON error too, before any app
    // format is chosen.
    auto deep = parse_import(im.c.texts, "json", std::string(100'000, '[') + std::string(100'000, ']'), im.options);
    ASSERT_FALSE(deep);
    EXPECT_TRUE(std::holds_alternative<ImportError::Json>(deep.error().value));
    // With the items key present but holding text, the import succeeds with no tasks. This differs
    // from the first case in the table, where the key is absent and the file is refused.
    auto empty_items = parse_import(im.c.texts, "todoist", "{\"items\": \"text\"}", im.options);
    ASSERT_TRUE(empty_items);
    EXPECT_TRUE(empty_items->tasks.empty());
}

}  // namespace
}  // namespace orvane::archive
