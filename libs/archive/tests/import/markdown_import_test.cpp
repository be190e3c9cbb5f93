/*
 * Reads Markdown checklists and checks the tasks that come out. Line-level helpers are tested
 * first: checkbox items, inline date markers and decorative lines. Whole documents follow, where
 * headings choose the list or horizon, indentation attaches steps and notes to the task above, and
 * inline marks fill in dates, tags and estimates. A final case goes through the general import
 * entry point to see the warnings.
 */
#include "orvane/archive/import/markdown_import.hpp"

#include <gtest/gtest.h>

#include "../support/export_fixture.hpp"
#include "orvane/archive/import/import_dates.hpp"
#include "orvane/archive/import/parse_import.hpp"
#include "orvane/base/clock_zone.hpp"

namespace orvane::archive {
namespace {

// Members are initialised in the order they are declared, and options copies zone, so zone must
// stay above it. The fixed now is 2024-06-01 00:00 UTC and serves as the completion time of items
// that give none.
struct Reader {
    testing::Catalogue c;
    const date::time_zone* zone = base::find_time_zone("Europe/Berlin");
    ImportOptions options{zone, *domain::new_civil_date(2024, 6, 1), *domain::Timestamp::from_unix(1'717'200'000)};
    ReaderOutput read(std::string_view text) { return read_markdown_tasks(c.texts, text, options); }
};

// A checkbox needs a bullet in front and a space or the line's end behind the bracket; numbered
// items don't qualify.
TEST(MarkdownImport, CheckboxItemsAndMarkers) {
    struct Case {
        std::string_view line;
        std::optional<CheckboxItem> item;
    } cases[] = {
        {"- [ ] Call mum", CheckboxItem{CheckboxState::open, "Call mum"}},
        {"* [x] Pay rent", CheckboxItem{CheckboxState::completed, "Pay rent"}},
        {"+ [~] Old idea", CheckboxItem{CheckboxState::let_go, "Old idea"}},
        {"-   [-]", CheckboxItem{CheckboxState::let_go, ""}},
        {"1. [ ] Task", std::nullopt},
        {"- [ ]x", std::nullopt},
        {"- [?] x", std::nullopt},
        {"[ ] x", std::nullopt},
    };
    for (const auto& k : cases) EXPECT_EQ(parse_checkbox_item(k.line), k.item) << k.line;

    // The marker is matched in any letter case and replaced by one space, so with the spaces on
    // either side three remain in the text.
    EXPECT_EQ(take_marker_value("Report @DO( 2024-03-05 ) now", "@do("),
              (std::pair<std::string, std::optional<std::string>>{"Report   now", "2024-03-05"}));
    // An unclosed marker has no value, whereas an empty pair of brackets has an empty one. Callers
    // can tell the two apart.
    EXPECT_EQ(take_marker_value("open @do(2024", "@do(").second, std::nullopt);
    EXPECT_EQ(take_marker_value("x @due()", "@due(").second, "");
    for (std::string_view line : {"---", "===", "*Exported by Orvane*", "___"}) EXPECT_TRUE(is_decorative_line(line));
    for (std::string_view line : {"* not", "**bold**", "text"}) EXPECT_FALSE(is_decorative_line(line)) << line;
}

TEST(MarkdownImport, ChecklistIntoTasks) {
    Reader r;
    auto out = r.read(
        "Some paragraph at the margin\n"
        "- [ ] Call mum\n"
        "  - [x] dial\n"
        "\t- [~] hang up\n"
        "  an indented note\n"
        "> quoted note\r\n"
        "## Groceries\n"
        "- [ ] Report @do(2024-03-05 09:30) @due(2024-03-07) #work ~1h30 !high #WORK #a,b #home,\n"
        "### Eingang\n"
        "* [x] Pay rent @do(next week)\n"
        "- [ ] #work ~15m\n"
        "---\n"
        "*Exported by Orvane*\n"
        "1. [ ] Numbered\n");
    // Stops here on a wrong count, since the checks below index into the tasks.
    ASSERT_EQ(out.tasks.size(), 4u);
    const auto& call = out.tasks[0];
    EXPECT_EQ(call.task.title, "Call mum");
    EXPECT_EQ(call.task.horizon, domain::Horizon::inbox);
    EXPECT_EQ(call.task.device_id, "importer-markdown");
    ASSERT_EQ(call.task.subtasks.size(), 2u);
    EXPECT_TRUE(call.task.subtasks[0].is_completed);
    // A step marked [~] is not completed; a step has no let-go state to check here.
    EXPECT_FALSE(call.task.subtasks[1].is_completed);
    EXPECT_EQ(call.task.subtasks[1].order_index, 1);
    EXPECT_EQ(call.task.description, "an indented note\nquoted note");

    const auto& report = out.tasks[1];
    // A tag with a comma inside stays in the title, but a trailing comma is dropped, so "#home,"
    // is the tag home. #WORK adds nothing after #work.
    EXPECT_EQ(report.task.title, "Report #a,b");
    EXPECT_EQ(report.list_name, "Groceries");
    EXPECT_EQ(report.task.do_date, domain::new_civil_date(2024, 3, 5));
    EXPECT_EQ(report.task.scheduled_time, "09:30");
    // The due marker holds a date alone, which becomes 23:59:59 of that day in the import zone.
    EXPECT_EQ(report.task.due_date,
              instant_from_local({*domain::new_civil_date(2024, 3, 7), *domain::new_civil_time(23, 59, 59)}, r.zone));
    EXPECT_EQ(report.tag_names, (std::vector<std::string>{"work", "home"}));
    EXPECT_EQ(report.task.estimated_minutes, 90u);
    EXPECT_EQ(report.task.emotional_weight, domain::EmotionalWeight::high_energy);
    EXPECT_EQ(report.task.horizon, domain::Horizon::upcoming);
    EXPECT_EQ(report.task.description, std::nullopt);

    const auto& rent = out.tasks[2];
    // Eingang is a name for the inbox, so the heading ends the Groceries list without starting one
    // of its own.
    EXPECT_EQ(rent.list_name, std::nullopt);
    EXPECT_EQ(rent.task.status, domain::TaskStatus::completed);
    EXPECT_EQ(rent.task.completed_at, r.options.now);
    EXPECT_EQ(rent.task.do_date, std::nullopt);
    // A marker value that can't be read as a date is kept as a note, and it is this that
    // kept_in_notes counts.
    EXPECT_EQ(rent.task.description, "@do: next week");

    // With the marks taken out nothing would be left as a title, so the original text is kept, yet
    // its tag and estimate still apply.
    EXPECT_EQ(out.tasks[3].task.title, "#work ~15m");
    EXPECT_EQ(out.tasks[3].tag_names, (std::vector<std::string>{"work"}));
    EXPECT_EQ(out.tasks[3].task.estimated_minutes, 15u);

    EXPECT_EQ(out.kept_in_notes, 1u);
    EXPECT_EQ(out.lines_left_out, 2u);  // the margin paragraph and the numbered item
}

// In the app's own backup, section headings set the horizon and not a list, and the count in
// brackets is ignored. The trailing *(Let Go)* overrides the ticked box and is cut from the title.
// The last, indented item belongs to the task above it, which is why three tasks come out and not
// four.
TEST(MarkdownImport, OwnBackupSectionsAndLetGo) {
    Reader r;
    auto out = r.read(
        "# Orvane - To Do Vault Backup\n"
        "- [ ] before any section\n"
        "## Upcoming (3)\n"
        "- [ ] Plan trip\n"
        "## Celebration Logbook (Completed & Let Go)\n"
        "- [x] Old thing *(Let Go)*\n"
        "  - [ ] a step before any task is none here\n");
    ASSERT_EQ(out.tasks.size(), 3u);
    EXPECT_EQ(out.tasks[0].task.horizon, domain::Horizon::inbox);
    EXPECT_EQ(out.tasks[1].task.horizon, domain::Horizon::upcoming);
    EXPECT_EQ(out.tasks[1].list_name, std::nullopt);
    EXPECT_EQ(out.tasks[2].task.title, "Old thing");
    EXPECT_EQ(out.tasks[2].task.status, domain::TaskStatus::let_go);
    EXPECT_EQ(out.tasks[2].task.let_go_at, r.options.now);
    EXPECT_EQ(out.tasks[2].task.horizon, domain::Horizon::inbox);

    // An indented item before any task is a task.
    auto lone = r.read("  - [ ] first\n");
    ASSERT_EQ(lone.tasks.size(), 1u);
    EXPECT_EQ(lone.tasks[0].task.title, "first");

    // A text without tasks is still a successful import; the result says so through its warnings,
    // with the count of unread lines second.
    auto none = parse_import(r.c.texts, "markdown", "just prose\n", r.options);
    ASSERT_TRUE(none);
    ASSERT_EQ(none->warnings.size(), 2u);
    EXPECT_EQ(none->warnings[0].id, "import-warning-no-tasks");
    EXPECT_EQ(none->warnings[1], (LocalizedMessage{"import-warning-lines", {{"count", std::int64_t{1}}}}));
}

}  // namespace
}  // namespace orvane::archive
