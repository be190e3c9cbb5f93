/*
 * Checks the import path at three depths: choosing a reader key from a source name and the file's
 * text, finishing a reader's raw output, and running whole files through parse_import. The
 * finishing tests build a ReaderOutput by hand, move it into finish_reader_output and compare the
 * tasks and warnings that come back, so no reader takes part. The end-to-end tests start from text
 * and look at the result or at which kind of ImportError is returned. Warnings are compared by
 * position, so their order is part of what is fixed here.
 */
#include "orvane/archive/import/parse_import.hpp"

#include <gtest/gtest.h>

#include "../support/export_fixture.hpp"
#include "orvane/archive/lossless_archive.hpp"
#include "orvane/base/clock_zone.hpp"

namespace orvane::archive {
namespace {

TEST(ParseImport, SourceNamesAndSniffing) {
    // Puts the calendar marker on a line of its own, but behind 600 other characters. The expected
    // key is csv, so a marker this deep does not count, while BEGIN:VCALENDAR after two blank
    // lines does.
    std::string late_vtodo(600, 'x');
    late_vtodo += "\nBEGIN:VTODO";
    struct Case {
        std::string_view source;
        std::string content;
        std::string_view key;
    } cases[] = {
        {" Todoist_JSON ", "", "todoist"},
        {"OBSIDIAN", "a,b", "markdown"},
        {"gtasks", "", "google_tasks"},
        {"auto", "  \n ", "csv"},
        {"csv", "Type,Content,Priority\ntask,x,1", "todoist"},
        {"csv", "\"Folder Name\",\"List Name\"\n", "ticktick"},
        {"csv", "{\"items\": []}", "csv"},
        {"auto", "\n\nBEGIN:VCALENDAR\n", "apple_reminders"},
        {"auto", late_vtodo, "csv"},
        {"auto", "- [ ] first\n- [x] second", "markdown"},
        {"auto", "a,b,c\n- [ ] first", "csv"},
        {"json", "[]", "orvane"},
        {"auto", "\xEF\xBB\xBF[{\"id\":1}]", "orvane"},
        {"generic", "- [ ] first", "csv"},
    };
    // The first string in a failure message is the source and the second the content, since
    // several rows share the source "auto".
    for (const auto& k : cases) EXPECT_EQ(resolve_import_format(k.source, k.content), k.key) << k.source << k.content;
}

// A weekly rule that names no weekday gets one from the task's do date, else from its due date,
// else from today.
TEST(ParseImport, FinishingFillsWeekdaysAndOrdersWarnings) {
    const auto* berlin = base::find_time_zone("Europe/Berlin");
    const auto today = *domain::new_civil_date(2024, 6, 1);  // a Saturday
    // Builds a task whose weekly pattern has an empty day list, the state that finishing has to
    // fill in. The two dates are passed separately so that each row can leave one or both out.
    auto weekly_task = [](std::optional<domain::CivilDate> do_date, std::optional<domain::Timestamp> due) {
        ImportedTask t;
        t.task.do_date = do_date;
        t.task.due_date = due;
        domain::RecurrenceRule rule;
        rule.mode.value = domain::FixedScheduleMode{domain::SchedulePattern{domain::PatternWeekly{1, {}}}};
        t.task.recurrence_rule = rule;
        return t;
    };
    ReaderOutput out;
    out.tasks.push_back(weekly_task(domain::new_civil_date(2024, 6, 4), std::nullopt));  // Tuesday
    // Wednesday 5 June, 23:30 in Berlin (21:30 UTC).
    out.tasks.push_back(weekly_task(std::nullopt, domain::Timestamp::from_unix(1'717'623'000)));
    // With neither date, the weekday comes from today, Saturday 1 June, hence 6 in the third check
    // below.
    out.tasks.push_back(weekly_task(std::nullopt, std::nullopt));
    out.kept_in_notes = 2;
    // Two names give a count of 2 in the warning, and they are joined with a comma and a space in
    // the order given here.
    out.columns_left_out = {"URL", "Color"};
    out.lines_left_out = 3;
    auto parsed = finish_reader_output("csv", std::move(out), today, berlin);
    // Reads the day list back from task i. The optional rule is dereferenced and std::get throws
    // on another alternative, so this suits tasks whose rule is still a fixed weekly one.
    auto days = [&](std::size_t i) {
        const auto& fixed = std::get<domain::FixedScheduleMode>(parsed.tasks[i].task.recurrence_rule->mode.value);
        return std::get<domain::PatternWeekly>(fixed.rule.value).days_of_week;
    };
    // Weekdays run from Monday as 1 to Sunday as 7, so Tuesday 4 June gives 2 and Wednesday 5 June
    // gives 3.
    EXPECT_EQ(days(0), (std::vector<std::uint8_t>{2}));
    EXPECT_EQ(days(1), (std::vector<std::uint8_t>{3}));
    EXPECT_EQ(days(2), (std::vector<std::uint8_t>{6}));
    // ASSERT rather than EXPECT, because the lines below index three warnings and a shorter vector
    // would be read past its end.
    ASSERT_EQ(parsed.warnings.size(), 3u);
    EXPECT_EQ(parsed.warnings[0].id, "import-warning-kept-in-notes");
    EXPECT_EQ(parsed.warnings[1], (LocalizedMessage{"import-warning-columns",
                                                    {{"count", std::int64_t{2}}, {"columns", "URL, Color"}}}));
    EXPECT_EQ(parsed.warnings[2].id, "import-warning-lines");
}

// Every reader's rows pass here: notes or a title longer than a task may hold
// are cut at a character, never inside one, and the warning counts those tasks.
TEST(ParseImport, NotesAndTitlesPastTheirCapsAreCutWithAWarning) {
    // Here n counts copies of a whole character, not bytes: 10,000 seedlings take 40,000 bytes.
    // That keeps the table in the unit the caps are measured in.
    const auto repeat = [](std::size_t n, std::string_view one) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i) out += one;
        return out;
    };
    const std::string seedling = "\xF0\x9F\x8C\xB1";
    // The caps are 10,000 characters for a title and 100,000 for notes, and text exactly at the
    // cap is kept whole. In the mixed row, 99,999 letters and two seedlings make 100,001
    // characters; the first seedling is character 100,000 and stays, with all four of its bytes,
    // and the second goes. Absent notes stay absent rather than turning into an empty string.
    const struct {
        std::string title;
        std::optional<std::string> notes;
        std::string kept_title;
        std::optional<std::string> kept_notes;
    } cases[] = {
        {"t", std::nullopt, "t", std::nullopt},
        {repeat(10'000, seedling), repeat(100'000, seedling), repeat(10'000, seedling), repeat(100'000, seedling)},
        {"t", repeat(100'001, seedling), "t", repeat(100'000, seedling)},
        {"t", repeat(99'999, "a") + seedling + seedling, "t", repeat(99'999, "a") + seedling},
        {repeat(10'001, "\x01"), std::nullopt, repeat(10'000, "\x01"), std::nullopt},
    };
    ReaderOutput out;
    for (const auto& c : cases) {
        ImportedTask t;
        t.task.title = c.title;
        t.task.description = c.notes;
        out.tasks.push_back(std::move(t));
    }
    auto parsed = finish_reader_output("csv", std::move(out), *domain::new_civil_date(2024, 6, 1), nullptr);
    ASSERT_EQ(parsed.tasks.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(parsed.tasks[i].task.title, cases[i].kept_title) << i;
        EXPECT_EQ(parsed.tasks[i].task.description, cases[i].kept_notes) << i;
    }
    // Three of the five tasks lose text: two through their notes and one through its title.
    // Comparing the whole vector also proves that no other warning is raised.
    EXPECT_EQ(parsed.warnings, (std::vector<LocalizedMessage>{{"import-warning-cut-to-fit", {{"count", std::int64_t{3}}}}}));
}

// A step is cut as a title is, and counts its task; a list's name is cut
// after its outer white space, and each name cut counts once however many
// tasks name it.
TEST(ParseImport, StepsAndListNamesPastTheirCapsAreCutWithTheirWarnings) {
    const auto repeat = [](std::size_t n, std::string_view one) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i) out += one;
        return out;
    };
    const std::string seedling = "\xF0\x9F\x8C\xB1";
    // The fifth row has 1,002 characters with its spaces but 1,000 without them, so it is within
    // the cap and comes back with the spaces still on. The fourth row is over the cap even when
    // trimmed, so its spaces go as well as its last character.
    const struct {
        std::vector<std::string> steps, kept_steps;
        std::optional<std::string> list, kept_list;
    } cases[] = {
        {{"a", repeat(10'000, seedling)}, {"a", repeat(10'000, seedling)}, repeat(1'000, seedling),
         repeat(1'000, seedling)},
        {{"a", repeat(10'001, "\x01")}, {"a", repeat(10'000, "\x01")}, std::nullopt, std::nullopt},
        {{}, {}, repeat(1'001, "\xC3\xA9"), repeat(1'000, "\xC3\xA9")},
        {{}, {}, "  " + repeat(1'001, "\xC3\xA9") + " ", repeat(1'000, "\xC3\xA9")},
        {{}, {}, " " + repeat(1'000, "l") + " ", " " + repeat(1'000, "l") + " "},
        {{}, {}, repeat(1'002, "m"), repeat(1'000, "m")},
    };
    ReaderOutput out;
    for (const auto& c : cases) {
        ImportedTask t;
        t.task.title = "t";
        for (const auto& title : c.steps) {
            domain::Subtask step;
            step.title = title;
            t.task.subtasks.push_back(std::move(step));
        }
        t.list_name = c.list;
        out.tasks.push_back(std::move(t));
    }
    auto parsed = finish_reader_output("csv", std::move(out), *domain::new_civil_date(2024, 6, 1), nullptr);
    ASSERT_EQ(parsed.tasks.size(), std::size(cases));
    // Results are matched to the table by index, which relies on finishing keeping the tasks in
    // the order they were added.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::vector<std::string> steps;
        for (const auto& s : parsed.tasks[i].task.subtasks) steps.push_back(s.title);
        EXPECT_EQ(steps, cases[i].kept_steps) << i;
        EXPECT_EQ(parsed.tasks[i].list_name, cases[i].kept_list) << i;
    }
    // Three tasks have their list name cut, yet the count is 2: rows three and four hold the same
    // 1,001 characters once trimmed, so they are one name, and the row of m is the other. A cut
    // list name does not count its task in the first warning, which stays at 1 for the long step.
    EXPECT_EQ(parsed.warnings, (std::vector<LocalizedMessage>{
                                   {"import-warning-cut-to-fit", {{"count", std::int64_t{1}}}},
                                   {"import-warning-list-names-cut", {{"count", std::int64_t{2}}}}}));
}

TEST(ParseImport, CsvAndArchiveFilesEndToEnd) {
    testing::Catalogue c;
    // The timestamp is midnight UTC on the same 1 June 2024, so the options agree about the day.
    ImportOptions options{nullptr, *domain::new_civil_date(2024, 6, 1), *domain::Timestamp::from_unix(1'717'200'000)};

    std::string all_skipped = "Title,Due\n";
    // Each row has a date but an empty title. Seven rows are needed to go past the five reasons
    // that are kept; the single digit after the 0 holds for up to nine rows.
    for (int i = 0; i < 7; ++i) all_skipped += ",2024-05-0" + std::to_string(i + 1) + "\n";
    auto skipped = parse_import(c.texts, "auto", all_skipped, options);
    ASSERT_TRUE(skipped);
    EXPECT_EQ(skipped->format_key, "csv");
    EXPECT_EQ(skipped->skipped_rows, 7u);
    // Reasons and their messages stop at five while skipped_rows goes on counting to seven. The
    // first data row is called row 2 because the header is row 1.
    ASSERT_EQ(skipped->skipped_row_reasons.size(), 5u);
    EXPECT_EQ(skipped->skipped_row_reasons[0], "Row 2: no title");
    EXPECT_EQ(skipped->skipped_row_messages.size(), 5u);
    ASSERT_EQ(skipped->warnings.size(), 2u);
    EXPECT_EQ(skipped->warnings[0].id, "import-warning-no-tasks");
    // The warning carries the full count of 7, not the number of reasons kept.
    EXPECT_EQ(skipped->warnings[1], (LocalizedMessage{"import-warning-skipped", {{"count", std::int64_t{7}}}}));
    EXPECT_EQ(render_localized_message(c.texts, skipped->warnings[1], "en"),
              "Skipped 7 rows that had no title or could not be read.");

    // A file named as an archive is not tried as CSV when it fails to parse. The archive reader's
    // own error comes back unchanged, so it is compared with a direct call on the same text.
    auto refused = parse_import(c.texts, "orvane", "Title\nA\n", options);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), read_archive_json("Title\nA\n").error());

    domain::List list;
    list.id = testing::id(900);
    list.name = "Errands";
    domain::Task in_list = testing::task("in list"), lost = testing::task("lost list");
    in_list.id = testing::id(1);
    in_list.list_id = list.id;
    lost.id = testing::id(2);
    // No list with this id goes into the archive. The task is still read, without a list name and
    // without a warning.
    lost.list_id = testing::id(901);
    base::SystemClock clock;
    auto archive = new_lossless_archive({in_list, lost}, {list}, {}, {}, "1.0", clock);
    auto read = parse_import(c.texts, "auto", write_lossless_archive(archive), options);
    ASSERT_TRUE(read) << "archive";
    EXPECT_TRUE(read->is_lossless);
    ASSERT_EQ(read->tasks.size(), 2u);
    EXPECT_EQ(read->tasks[0].list_name, "Errands");
    EXPECT_EQ(read->tasks[1].list_name, std::nullopt);
    EXPECT_TRUE(read->warnings.empty());

    // The text is well-formed JSON, so the refusal is InvalidFormat and not the Json error that
    // the nesting test expects.
    auto not_yet = parse_import(c.texts, "todoist", "{}", options);
    ASSERT_FALSE(not_yet);
    EXPECT_TRUE(std::holds_alternative<ImportError::InvalidFormat>(not_yet.error().value));
}

}  // namespace
}  // namespace orvane::archive

namespace orvane::archive {
namespace {

// Both texts are balanced, well-formed JSON, so it is their depth of 100,000 levels that has them
// refused. A parser that recursed once per level without a limit could run out of stack, and that
// would end the test program instead of failing one check.
TEST(ParseImport, DeeplyNestedFilesAreRefusedWithoutACrash) {
    testing::Catalogue c;
    ImportOptions options{nullptr, *domain::new_civil_date(2024, 6, 1), *domain::Timestamp::from_unix(1'717'200'000)};
    const std::string arrays = std::string(100'000, '[') + std::string(100'000, ']');
    std::string objects_text;
    for (int i = 0; i < 100'000; ++i) objects_text += "{\"a\":";
    objects_text += "1" + std::string(100'000, '}');
    const std::string objects = objects_text;
    // Pointers spare a copy of the texts, which are 200,000 and 600,001 characters long. The three
    // source names cover both sniffing and naming the format outright.
    for (const std::string* text : {&arrays, &objects})
        for (std::string_view source : {"auto", "json", "orvane"}) {
            auto read = parse_import(c.texts, source, *text, options);
            ASSERT_FALSE(read) << source;
            EXPECT_TRUE(std::holds_alternative<ImportError::Json>(read.error().value)) << source;
        }
}

}  // namespace
}  // namespace orvane::archive
