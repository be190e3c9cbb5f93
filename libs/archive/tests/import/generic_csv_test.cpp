/*
 * Runs small CSV texts through read_generic_csv and checks the tasks, the skipped rows and the
 * columns reported as left out. The tests share one fixture that fixes the zone, the reference
 * date and the current instant, so expected times can be written as Berlin wall-clock values.
 * Cells that cannot be turned into a field are expected to survive as lines in the task's notes.
 */
#include "orvane/archive/import/generic_csv.hpp"

#include <gtest/gtest.h>

#include "../support/export_fixture.hpp"
#include "orvane/archive/import/import_dates.hpp"
#include "orvane/base/clock_zone.hpp"

namespace orvane::archive {
namespace {

// The order of the members matters: options is initialised from zone, so zone must be declared
// before it.
struct Reader {
    testing::Catalogue c;
    const date::time_zone* zone = base::find_time_zone("Europe/Berlin");
    // The instant is midnight UTC, which is 02:00 in Berlin on the same June 1 as the reference
    // date.
    ImportOptions options{zone, *domain::new_civil_date(2024, 6, 1), *domain::Timestamp::from_unix(1'717'200'000)};
    base::Result<ReaderOutput, ImportError> read(std::string_view text) {
        return read_generic_csv(c.texts, text, options);
    }
    // Turns a Berlin wall-clock time into the instant to compare with. Each step is dereferenced
    // unchecked, so pass a real date and a time that exists in that zone.
    domain::Timestamp local(int y, int mo, int d, int h, int mi, int s = 0) {
        return *instant_from_local({*domain::new_civil_date(y, mo, d), *domain::new_civil_time(h, mi, s)}, zone);
    }
};

TEST(GenericCsv, HeaderFailures) {
    Reader r;
    struct Case {
        std::string_view text;
        ImportError error;
    } cases[] = {
        {"", ImportError::missing_title_column({})},
        {"Foo;Bar\nx;y", ImportError::missing_title_column({"Foo", "Bar"})},
    };
    for (const auto& k : cases) {
        auto out = r.read(k.text);
        // Stops before error() is read, which needs a failed result.
        ASSERT_FALSE(out) << k.text;
        EXPECT_EQ(out.error(), k.error) << k.text;
    }
}

TEST(GenericCsv, CellsBecomeTaskFields) {
    Reader r;
    auto out = r.read(
        "Title,List,Status,CompletedAt,Horizon,DoDate,DueDate,Priority,Estimate,Tags,Subtasks\n"
        "'=SUM(A1),Inbox,done,,,,,,,,\n"
        "'abc,Boîte de réception,let go,2024-05-02 10:00,,,,,,,\n"
        "plain,Work,waiting,,Evening,2024-05-03 00:00,,P1,1h30,\"#home, Errands;home\",[x] a | [ ] b\n"
        "timed,EINGANG,todo,,Next week,2024-05-03 14:30,2024-05-04,Quick-Win,soon,,just words\n"
        "due timed,,,,,,2024-05-04 16:00,,,,\n"
        ",,,,,,2024-05-04,,,,\n"
        ",,,,,,,,,,\n");
    ASSERT_TRUE(out) << std::visit([](auto& e) { return typeid(e).name(); }, out.error().value);
    // Seven data rows give five tasks: the sixth has a due date but no title, and the seventh is
    // empty throughout.
    ASSERT_EQ(out->tasks.size(), 5u);
    const auto& t = out->tasks;
    // The leading apostrophe goes when it shields a formula, as in '=SUM(A1), but stays in front
    // of ordinary text such as 'abc.
    EXPECT_EQ(t[0].task.title, "=SUM(A1)");
    EXPECT_EQ(t[0].list_name, std::nullopt);
    EXPECT_EQ(t[0].task.status, domain::TaskStatus::completed);
    // Done without a completion time falls back to the import's own instant.
    EXPECT_EQ(t[0].task.completed_at, r.options.now);
    EXPECT_EQ(t[0].task.device_id, "importer-generic-csv");
    EXPECT_EQ(t[1].task.title, "'abc");
    EXPECT_EQ(t[1].list_name, std::nullopt);
    EXPECT_EQ(t[1].task.status, domain::TaskStatus::let_go);
    // For a let-go task the CompletedAt cell fills let_go_at and leaves completed_at empty.
    EXPECT_EQ(t[1].task.let_go_at, r.local(2024, 5, 2, 10, 0));
    EXPECT_EQ(t[1].task.completed_at, std::nullopt);

    EXPECT_EQ(t[2].list_name, "Work");
    EXPECT_EQ(t[2].task.status, domain::TaskStatus::active);
    EXPECT_EQ(t[2].task.horizon, domain::Horizon::today);
    EXPECT_EQ(t[2].task.do_date, domain::new_civil_date(2024, 5, 3));
    // A do date at 00:00 counts as a plain date, while 14:30 in the next row becomes a scheduled
    // time.
    EXPECT_EQ(t[2].task.scheduled_time, std::nullopt);
    EXPECT_EQ(t[2].task.emotional_weight, domain::EmotionalWeight::heavy_admin);
    EXPECT_EQ(t[2].task.estimated_minutes, 90u);
    // The cell splits at commas and semicolons, loses the # and drops the second home.
    EXPECT_EQ(t[2].tag_names, (std::vector<std::string>{"home", "Errands"}));
    ASSERT_EQ(t[2].task.subtasks.size(), 2u);
    EXPECT_TRUE(t[2].task.subtasks[0].is_completed);
    EXPECT_EQ(t[2].task.subtasks[1].task_id, t[2].task.id);
    // Waiting has no status of its own here: the task stays active and the word is kept in the
    // notes.
    EXPECT_EQ(t[2].task.description, "Status: waiting");

    EXPECT_EQ(t[3].task.horizon, domain::Horizon::inbox);
    EXPECT_EQ(t[3].task.scheduled_time, "14:30");
    // A due date without a time means the last second of that day in the reader's zone.
    EXPECT_EQ(t[3].task.due_date, r.local(2024, 5, 4, 23, 59, 59));
    EXPECT_EQ(t[3].task.description,
              "Horizon: Next week\nPriority: Quick-Win\nEstimate: soon\nSubtasks: just words");

    // With no do date, the time in the due date also supplies the scheduled time.
    EXPECT_EQ(t[4].task.due_date, r.local(2024, 5, 4, 16, 0));
    EXPECT_EQ(t[4].task.scheduled_time, "16:00");
    EXPECT_EQ(t[4].task.description, std::nullopt);

    // Counts tasks, not cells: one row keeps a single value in its notes and the other keeps four.
    EXPECT_EQ(out->kept_in_notes, 2u);
    EXPECT_EQ(out->skipped.count, 1u);
    EXPECT_EQ(out->skipped.english, (std::vector<std::string>{"Row 7: no title"}));
}

TEST(GenericCsv, RowsReadAlikeWhetherOrNotTheFileHasDates) {
    // A file with a date column is held whole to judge its dates first;
    // one without is read row by row. Both give the same tasks and rows left out.
    Reader r;
    const std::string rows[] = {"Buy milk,shop", ",no title here", "\"Call\nmum\",", "", "  ,again", "Pay rent,"};
    std::string plain = "Title,Notes\r\n", dated = "Title,Notes,Due\n";
    for (const auto& row : rows) {
        plain += row + "\r\n";
        // The extra comma gives a row its empty Due cell; the blank row stays wholly blank so that
        // both files contain one.
        dated += row + (row.empty() ? "\n" : ",\n");
    }
    auto a = r.read(plain), b = r.read(dated);
    ASSERT_TRUE(a && b);
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < a->tasks.size(); ++i) {
        titles.push_back(a->tasks[i].task.title);
        EXPECT_EQ(a->tasks[i].task.description, b->tasks[i].task.description) << i;
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Buy milk", "Call\nmum", "Pay rent"}));
    EXPECT_EQ(b->tasks.size(), 3u);
    EXPECT_EQ(a->skipped.english, (std::vector<std::string>{"Row 3: no title", "Row 7: no title"}));
    EXPECT_EQ(b->skipped.english, a->skipped.english);
    EXPECT_EQ(a->skipped.count, 2u);
}

TEST(GenericCsv, FileConventions) {
    Reader r;
    // Semicolons mean day first and a decimal comma.
    auto semi = r.read("Title;Due;Notes;Estimate\nPay;03/04/2024;x;1,5\n");
    ASSERT_TRUE(semi);
    ASSERT_EQ(semi->tasks.size(), 1u);
    EXPECT_EQ(semi->tasks[0].task.due_date, r.local(2024, 4, 3, 23, 59, 59));
    EXPECT_EQ(semi->tasks[0].task.description, "x");
    // 1,5 is read as one and a half and comes out as 2 whole minutes.
    EXPECT_EQ(semi->tasks[0].task.estimated_minutes, 2u);

    auto no_status = r.read("Title,Completed at,DoDate\nA,2024-05-01 08:00,2024-05-02\n");
    ASSERT_TRUE(no_status);
    // Without a Status column, a filled completion date is enough to make the task completed.
    EXPECT_EQ(no_status->tasks[0].task.status, domain::TaskStatus::completed);
    EXPECT_EQ(no_status->tasks[0].task.completed_at, r.local(2024, 5, 1, 8, 0));
    EXPECT_EQ(no_status->tasks[0].task.horizon, domain::Horizon::upcoming);

    auto columns = r.read("ID,Title,URL,Color,Empty\n1,A,http://x,red,\n2,B,,,\n");
    ASSERT_TRUE(columns);
    // A value in one row is enough to report a column. Empty is not reported because no row fills
    // it, and ID is not reported although both rows do.
    EXPECT_EQ(columns->columns_left_out, (std::vector<std::string>{"URL", "Color"}));

    // Not UTF-8: read as windows-1252, so no row is unreadable.
    auto latin = r.read("T\xE2" "che,Due\nCaf\xE9 \x93" "cr\xE8" "me\x94,\n");
    ASSERT_TRUE(latin);
    ASSERT_EQ(latin->tasks.size(), 1u);
    EXPECT_EQ(latin->tasks[0].task.title, "Café \u201Ccrème\u201D");

    auto horizon_column = r.read("Title,Horizon,DoDate\nA,,2024-05-02\n");
    ASSERT_TRUE(horizon_column);
    // Compare the previous file with a DoDate but no Horizon column, which gave upcoming: an empty
    // Horizon cell gives inbox instead.
    EXPECT_EQ(horizon_column->tasks[0].task.horizon, domain::Horizon::inbox);
}

}  // namespace
}  // namespace orvane::archive
