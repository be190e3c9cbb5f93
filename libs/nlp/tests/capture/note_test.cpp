/*
 * Checks the notes and questions that explain a preview: their English text, their codes and
 * argument names, and their JSON form. A note is a kind with arguments, and render_capture_note
 * turns it into a sentence, while the code and arguments are also written out for the reader of
 * the JSON. The date and AM/PM tests cover the functions that pick a value and, where the text
 * leaves a doubt, add a question with the alternatives.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"

#include "orvane/base/json/writer.hpp"
#include "orvane/nlp/capture/records.hpp"

using namespace orvane::nlp;
using nlp_test::ymd;
using nlp_test::time;

TEST(CaptureNote, RendersEnglishTexts) {
    using K = NoteKind;
    struct Case {
        CaptureNote note;
        std::string text;
    };
    // Arguments that can't be read are shown as they are: "later" is no time and 2026-02-30 no
    // real date. Full hours lose their minutes in "This evening, 7 PM" but keep them in a
    // reminder, "9:00 AM". weekday_name counts from 0 for Monday, unlike ISO weekday numbers. A
    // learned note words its value by field: "about 15 min" for an estimate, "the Health list" for
    // a list.
    const Case cases[] = {
        {CaptureNote::make(K::minutes, {90u}), "1 h 30 min"},
        {CaptureNote::make(K::minutes, {120u}), "2 h"},
        {CaptureNote::make(K::minutes, {45u}), "45 min"},
        {CaptureNote::make(K::weight, {"heavy_admin"}), "Heavy"},
        {CaptureNote::make(K::remind_at, {"17:30"}), "Remind at 5:30 PM"},
        {CaptureNote::make(K::time, {"00:05"}), "12:05 AM"},
        {CaptureNote::make(K::time, {"later"}), "later"},
        {CaptureNote::make(K::this_evening, {"19:00"}), "This evening, 7 PM"},
        {CaptureNote::make(K::tomorrow_at, {"09:00"}), "Tomorrow, 9 AM"},
        {CaptureNote::make(K::ask_passed_today, {"08:15"}), "8:15 AM has passed today. Tomorrow?"},
        {CaptureNote::make(K::date, {"2026-03-05"}), "Thu, Mar 5"},
        {CaptureNote::make(K::today_on, {"2026-03-05"}), "Today (Mar 5)"},
        {CaptureNote::make(K::next_weekday, {"Friday", "2026-03-13"}), "Next Friday (Mar 13)"},
        {CaptureNote::make(K::date, {"2026-02-30"}), "2026-02-30"},
        {CaptureNote::make(K::ask_today_or_next_week, {std::string(weekday_name(0))}),
         "Today is Monday. Did you mean today or next week?"},
        {CaptureNote::make(K::word_suggests_weight, {"call", "quick_win"}), "\u201Ccall\u201D tasks are often Quick win"},
        {CaptureNote::make(K::list_matched, {"wrk", "Work"}), "\u201C@wrk\u201D matched your Work list"},
        {CaptureNote::make(K::in_horizon, {"someday"}), "You're in Someday"},
        {CaptureNote::learned(3, 4, "call", "estimate_minutes", CaptureNote::make(K::minutes, {15u})),
         "You gave 3 of 4 \u201Ccall\u201D tasks about 15 min"},
        {CaptureNote::learned(2, 2, "gym", "list", CaptureNote::make(K::text, {"Health"})),
         "You gave 2 of 2 \u201Cgym\u201D tasks the Health list"},
        {CaptureNote::make(K::voice_replaced, {"a", "b", "actually"}), "Replaced 'a' with 'b' via 'actually'"},
    };
    for (const Case& c : cases) EXPECT_EQ(render_capture_note(c.note), c.text) << note_code(c.note.kind);
    EXPECT_EQ(note_code(K::ask_am_pm), "ask_am_pm");
    EXPECT_EQ(note_arg_keys(K::learned_habit).size(), 5u);
    EXPECT_TRUE(note_arg_keys(K::tomorrow).empty());
}

TEST(CaptureNote, WhichDateAsksOnlyForDistinctDates) {
    std::vector<CaptureAmbiguity> asks;
    // The flag marks a clause that gives a deadline; the second argument of which_date_question
    // picks which of the two groups is considered.
    std::vector<DatedClause> ms{{ymd(2026, 3, 6), "friday", false}, {ymd(2026, 3, 7), "saturday", false},
                                {ymd(2026, 3, 20), "by the 20th", true}};
    // Of the two clauses that are no deadline the last one, Saturday, is chosen, and the question
    // offers both dates in the order they were said.
    auto chosen = which_date_question(ms, false, asks);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->date, ymd(2026, 3, 7));
    EXPECT_EQ(chosen->clause, "saturday");
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].kind, "conflict");
    EXPECT_EQ(asks[0].prompt, "This has more than one date. Which one?");
    EXPECT_FLOAT_EQ(asks[0].confidence, 0.55f);
    ASSERT_EQ(asks[0].options.size(), 2u);
    EXPECT_EQ(asks[0].options[0].label, "Fri, Mar 6");
    EXPECT_EQ(asks[0].options[1].value, "2026-03-07");
    EXPECT_EQ(asks[0].options[1].field, "do_date");

    // Questions are appended to the vector, so it is emptied to let the next check see only what
    // the deadline call adds.
    asks.clear();
    // Only one clause is a deadline, so it is taken without a question, whatever the other dates
    // are.
    auto due = which_date_question(ms, true, asks);
    EXPECT_EQ(due->date, ymd(2026, 3, 20));
    EXPECT_TRUE(asks.empty());
    // Two clauses for the same day are no conflict: the later wording is kept and nothing is
    // asked.
    std::vector<DatedClause> same{{ymd(2026, 3, 6), "fri", false}, {ymd(2026, 3, 6), "friday", false}};
    EXPECT_EQ(which_date_question(same, false, asks)->clause, "friday");
    EXPECT_TRUE(asks.empty());
    EXPECT_FALSE(which_date_question({}, false, asks));
}

TEST(CaptureNote, ResolveAmPmModes) {
    auto today = ymd(2026, 3, 5);
    auto at = [&](unsigned h) { return CivilDateTime{today, time(h, 0)}; };
    struct Case {
        unsigned hour, minute, mode, now_hour;
        CivilTime expect;
        bool asks;
    };
    // Columns are hour, minute, mode, current hour, result and whether a question comes with it.
    // 12:30 stays as it is. In mode 0, 7 becomes 19:00 with a question, but 5 becomes 17:00
    // without one. In mode 3 the clock decides: 9 is 09:00 at 8 o'clock and 21:00 at 10. Mode 7
    // gives 21:00 at exactly 9, so a time equal to now counts as passed.
    const Case cases[] = {
        {12, 30, 0, 8, time(12, 30), false}, {7, 0, 0, 8, time(19, 0), true},  {5, 0, 0, 8, time(17, 0), false},
        {5, 0, 1, 8, time(5, 0), false},     {9, 0, 1, 8, time(9, 0), true},   {5, 0, 2, 8, time(17, 0), false},
        {9, 0, 2, 8, time(9, 0), true},      {9, 0, 3, 10, time(21, 0), true}, {9, 0, 3, 8, time(9, 0), true},
        {9, 0, 7, 9, time(21, 0), true},
    };
    for (const Case& c : cases) {
        // The first date is the day the time is meant for, the second is today; here they are the
        // same, which the modes that look at the clock depend on.
        auto r = resolve_am_pm(c.hour, c.minute, c.mode, false, today, today, at(c.now_hour), "at x");
        EXPECT_EQ(r.time, c.expect) << c.hour << " mode " << c.mode;
        EXPECT_EQ(r.question.has_value(), c.asks) << c.hour << " mode " << c.mode;
    }
    // The fourth argument marks a deadline and makes the options set due_time. The options list
    // the morning first, even though mode 0 picks the evening.
    auto q = resolve_am_pm(7, 5, 0, true, today, today, at(8), "by 7:05").question;
    ASSERT_TRUE(q);
    EXPECT_EQ(q->prompt, "Did you mean 7:05 AM or PM?");
    EXPECT_EQ(q->raw_text, "by 7:05");
    ASSERT_EQ(q->options.size(), 2u);
    EXPECT_EQ(q->options[0].value, "07:05");
    EXPECT_EQ(q->options[1].value, "19:05");
    EXPECT_EQ(q->options[1].label, "7:05 PM");
    EXPECT_EQ(q->options[0].field, "due_time");
    // A mention on another day in mode 3 keeps the morning.
    EXPECT_EQ(resolve_am_pm(9, 0, 3, false, ymd(2026, 3, 6), today, at(10), "").time, time(9, 0));
}

TEST(CaptureNote, FieldNotes) {
    // The first note becomes the label and the second the reason; the value is the UTC instant,
    // while the label shows the wall-clock time passed in.
    auto n = make_reminder_note("2026-07-01T07:00:00+00:00", CaptureNote::make(NoteKind::remind_at, {"09:00"}),
                                CaptureNote::make(NoteKind::reminds_at_time));
    EXPECT_EQ(n.label, "Remind at 9:00 AM");
    EXPECT_EQ(n.reason, "Reminds you at the time you set");
    EXPECT_FLOAT_EQ(n.confidence, 1.0f);
    EXPECT_EQ(note_source_text(n.source), "default");
}

TEST(CaptureNote, CodesAndArgumentNamesInOrder) {
    // Rows stand in the order of the NoteKind values, because the loop below turns the index into
    // a kind. A new kind needs its row at the same position, with its argument names in the order
    // in which they are written.
    const std::pair<std::string_view, std::vector<std::string_view>> table[] = {
        {"text", {"text"}}, {"weight", {"weight"}}, {"minutes", {"minutes"}}, {"horizon", {"horizon"}},
        {"tomorrow", {}}, {"remind_at", {"time"}}, {"spelled", {"typed", "fixed"}},
        {"learned_habit", {"accepted", "total", "feature", "field", "value"}},
        {"word_suggests_weight", {"word", "weight"}}, {"mentions_list", {"list"}}, {"list_matched", {"typed", "list"}},
        {"in_list", {"list"}}, {"in_horizon", {"horizon"}}, {"typical_for_weight", {"weight"}},
        {"reminds_at_time", {}}, {"spelling_fixed", {"typed", "fixed"}}, {"ask_which_date", {"raw"}},
        {"ask_today_or_next_week", {"weekday"}}, {"ask_am_pm", {"time"}}, {"ask_horizon", {"word"}},
        {"ask_which_do_date", {}}, {"ask_which_deadline", {}}, {"ask_passed_today", {"time"}},
        {"ask_when_remind", {}}, {"date", {"date"}}, {"today_on", {"date"}}, {"next_weekday", {"weekday", "date"}},
        {"tomorrow_on", {"date"}}, {"today_past", {}}, {"time", {"time"}}, {"in_an_hour", {}},
        {"this_evening", {"time"}}, {"tomorrow_at", {"time"}}, {"voice_cancelled", {"clause", "trigger"}},
        {"voice_cancel_marker", {"trigger"}}, {"voice_replaced_time", {"phrase", "with", "trigger"}},
        {"voice_set_time", {"time", "trigger"}}, {"voice_replaced", {"from", "to", "trigger"}},
        {"voice_applied", {"text", "trigger"}},
    };
    // Stops the test when the sizes differ, since the loop would otherwise index past the end of a
    // shorter table.
    ASSERT_EQ(std::size(table), kNoteKindCount);
    for (std::size_t i = 0; i < kNoteKindCount; ++i) {
        const auto kind = static_cast<NoteKind>(i);
        EXPECT_EQ(note_code(kind), table[i].first);
        EXPECT_EQ(note_arg_keys(kind), table[i].second) << table[i].first;
    }
    // A message without arguments carries no args member; a learned habit nests its value's.
    const auto written = [](const CaptureNote& n) {
        std::string out;
        orvane::base::json::Writer w(out);
        write_capture_edit(w, n);
        return out;
    };
    EXPECT_EQ(written(CaptureNote::make(NoteKind::tomorrow)), R"({"code":"tomorrow"})");
    EXPECT_EQ(written(CaptureNote::learned(3, 4, "gym", "list", CaptureNote::make(NoteKind::text, {"Health"}))),
              R"({"code":"learned_habit","args":{"accepted":3,"total":4,"feature":"gym","field":"list",)"
              R"("value":{"code":"text","args":{"text":"Health"}}}})");
}
