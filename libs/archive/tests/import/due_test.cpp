/*
 * Checks how due and repeat texts from an import are put into a task's do date, due instant,
 * scheduled time and repeat rule. The functions tested get their parsers passed in as a
 * DueReaders, so the tests hand them fakes that know a few texts, and look at what lands in the
 * task. Text that cannot be read goes into the note lines, unless the task already has a due
 * instant. The fakes also note the day and language they were called with, which shows how the
 * anchor of a repeat is chosen.
 */
#include "orvane/archive/import/due.hpp"

#include <gtest/gtest.h>

#include "orvane/base/clock_zone.hpp"
#include "support/export_fixture.hpp"

namespace orvane::archive {
namespace {

using testing::at;
using testing::task;

domain::CivilDate day(int y, int m, int d) { return *domain::new_civil_date(y, m, d); }

// Stand-ins for the import's readers: each knows a few texts, and the repeat
// readers note the day they were anchored at.
struct FakeReaders {
    // Two layers: the outer one is empty until the reader has been called, the inner one is empty
    // when it was called without an anchor.
    std::optional<std::optional<domain::CivilDate>> rrule_anchor;
    std::optional<domain::CivilDate> phrase_day;
    std::string phrase_language;

    // Two of the readers hold a pointer to this object, so it must stay alive and in place as long
    // as the result is used.
    DueReaders readers() {
        DueReaders r;
        r.datetime = [](std::string_view t) -> std::optional<domain::Timestamp> {
            // Both forms mean 14:30 UTC on 5 March 2024. The one with a blank is what
            // parse_date_and_time makes when it joins a day and a time.
            if (t == "2024-03-05T14:30:00" || t == "2024-03-05 14:30") return at(1709649000);
            return std::nullopt;
        };
        r.date = [](std::string_view t) -> std::optional<domain::CivilDate> {
            if (t == "2024-03-05") return day(2024, 3, 5);
            return std::nullopt;
        };
        r.local_date_time = [](std::string_view t) -> std::optional<LocalDateAndTime> {
            if (t == "2024-03-05T14:30:00") return LocalDateAndTime{day(2024, 3, 5), "14:30"};
            if (t == "2024-03-05T") return LocalDateAndTime{day(2024, 3, 5), std::nullopt};
            return std::nullopt;
        };
        r.rrule = [this](std::string_view t, std::optional<domain::CivilDate> anchor)
            -> std::optional<domain::RecurrenceRule> {
            // Noted before the text is looked at, so a text that is then refused still shows which
            // anchor was passed. The phrase reader below does the same.
            rrule_anchor = anchor;
            if (!t.starts_with("RRULE:")) return std::nullopt;
            domain::RecurrenceRule rule;
            rule.display_text = "Every week";
            return rule;
        };
        r.repeat_phrase = [this](std::string_view t, std::string_view language,
                                 domain::CivilDate d) -> std::optional<RepeatReading> {
            phrase_day = d;
            phrase_language = language;
            if (t != "jeden Montag um 9 Uhr") return std::nullopt;
            domain::RecurrenceRule rule;
            rule.display_text = "Every Monday";
            return RepeatReading{rule, "09:00"};
        };
        return r;
    }
};

TEST(ImportDue, TodoistDueTexts) {
    FakeReaders fake;
    auto readers = fake.readers();
    struct Case {
        std::string_view text;
        std::optional<domain::CivilDate> do_date;
        std::optional<domain::Timestamp> due;
        std::optional<std::string> time;
        NoteLines notes;
    } cases[] = {
        {"2024-03-05", day(2024, 3, 5), std::nullopt, std::nullopt, {}},
        {"2024-03-05T14:30:00", day(2024, 3, 5), at(1709649000), "14:30", {}},
        {"2024-03-05T", std::nullopt, std::nullopt, std::nullopt, {}},
        {"next full moon", std::nullopt, std::nullopt, std::nullopt, {"due: next full moon"}},
        {"Tomorrow", std::nullopt, std::nullopt, std::nullopt, {"due: Tomorrow"}},
        {"  ", std::nullopt, std::nullopt, std::nullopt, {}},
    };
    for (const auto& k : cases) {
        auto t = task("t");
        NoteLines notes;
        read_todoist_due(readers, t, notes, k.text);
        // A plain date sets the do date alone. A date with a time sets the due instant as well,
        // along with the local day and time.
        EXPECT_EQ(t.do_date, k.do_date) << k.text;
        EXPECT_EQ(t.due_date, k.due) << k.text;
        EXPECT_EQ(t.scheduled_time, k.time) << k.text;
        EXPECT_EQ(notes, k.notes) << k.text;
    }
    // A task that already has a due instant keeps an unreadable date text out of its notes.
    auto t = task("t");
    t.due_date = at(0);
    NoteLines notes;
    read_todoist_due(readers, t, notes, "someday soon");
    EXPECT_TRUE(notes.empty());
}

TEST(ImportDue, CsvDueAndJoinedDateAndTime) {
    FakeReaders fake;
    auto readers = fake.readers();
    auto t = task("t");
    t.do_date = day(2020, 1, 1);
    t.scheduled_time = "08:00";
    read_csv_due(t, "2024-03-05T14:30:00", readers);
    EXPECT_EQ(t.due_date, at(1709649000));
    EXPECT_EQ(t.do_date, day(2024, 3, 5));
    EXPECT_EQ(t.scheduled_time, "14:30");
    // An unreadable text clears the due instant set by the call before, but leaves the do date as
    // it was.
    read_csv_due(t, "unreadable", readers);
    EXPECT_EQ(t.due_date, std::nullopt);
    EXPECT_EQ(t.do_date, day(2024, 3, 5));  // kept
    EXPECT_EQ(parse_date_and_time(day(2024, 3, 5), "14:30", readers), at(1709649000));
    // The joined text "2024-03-05 late" is unknown to the reader, and its failure is passed on as
    // no value.
    EXPECT_EQ(parse_date_and_time(day(2024, 3, 5), "late", readers), std::nullopt);
}

TEST(ImportDue, RepeatTexts) {
    // The zone and the day that stands for today; it is used when the task itself has no date to
    // anchor a phrase.
    const ZoneDay zone_day{base::find_time_zone("Asia/Tokyo"), day(2024, 6, 1)};
    struct Case {
        std::string_view text;
        std::optional<std::string> rule;
        std::optional<std::string> time;
        // A rule and a note can come together: "UNTIL next year" sets the rule and also keeps the
        // whole text, since that end could not be read, while "UNTIL=20240101" leaves no note. A
        // time behind the rule, "at 7:15 pm", becomes the scheduled time 19:15.
        NoteLines notes;
    } cases[] = {
        {"RRULE:FREQ=WEEKLY;BYDAY=MO", "Every week", std::nullopt, {}},
        {"RRULE:FREQ=WEEKLY at 7:15 pm", "Every week", "19:15", {}},
        {"RRULE:FREQ=DAILY UNTIL next year", "Every week", std::nullopt, {"repeat: RRULE:FREQ=DAILY UNTIL next year"}},
        {"RRULE:FREQ=DAILY;UNTIL=20240101", "Every week", std::nullopt, {}},
        {"jeden Montag um 9 Uhr", "Every Monday", "09:00", {}},
        {"whenever I feel like it", std::nullopt, std::nullopt, {"repeat: whenever I feel like it"}},
    };
    for (const auto& k : cases) {
        // Fresh fakes and a fresh task for each text, because a scheduled time left from one case
        // would block the next one's.
        FakeReaders fake;
        auto readers = fake.readers();
        auto t = task("t");
        NoteLines notes;
        read_due_string(zone_day, t, "repeat", k.text, "de", notes, readers);
        EXPECT_EQ(t.recurrence_rule ? std::optional(t.recurrence_rule->display_text) : std::nullopt, k.rule) << k.text;
        EXPECT_EQ(t.scheduled_time, k.time) << k.text;
        EXPECT_EQ(notes, k.notes) << k.text;
    }

    // The anchor: the do date, else the due day in the task's zone, else (for a phrase) today.
    FakeReaders fake;
    auto readers = fake.readers();
    auto t = task("t");
    NoteLines notes;
    // Both readers refuse "nothing", so the call passes through the two of them and each one notes
    // its anchor.
    read_due_string(zone_day, t, "r", "nothing", "pt-BR", notes, readers);
    ASSERT_TRUE(fake.rrule_anchor.has_value());
    // The rule reader is told that there is no date, while the phrase reader gets today in its
    // place.
    EXPECT_EQ(*fake.rrule_anchor, std::nullopt);
    EXPECT_EQ(fake.phrase_day, day(2024, 6, 1));
    EXPECT_EQ(fake.phrase_language, "pt-BR");
    t.due_date = at(1709681400);  // 2024-03-05 23:30 UTC, the 6th in Tokyo
    read_due_string(zone_day, t, "r", "nothing", "de", notes, readers);
    EXPECT_EQ(fake.phrase_day, day(2024, 3, 6));
    t.do_date = day(2024, 2, 1);
    read_due_string(zone_day, t, "r", "nothing", "de", notes, readers);
    // The do date of 1 February goes before the due day, which the task still has. The nested
    // optional says both that the reader was called and that it got this day.
    EXPECT_EQ(fake.rrule_anchor, std::optional(std::optional(day(2024, 2, 1))));
    // A time the task already has wins over the phrase's.
    t.scheduled_time = "06:00";
    read_due_string(zone_day, t, "r", "jeden Montag um 9 Uhr", "de", notes, readers);
    EXPECT_EQ(t.scheduled_time, "06:00");
}

}  // namespace
}  // namespace orvane::archive
