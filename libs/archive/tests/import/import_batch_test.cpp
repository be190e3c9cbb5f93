/*
 * Follows parsed tasks through the last stages of an import: normalising them, building the batch
 * with its lists, tags, reminders and history, and previewing the result without building it. The
 * clock is fixed at noon UTC on kToday, so past and future are known for each date used. Several
 * tests run the preview side and the building side on the same input, because what is shown
 * beforehand must agree with what is then imported.
 */
#include "orvane/archive/import/import_batch.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../support/export_fixture.hpp"
#include "orvane/archive/import/import_preview.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::archive {
namespace {

using domain::CivilDate;
using domain::Horizon;
using domain::TaskStatus;

const date::time_zone* utc() { return base::find_time_zone("UTC"); }
CivilDate day(int y, int m, int d) { return *domain::new_civil_date(y, m, d); }
const CivilDate kToday = day(2024, 6, 10);
// 2024-06-10 12:00 UTC.
const domain::Timestamp kNow = *domain::Timestamp::from_unix(1'718'020'800);

// Negative hours give a past instant. The LL suffix keeps the product in 64 bits.
domain::Timestamp hours_from_now(int h) { return *domain::add_seconds(kNow, h * 3600LL); }

ImportedTask task(std::string title, std::optional<CivilDate> do_date = std::nullopt) {
    auto t = new_imported_task(std::move(title), "importer-test", kNow);
    t.task.do_date = do_date;
    return t;
}

// Gives each series the same every-day rule, so two rows differ just in what a test changes.
ImportedTask daily(std::string title, CivilDate do_date) {
    auto t = task(std::move(title), do_date);
    domain::RecurrenceRule rule;
    rule.mode.value = domain::FixedScheduleMode{domain::SchedulePattern{domain::PatternDaily{1}}};
    rule.display_text = "Every day";
    t.task.recurrence_rule = rule;
    return t;
}

// Both cases hold the same five dates in a different order, because the first row matters. With
// June 12 first, the task takes June 11, the earliest date not yet past, and a count of 4, one for
// each folded row. With June 1 first, it lands on today with a count of 5. Either way the missed
// occurrence is June 3, the later of the two past dates.
TEST(NormaliseImport, ADailySeriesExportedAsRowsBecomesOneTask) {
    struct Case {
        std::vector<CivilDate> dates;
        CivilDate do_date;
        std::uint32_t roll_forward;
    } cases[] = {
        {{day(2024, 6, 12), day(2024, 6, 11), day(2024, 6, 13), day(2024, 6, 1), day(2024, 6, 3)}, day(2024, 6, 11), 4},
        {{day(2024, 6, 1), day(2024, 6, 12), day(2024, 6, 11), day(2024, 6, 13), day(2024, 6, 3)}, kToday, 5},
    };
    for (const auto& c : cases) {
        std::vector<ImportedTask> tasks;
        // Spellings differ in case and outer spaces alone, which must not split the series.
        const char* titles[] = {"Stretch", " stretch ", "STRETCH", "Stretch  ", "stretch"};
        for (std::size_t i = 0; i < c.dates.size(); ++i) tasks.push_back(daily(titles[i], c.dates[i]));
        const auto counts = normalize_imported_tasks(tasks, kToday, kNow, utc());
        ASSERT_EQ(tasks.size(), 1u);
        EXPECT_EQ(counts.collapsed, 4u);
        EXPECT_EQ(tasks[0].task.do_date, c.do_date);
        EXPECT_EQ(tasks[0].task.recurrence_metadata.missed_occurrence_date, day(2024, 6, 3));
        EXPECT_EQ(tasks[0].task.recurrence_metadata.roll_forward_count, c.roll_forward);
    }
}

// Each change is applied to the second of two matching rows. Wording and trailing spaces do not
// separate them, but anything that alters the task itself, such as its time, list, estimate or
// steps, does.
TEST(NormaliseImport, WhatMakesTwoRowsOneSeries) {
    using Change = void (*)(ImportedTask&);
    struct Case {
        const char* what;
        Change change;
        bool collapses;
    } cases[] = {
        {"display text", [](ImportedTask& t) { t.task.recurrence_rule->display_text = "daily"; }, true},
        {"trailing space in notes", [](ImportedTask& t) { t.task.description = "notes "; }, true},
        {"another id, same task", [](ImportedTask&) {}, true},
        {"scheduled time", [](ImportedTask& t) { t.task.scheduled_time = "09:00"; }, false},
        {"list", [](ImportedTask& t) { t.list_name = "Home"; }, false},
        {"estimate", [](ImportedTask& t) { t.task.estimated_minutes = 15; }, false},
        {"a step", [](ImportedTask& t) { t.task.subtasks.push_back(domain::Subtask{}); }, false},
    };
    for (const auto& c : cases) {
        auto first = daily("Water", day(2024, 6, 11));
        first.task.description = "notes";
        auto second = daily("Water", day(2024, 6, 12));
        second.task.description = "notes";
        c.change(second);
        std::vector<ImportedTask> tasks{first, second};
        // The preview counts without folding; it must judge as the fold does.
        EXPECT_EQ(count_recurring_duplicates(tasks, utc()), c.collapses ? 1u : 0u) << c.what;
        EXPECT_EQ(normalize_imported_tasks(tasks, kToday, kNow, utc()).collapsed, c.collapses ? 1u : 0u) << c.what;
    }
    auto a = daily("One title", day(2024, 6, 11));
    auto b = daily("Another title", day(2024, 6, 12));
    // Sharing an id is enough to make one series, even with different titles.
    b.task.id = a.task.id;
    std::vector<ImportedTask> same_id{a, b};
    EXPECT_EQ(count_recurring_duplicates(same_id, utc()), 1u);
    EXPECT_EQ(normalize_imported_tasks(same_id, kToday, kNow, utc()).collapsed, 1u);
}

// A past do date is treated by its due date. Due two hours ago or exactly 48 hours ahead moves the
// task to today; with no due date it goes to later, loses its do date and is tagged. Finished
// tasks keep their old dates.
TEST(NormaliseImport, PastDatesAndTheTodayCap) {
    auto due_soon = task("Due soon", day(2024, 6, 9));
    due_soon.task.due_date = hours_from_now(-2);
    auto no_due = task("Forgotten", day(2024, 6, 9));
    auto edge = task("Edge of window", day(2024, 6, 9));
    edge.task.due_date = hours_from_now(48);
    auto done = task("Done long ago", day(2024, 1, 1));
    done.task.status = TaskStatus::completed;
    std::vector<ImportedTask> tasks{due_soon, no_due, edge, done};
    const auto counts = normalize_imported_tasks(tasks, kToday, kNow, utc());
    // Counts the forgotten task alone; the two moved to today are not included.
    EXPECT_EQ(counts.rolled_forward, 1u);
    EXPECT_EQ(tasks[0].task.horizon, Horizon::today);
    EXPECT_EQ(tasks[1].task.horizon, Horizon::later);
    EXPECT_EQ(tasks[1].task.do_date, std::nullopt);
    EXPECT_EQ(tasks[1].task.deferred_count, 1u);
    EXPECT_EQ(tasks[1].tag_names, std::vector<std::string>{"from-earlier"});
    EXPECT_EQ(tasks[2].task.horizon, Horizon::today);
    EXPECT_EQ(tasks[3].task.do_date, day(2024, 1, 1));
    EXPECT_EQ(tasks[3].task.horizon, Horizon::inbox);

    std::vector<ImportedTask> five;
    for (int i = 0; i < 5; ++i) {
        five.push_back(task("T" + std::to_string(i), kToday));
        five.back().task.horizon = Horizon::today;
    }
    // The pinned task comes last on purpose, to show that position does not cost it its place.
    five[4].task.is_pinned = true;
    normalize_imported_tasks(five, kToday, kNow, utc());
    // Three tasks stay on today: the pinned T4 and the first two unpinned ones in file order. T2
    // and T3 give way to later.
    const Horizon expected[] = {Horizon::today, Horizon::today, Horizon::later, Horizon::later, Horizon::today};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(five[i].task.horizon, expected[i]) << i;
}

// Leaves is_lossless at its default, so a test that needs a lossless import must set it.
ParsedImport parsed_of(std::vector<ImportedTask> tasks) {
    ParsedImport p;
    p.format_key = "csv";
    p.tasks = std::move(tasks);
    return p;
}

TEST(BuildImportBatch, ListsByNameAndTheirLook) {
    testing::Catalogue cat;
    auto named = [](std::string title, std::optional<std::string> list) {
        auto t = task(std::move(title));
        t.list_name = std::move(list);
        return t;
    };
    // Inbox is matched as a whole name, ignoring case and outer spaces, and means no list at all.
    // Inboxes is therefore an ordinary list.
    std::vector<ImportedTask> tasks{named("a", " Inbox "), named("b", "INBOX"), named("c", "Inboxes"),
                                    named("d", "Work"), named("e", "work")};
    for (int i = 0; i < 8; ++i) tasks.push_back(named("x", "L" + std::to_string(i)));
    auto batch = batch_from_parsed(cat.texts, parsed_of(tasks), true, kToday, kNow, utc());
    for (int i : {0, 1}) {
        EXPECT_EQ(batch.tasks[i].list_name, std::nullopt);
        EXPECT_EQ(batch.tasks[i].task.list_id, std::nullopt);
    }
    // Inboxes, one Work shared by both spellings, and L0 to L7 make ten, in order of first
    // appearance.
    ASSERT_EQ(batch.lists.size(), 10u);
    EXPECT_EQ(batch.lists[0].name, "Inboxes");
    EXPECT_EQ(batch.lists[1].name, "Work");
    EXPECT_EQ(batch.tasks[3].task.list_id, batch.tasks[4].task.list_id);
    EXPECT_EQ(batch.lists[2].color_hex, "#F59E0B");
    // The key carries the list's position padded to six digits, so the third list, at index 2,
    // gets 000002.
    EXPECT_EQ(batch.lists[2].order_key, "0|000002:");
    EXPECT_EQ(batch.lists[8].color_hex, "#6366F1");
    EXPECT_EQ(batch.lists[8].order_key, "0|000008:");
    EXPECT_EQ(batch.lists[0].owner_id, batch.lists[9].owner_id);
}

TEST(BuildImportBatch, TagsAreKeptOnceAndFromEarlierIsTheSystemTag) {
    testing::Catalogue cat;
    auto t = task("Tagged");
    // After trimming and removing #, the first three are one tag under its first spelling, and the
    // last two have nothing left and are dropped.
    t.tag_names = {"#urgent", "urgent", "  ##Urgent ", "From-Earlier", "#", " "};
    auto batch = batch_from_parsed(cat.texts, parsed_of({t}), true, kToday, kNow, utc());
    EXPECT_EQ(batch.tasks[0].tag_names, (std::vector<std::string>{"urgent", "From-Earlier"}));
    ASSERT_EQ(batch.tags.size(), 2u);
    // The ids stand in the same order as the names, which ties each name to its tag record.
    EXPECT_EQ(batch.tasks[0].task.tag_ids, (std::vector<base::Uuid>{batch.tags[0].id, batch.tags[1].id}));
    EXPECT_EQ(batch.tags[0].color_hex, "#94A3B8");
    EXPECT_FALSE(batch.tags[0].is_system);
    EXPECT_EQ(batch.tags[1].color_hex, "#F59E0B");
    EXPECT_TRUE(batch.tags[1].is_system);
}

// With a lead of 30 minutes, 14:15 gives 13:45. A missing or unreadable time such as 2pm counts as
// 09:00, giving 08:30. Without a do date there is nothing to count back from, and the reminder is
// cleared.
TEST(BuildImportBatch, RemindersByLeadSitOnTheDoDate) {
    testing::Catalogue cat;
    struct Case {
        std::optional<CivilDate> do_date;
        std::optional<std::string> time;
        std::optional<std::string> local;  // expected reminder_local
    } cases[] = {
        {day(2024, 7, 2), std::nullopt, "2024-07-02T08:30:00"},
        {day(2024, 7, 2), "14:15", "2024-07-02T13:45:00"},
        {day(2024, 7, 2), "2pm", "2024-07-02T08:30:00"},
        {std::nullopt, "14:15", std::nullopt},
    };
    for (const auto& c : cases) {
        auto t = task("Remind", c.do_date);
        t.task.scheduled_time = c.time;
        t.task.reminder_lead_minutes = 30;
        // Set so that each case shows the lead overriding a reminder instant that is still ahead.
        t.task.reminder_at = hours_from_now(1);
        auto batch = batch_from_parsed(cat.texts, parsed_of({t}), true, kToday, kNow, utc());
        const auto& got = batch.tasks[0].task;
        if (!c.local) {
            EXPECT_EQ(got.reminder_local, std::nullopt);
            EXPECT_EQ(got.reminder_at, std::nullopt);
            continue;
        }
        ASSERT_TRUE(got.reminder_local);
        EXPECT_EQ(domain::format_local_datetime(*got.reminder_local), *c.local);
        ASSERT_TRUE(got.reminder_at);
        // The zone is UTC, so the stored instant and the local reminder must show the same clock
        // time.
        EXPECT_EQ(domain::civil_utc(*got.reminder_at), *got.reminder_local);
    }
    auto past = task("Past reminder");
    past.task.reminder_at = hours_from_now(-1);
    auto lossless = parsed_of({past});
    EXPECT_EQ(batch_from_parsed(cat.texts, parsed_of({past}), true, kToday, kNow, utc()).tasks[0].task.reminder_at,
              std::nullopt);
    // A reminder already past is dropped from an ordinary import but kept when the source is
    // lossless.
    lossless.is_lossless = true;
    EXPECT_EQ(batch_from_parsed(cat.texts, lossless, true, kToday, kNow, utc()).tasks[0].task.reminder_at,
              hours_from_now(-1));
}

TEST(BuildImportBatch, FinishedTasksGetOneHistoryEntry) {
    testing::Catalogue cat;
    auto done = task("Done");
    done.task.status = TaskStatus::completed;
    auto let_go = task("Let go");
    let_go.task.status = TaskStatus::let_go;
    // The time is put in completed_at on purpose: the batch must carry it over to let_go_at.
    let_go.task.completed_at = hours_from_now(-5);
    auto logged = task("Logged");
    logged.task.status = TaskStatus::completed;
    auto parsed = parsed_of({done, let_go, logged});
    domain::CompletionLogEntry existing;
    existing.task_id = logged.task.id;
    parsed.completion_log = {existing};
    auto batch = batch_from_parsed(cat.texts, parsed, true, kToday, kNow, utc());
    EXPECT_EQ(batch.tasks[0].task.completed_at, kNow);
    EXPECT_EQ(batch.tasks[1].task.let_go_at, hours_from_now(-5));
    // The file's own entry stays first, followed by one for each finished task that had none.
    // Logged already has its entry and gets no second one.
    ASSERT_EQ(batch.completion_log.size(), 3u);
    EXPECT_EQ(batch.completion_log[1].task_id, done.task.id);
    EXPECT_EQ(batch.completion_log[1].completed_at, kNow);
    EXPECT_EQ(batch.completion_log[2].status, TaskStatus::let_go);
    EXPECT_EQ(batch.completion_log[2].completed_at, hours_from_now(-5));
    for (const auto& t : batch.tasks) EXPECT_EQ(t.task.import_batch_id, batch.tasks[0].task.import_batch_id);
}

TEST(BuildImportBatch, AsIsKeepsPastDatesAndOnlyTwoWordsSayIt) {
    testing::Catalogue cat;
    auto old = task("Old", day(2024, 1, 1));
    auto kept = batch_from_parsed(cat.texts, parsed_of({old}), true, kToday, kNow, utc());
    // Compare the cleaned batch below, where the same January date is removed and counted as
    // rolled forward.
    EXPECT_EQ(kept.rolled_forward, 0u);
    EXPECT_EQ(kept.tasks[0].task.do_date, day(2024, 1, 1));
    auto cleaned = batch_from_parsed(cat.texts, parsed_of({old}), false, kToday, kNow, utc());
    EXPECT_EQ(cleaned.rolled_forward, 1u);
    EXPECT_EQ(cleaned.tasks[0].task.do_date, std::nullopt);
    struct Case {
        std::optional<std::string> mode;
        bool as_is;
    } modes[] = {{"as_is", true}, {"asis", true}, {"AS_IS", false}, {"as is", false}, {"Asis", false},
                 {std::nullopt, false}, {"", false}};
    for (const auto& m : modes) EXPECT_EQ(keep_as_is(m.mode), m.as_is) << m.mode.value_or("(none)");
}

// import_landings predicts lists by name before the batch has made them, so the two are compared
// task by task. The names mix the file's own lists, inbox spellings, an empty name and new lists
// written in several ways.
TEST(ImportLandings, EachTaskLandsWhereTheBatchPutsIt) {
    testing::Catalogue cat;
    ParsedImport p = parsed_of({});
    domain::List home, errands;
    home.id = *base::Uuid::new_v4();
    home.name = "Home";
    errands.id = *base::Uuid::new_v4();
    errands.name = "errands";
    p.lists = {home, errands};
    auto named = [](std::string title, std::optional<std::string> list) {
        auto t = task(std::move(title));
        t.list_name = std::move(list);
        return t;
    };
    p.tasks = {named("a", " home "), named("b", "Work"), named("c", " work"), named("d", " Inbox "), named("e", ""),
               named("f", "ERRANDS"), named("g", std::nullopt), daily("Stretch", kToday), daily("stretch", kToday),
               named("h", "WORK"), named("i", "new LIST"), named("j", "New list")};
    // This task has a list id but no name, so its landing is compared by id.
    p.tasks[6].task.list_id = home.id;
    for (const bool as_is : {false, true}) {
        const auto landings = import_landings(p, as_is, utc());
        const auto batch = batch_from_parsed(cat.texts, p, as_is, kToday, kNow, utc());
        ASSERT_EQ(landings.size(), batch.tasks.size()) << as_is;
        // The two Stretch rows fold into one when cleaning, so twelve tasks become eleven.
        EXPECT_EQ(landings.size(), as_is ? 12u : 11u);
        for (std::size_t i = 0; i < landings.size(); ++i) {
            const auto& landed = landings[i];
            const auto& made = batch.tasks[i].task;
            EXPECT_EQ(landed.task->task.id, made.id) << i;
            // No name means the inbox or a list known just by id; both sides must then hold the
            // same id.
            if (!landed.list_name) {
                EXPECT_EQ(landed.list_id, made.list_id) << i;
                continue;
            }
            // New lists receive their ids while the batch is built, so the name is checked through
            // the batch's own list. The projection wraps the id in an optional to match the type
            // of list_id.
            const auto list = std::ranges::find(batch.lists, made.list_id, [](const auto& l) { return std::optional(l.id); });
            ASSERT_NE(list, batch.lists.end()) << i;
            EXPECT_EQ(*landed.list_name, list->name) << i;
        }
    }
}

TEST(ImportPreview, CountsSamplesAndTheThirteenKeys) {
    testing::Catalogue cat;
    ParsedImport p = parsed_of({});
    // All seven dates are past, yet five count as overdue: the archived and let-go tasks changed
    // below are excluded.
    for (int i = 0; i < 7; ++i) p.tasks.push_back(task("T" + std::to_string(i), day(2024, 6, 1)));
    p.tasks[5].task.status = TaskStatus::archived;
    p.tasks[6].task.status = TaskStatus::let_go;
    p.tasks[0].list_name = "inbox";
    p.tasks[1].list_name = " Work ";
    p.tasks[2].list_name = "WORK";
    p.tasks[3].tag_names = {"## focus", "Focus"};
    domain::List file_inbox;
    file_inbox.name = "Inbox";
    p.lists = {file_inbox};
    p.warnings = {{"import-warning-no-tasks", {}}};
    const auto preview = preview_parsed_import(cat.texts, p, kToday, kNow, utc());
    EXPECT_EQ(preview.total_tasks, 7u);
    // Archived falls into none of the three status counts, so 5 active, 1 let go and 0 completed
    // add up to 6 of the 7.
    EXPECT_EQ(preview.active_tasks, 5u);
    EXPECT_EQ(preview.let_go_tasks, 1u);
    EXPECT_EQ(preview.completed_tasks, 0u);
    EXPECT_EQ(preview.overdue_count, 5u);
    EXPECT_EQ(preview.sample_titles.size(), 5u);
    // The file's Inbox and the task's inbox count once, and Work keeps the first spelling without
    // its spaces.
    EXPECT_EQ(preview.lists_detected, (std::vector<std::string>{"Inbox", "Work"}));
    EXPECT_EQ(preview.tags_detected, (std::vector<std::string>{"focus"}));
    // ordered_json keeps the keys in written order, so the comparison below fixes their sequence
    // as well as their names.
    const auto json = nlohmann::ordered_json::parse(write_import_preview(preview));
    std::vector<std::string> keys;
    for (const auto& [k, v] : json.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"detected_provider", "total_tasks", "active_tasks", "completed_tasks",
                                              "let_go_tasks", "overdue_count", "collapsed_recurring_duplicates",
                                              "lists_detected", "tags_detected", "sample_titles", "warnings",
                                              "skipped_rows", "skipped_row_reasons"}));

    std::vector<std::string> three{"a", "b", "c"};
    // The vector already holds three warnings, and the two offered here must not be added.
    render_import_warnings(cat.texts, three, {{"import-warning-no-tasks", {}}, {"import-warning-no-tasks", {}}}, "en");
    EXPECT_EQ(three, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace orvane::archive
