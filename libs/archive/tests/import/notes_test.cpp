/*
 * Tests the helpers that carry details with no field of their own into a task's notes, and a few
 * shared by the readers. Note lines are collected in a list, then appended to the description in
 * one go, which empties the list for the next task. The rest covers telling delimited rows from
 * prose, turning JSON ids into text, finding date markers, ranking recurring copies and rendering
 * messages.
 */
#include "orvane/archive/import/notes.hpp"

#include <gtest/gtest.h>

#include "orvane/base/clock_zone.hpp"
#include "support/export_fixture.hpp"

namespace orvane::archive {
namespace {

using namespace testing;

// A blank value adds no line, even with a label. A blank label drops the colon as well, leaving
// the value alone.
TEST(ImportNotes, PushNoteLineTrimsAndSkipsBlankValues) {
    NoteLines lines;
    push_note_line(lines, "due", "   ");
    push_note_line(lines, "", "x");
    push_note_line(lines, "  label ", "  value  ");
    push_note_line(lines, " ", " alone ");
    EXPECT_EQ(lines, (NoteLines{"x", "label: value", "alone"}));
}

TEST(ImportNotes, AppendNoteLinesJoinsUnderTheDescription) {
    auto t = task("t");
    NoteLines none;
    // The return value says whether anything was added; with no lines the description stays unset
    // and doesn't become an empty string.
    EXPECT_FALSE(append_note_lines(none, t));
    EXPECT_FALSE(t.description.has_value());
    NoteLines lines{"a: 1", "b: 2"};
    EXPECT_TRUE(append_note_lines(lines, t));
    EXPECT_EQ(t.description, "a: 1\nb: 2");
    // The list is drained on success, so it can be refilled for another task.
    EXPECT_TRUE(lines.empty());
    t.description = "Hi";
    lines = {"one", "two"};
    EXPECT_TRUE(append_note_lines(lines, t));
    // A blank line separates an existing description from the notes.
    EXPECT_EQ(t.description, "Hi\n\none\ntwo");
}

TEST(ImportNotes, StepKeepsItsDetailsUnderItsTitle) {
    auto berlin = base::find_time_zone("Europe/Berlin");
    ASSERT_NE(berlin, nullptr);
    auto call = task("Call");
    call.do_date = *domain::new_civil_date(2024, 3, 5);
    call.scheduled_time = "14:30";
    call.due_date = at(1709675999);  // 2024-03-05 22:59:59 UTC, still the 5th in Berlin
    std::vector<std::string> tags{"a", "b"};
    NoteLines lines;
    // In Berlin the due instant falls on the do date, so the day is written once and not repeated
    // as a due date.
    keep_details_in_notes(lines, call, tags, berlin);
    EXPECT_EQ(lines, (NoteLines{"Call: 2024-03-05 14:30, #a, #b"}));

    auto full = task("Plan");
    full.description = " Bring maps ";
    full.due_date = at(1709677800);  // 2024-03-05 22:30 UTC: the 6th in Tokyo
    full.reminder_at = at(1709625600);  // 2024-03-05 08:00 UTC
    domain::RecurrenceRule rule;
    rule.display_text = "Every week";
    full.recurrence_rule = rule;
    lines.clear();
    // The description gets its own line and the other details share a second, each led by the
    // step's title. Instants are shown in the given zone: 22:30 UTC is 07:30 on the 6th in Tokyo,
    // and the 08:00 reminder becomes 17:00.
    keep_details_in_notes(lines, full, {}, base::find_time_zone("Asia/Tokyo"));
    EXPECT_EQ(lines, (NoteLines{"Plan: Bring maps", "Plan: 2024-03-06, 2024-03-05 17:00, Every week"}));

    // A reminder at the scheduled time itself says nothing new.
    auto at_time = task("Ping");
    at_time.do_date = *domain::new_civil_date(2024, 3, 5);
    at_time.reminder_at = at(1709625600);
    at_time.reminder_lead_minutes = 0;
    lines.clear();
    keep_details_in_notes(lines, at_time, {}, nullptr);
    EXPECT_EQ(lines, (NoteLines{"Ping: 2024-03-05"}));
    lines.clear();
    // A step with nothing but a title leaves no line.
    keep_details_in_notes(lines, task("Bare"), {}, nullptr);
    EXPECT_TRUE(lines.empty());
}

// A comma, tab or semicolon marks a row, unless the line starts with # or a dash after its indent.
TEST(ImportNotes, RowAndIdHelpers) {
    struct Line {
        std::string_view text;
        bool delimited;
    } lines[] = {{"a,b", true},      {"a\tb", true},   {"a;b", true}, {"# a,b", false},
                 {"  - a;b", false}, {"plain", false}, {"", false},   {"  ,", true}};
    for (const auto& k : lines) EXPECT_EQ(looks_like_delimited_line(k.text), k.delimited) << k.text;

    // Whole numbers and non-blank strings serve as ids. Zero counts as no id, as a number or a
    // string, and 2.0 is refused although its value is whole. The largest unsigned 64-bit number
    // must keep all its digits.
    struct Id {
        std::string_view json;
        std::optional<std::string> text;
    } ids[] = {{"42", "42"},     {"-7", "-7"},         {"0", std::nullopt},      {"1.5", std::nullopt},
               {"2.0", std::nullopt}, {"\"0\"", std::nullopt}, {"\"   \"", std::nullopt}, {"true", std::nullopt},
               {"\" ab \"", "ab"}, {"18446744073709551615", "18446744073709551615"}, {"null", std::nullopt},
               {"[1]", std::nullopt}};
    for (const auto& k : ids) {
        auto v = nlohmann::json::parse(k.json);
        EXPECT_EQ(json_id_text(&v), k.text) << k.json;
    }
    EXPECT_EQ(json_id_text(nullptr), std::nullopt);
    EXPECT_EQ(trimmed_string("\u3000 x y \n"), "x y");
}

// Lines come in order, but within a line the do marker is returned before the due marker, even
// though due is written first here. An unclosed marker is passed over and does not reach for the
// bracket on the next line.
TEST(ImportNotes, DateMarkersComeInLineOrder) {
    DateMarkers markers("a @DUE( 2024-03-06 ) @do(2024-03-05)\r\nno markers\nb @do() @due(open\n@Do(x)");
    std::vector<std::string> values;
    while (auto v = markers.next()) values.emplace_back(*v);
    EXPECT_EQ(values, (std::vector<std::string>{"2024-03-05", "2024-03-06", "", "x"}));
}

// The ranks apply in turn: pinned, then due within the window, then emotional weight, then
// position. The window includes its end, so a due time of 2000 counts and 2001 does not; that task
// falls back to position and loses to the plain one. Copies that should win on rank are given the
// later position, 5 against 0, so position alone can't pass the case.
TEST(ImportNotes, RecurringCopiesOrder) {
    auto from = at(1000), to = at(2000);
    auto plain = task("p");
    auto pinned = task("pin");
    pinned.is_pinned = true;
    auto due_in = task("in");
    due_in.due_date = at(2000);
    auto due_out = task("out");
    due_out.due_date = at(2001);
    auto heavy = task("heavy");
    heavy.emotional_weight = domain::EmotionalWeight::heavy_admin;
    auto quick = task("quick");
    quick.emotional_weight = domain::EmotionalWeight::quick_win;
    struct Case {
        const domain::Task &a, &b;
        std::size_t i, j;
        bool a_first;
    } cases[] = {
        {pinned, due_in, 5, 0, true}, {due_in, pinned, 0, 5, false}, {due_in, due_out, 5, 0, true},
        {due_out, plain, 5, 0, false}, {heavy, quick, 5, 0, true},   {quick, plain, 5, 0, true},
        {plain, heavy, 0, 5, false},   {plain, plain, 0, 1, true},   {plain, plain, 1, 0, false},
    };
    for (const auto& k : cases)
        EXPECT_EQ(recurring_duplicate_order(k.a, k.i, k.b, k.j, from, to), k.a_first)
            << k.a.title << " vs " << k.b.title;
}

TEST(ImportNotes, LocalizedMessagesRenderWithoutIsolation) {
    Catalogue c;
    // The explicit integer type matters: the argument can also be a string, and the number is what
    // selects "1 row" or "2 rows".
    LocalizedMessage one{"import-warning-skipped", {{"count", std::int64_t{1}}}};
    LocalizedMessage two{"import-warning-skipped", {{"count", std::int64_t{2}}}};
    EXPECT_EQ(render_localized_message(c.texts, one, "en"), "Skipped 1 row that had no title or could not be read.");
    EXPECT_EQ(render_localized_message(c.texts, two, "en"), "Skipped 2 rows that had no title or could not be read.");
    EXPECT_NE(render_localized_message(c.texts, two, "fr"), render_localized_message(c.texts, two, "en"));
    LocalizedMessage text{"md-backup-unknown-list", {{"id", std::string("x \"y\"")}}};
    EXPECT_EQ(render_localized_message(c.texts, text, "en"), "List x \"y\"");
    // An unknown language falls back to the English text.
    EXPECT_EQ(render_localized_message(c.texts, text, "zz"), "List x \"y\"");
}

}  // namespace
}  // namespace orvane::archive
