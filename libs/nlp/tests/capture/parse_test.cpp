/*
 * Checks how one typed line becomes a capture: the note is split off, dates, reminders, markers
 * and estimates are taken out, and the words left over form the title. Several tests walk a table
 * of lines and compare a short text rendering of the result, so one row covers many fields
 * together. The clock is fixed, which makes relative words such as "tomorrow" land on known dates.
 * Other tests go beneath the full parse and call its passes, span merging, calendar arithmetic and
 * JSON writers directly.
 */
#include <gtest/gtest.h>

#include "capture_support.hpp"
#include "extractor_support.hpp"

using namespace orvane::nlp;
using nlp_test::ymd;

namespace {

// Fixes the day at Thursday 5 March 2026 and leaves only the time of day open, so the weekday and
// "tomorrow" expectations below hold whenever the tests run. Changing this date invalidates them.
CaptureContext english_at(unsigned h, unsigned m) { return nlp_test::context_of("e", ymd(2026, 3, 5), nlp_test::time(h, m)); }

// A JSON array of records, each by the page writer `write`.
template <class T, class F>
std::string json_list(const std::vector<T>& items, F write) {
    // The writer appends to `out` through the reference it was given, so `out` must be declared
    // first and is complete only after end_array. The loop adds no commas; the separators in the
    // expected JSON come from the writer.
    std::string out;
    orvane::base::json::Writer w(out);
    w.begin_array();
    for (const auto& item : items) write(w, item);
    w.end_array();
    return out;
}

}  // namespace

// The first "//" that stands apart after some text starts the note, and later ones belong to it:
// "a // b // c" gives "a" and "b // c". A line of only "//" stays text, and so does the "//"
// inside a web address. A blank note is reported as absent, not as an empty string.
TEST(CaptureParse, NoteSplit) {
    struct Case {
        std::string line, text;
        std::optional<std::string> note;
    };
    const Case cases[] = {
        {"buy milk // the organic one", "buy milk", "the organic one"},
        {"buy milk //", "buy milk", std::nullopt},
        {"buy milk //   ", "buy milk", std::nullopt},
        {"a // b // c", "a", "b // c"},
        {"a //   ", "a", std::nullopt},
        {"//", "//", std::nullopt},
        {"see http://x.org", "see http://x.org", std::nullopt},
    };
    for (const auto& c : cases) {
        auto s = split_capture_note(c.line);
        EXPECT_EQ(s.text, c.text) << c.line;
        EXPECT_EQ(s.description, c.note) << c.line;
    }
}

// The title is what remains once the date is taken out and the edges are tidied. A final full stop
// goes, but "Dr." and "etc." keep theirs, as does a double dot. A leading "to" or "To" is dropped,
// though not "TO" or a line that is only "to". A backslash keeps "friday" as a plain word and is
// itself removed, while a backslash standing alone stays. "tomorrow" by itself leaves an empty
// title.
TEST(CaptureParse, Titles) {
    struct Case {
        std::string langs, line, title;
    };
    const Case cases[] = {
        {"e", "buy milk - - now", "buy milk - now"},
        {"e", "buy milk -", "buy milk"},
        {"e", "- buy milk", "buy milk"},
        {"e", "call mom , please", "call mom, please"},
        {"e", "call mom, ! please", "call mom, please"},
        {"e", "buy milk.", "buy milk"},
        {"e", "pay Dr.", "pay Dr."},
        {"e", "see etc.", "see etc."},
        {"e", "wait..", "wait.."},
        {"e", "(call mom)", "(call mom)"},
        {"e", "-\xF0\x9F\x8E\x89 party", "\xF0\x9F\x8E\x89 party"},
        {"e", "\\friday party", "friday party"},
        {"e", "a \\ b", "a \\ b"},
        {"e", "to buy milk", "buy milk"},
        {"e", "To buy milk", "buy milk"},
        {"e", "TO buy milk", "TO buy milk"},
        {"e", "to", "to"},
        {"e", "buy milk;", "buy milk"},
        {"e", "due tomorrow", "due"},
        {"e", "tomorrow", ""},
        {"f", "d'acheter du pain", "acheter du pain"},
        {"f", "qu\xE2\x80\x99il fasse beau", "il fasse beau"},
    };
    // The context is built anew for each row because the language set differs: the shortened
    // French "d'" and "qu'" are stripped only in rows that load "f".
    for (const auto& c : cases) {
        auto ctx = nlp_test::context_of(c.langs, ymd(2026, 3, 5), nlp_test::time(10, 30));
        EXPECT_EQ(extract_capture(c.line, {}, ctx).title, c.title) << c.line;
    }
}

// How the parse settles horizon, reminder, zones and the retry, at 10:30 on
// Thursday 5 March 2026 in Berlin.
TEST(CaptureParse, Fields) {
    // `expect` is the rendering by show_parsed: the quoted title, then the fields that are set,
    // then each open question as ?kind(choices). Moments are in UTC and Berlin is one hour ahead
    // in early March, so a due date without a time, the last second of its local day, reads
    // 22:59:59+00:00.
    struct Case {
        std::string line;
        std::string expect;
    };
    // Repeat limits count the first day. "for 2 weeks" from 5 March ends on the 18th, 14 days in
    // all; "for 3 times" weekly gives the 5th, 12th and 19th; two months of Mondays from 9 March
    // end on 8 May. 5000 weekly times stop at 27 April 2045, which is 999 weeks after the first
    // day, so 1000 occurrences. Where values compete, the first estimate and list win (~10m,
    // @work), but the later date wins and raises a conflict question.
    const Case cases[] = {
        {"someday call mom today", "\"call mom\" do=2026-03-05 h=today"},
        {"someday call mom next week", "\"call mom\" do=2026-03-09 h=upcoming"},
        {"report due tomorrow", "\"report\" due=2026-03-06T22:59:59+00:00 h=upcoming"},
        {"report due yesterday", "\"report\" due=2026-03-04T22:59:59+00:00 h=today"},
        {"a @work @home ~10m ~20m #x #x", "\"a\" #x @work h=inbox est=10"},
        {"wake up !alarm", "\"wake up\" h=inbox remind=at alarm ?reminder(2026-03-05T10:30:00+00:00,2026-03-05T18:00:00+00:00,"
                          "2026-03-06T08:00:00+00:00)"},
        {"call mom today at 9am remind me",
         "\"call mom\" do=2026-03-05 at=09:00 h=today remind=at ?reminder(2026-03-05T10:30:00+00:00,"
         "2026-03-05T18:00:00+00:00,2026-03-06T08:00:00+00:00)"},
        {"submit report due friday remind me",
         "\"submit report\" due=2026-03-06T22:59:59+00:00 h=upcoming remind=at rem=2026-03-06T08:00:00+00:00"},
        {"remind me 2 days before call mom", "\"2 days before call mom\" h=inbox remind=at ?reminder(2026-03-05T10:30:00+00:00,"
                                             "2026-03-05T18:00:00+00:00,2026-03-06T08:00:00+00:00)"},
        {"call mom tomorrow 3pm EST", "\"call mom\" do=2026-03-06 at=15:00 tz=America/New_York h=upcoming"},
        {"later read book", "\"read book\" h=later"},
        {"read later maybe", "\"read later maybe\" h=inbox"},
        {"at 10:30 standup", "\"standup\" do=2026-03-06 at=10:30 h=upcoming ?date(2026-03-06,2026-03-05) ?time(10:30,22:30)"},
        {"dinner and breakfast at 8", "\"dinner and breakfast\" do=2026-03-05 at=20:00 h=today ?time(08:00,20:00)"},
        {"breakfast with Ana at 8", "\"breakfast with Ana\" do=2026-03-06 at=08:00 h=upcoming "
                                    "?date(2026-03-06,2026-03-05) ?time(08:00,20:00)"},
        {"", "\"\" h=inbox"},
        {"every morning at 7 stretch", "\"stretch\" do=2026-03-06 at=07:00 repeat=Every day h=upcoming"},
        {"weekly on monday", "\"\" do=2026-03-09 repeat=Every Monday h=upcoming"},
        {"every year on june 1", "\"\" do=2026-06-01 repeat=Every year on Jun 1 h=upcoming"},
        {"every day for 2 weeks", "\"\" do=2026-03-05 repeat=Every day until=2026-03-18 h=today"},
        {"every week for 3 times", "\"\" do=2026-03-05 repeat=Every Thursday until=2026-03-19 h=today"},
        {"every monday for 2 months", "\"\" do=2026-03-09 repeat=Every Monday until=2026-05-08 h=upcoming"},
        {"every week for 5000 times", "\"\" do=2026-03-05 repeat=Every Thursday until=2045-04-27 h=today"},
        {"every sunday at 6pm call mom", "\"call mom\" do=2026-03-08 at=18:00 repeat=Every Sunday h=upcoming"},
        {"alarm tomorrow morning, wake at 6",
         "\"alarm, wake\" do=2026-03-06 at=06:00 h=upcoming ?date(2026-03-06,2026-03-05)"},
        {"tomorrow at 9 and friday at 9", "\"and\" do=2026-03-06 at=09:00 h=upcoming ?time(09:00,21:00) ?time(09:00,21:00)"},
        {"tomorrow evening call mom at 7", "\"call mom\" do=2026-03-06 at=19:00 h=upcoming"},
        {"tomorrow evening, gym at 7", "\"gym\" do=2026-03-06 at=19:00 h=upcoming"},
        {"tonight call mom at 9:30", "\"call mom\" do=2026-03-05 at=21:30 h=today"},
        {"call tomorrow or monday", "\"call or\" do=2026-03-09 h=upcoming ?conflict(2026-03-06,2026-03-09)"},
    };
    // Now is exactly 10:30, which is why "at 10:30 standup" moves to 6 March: a time equal to the
    // present does not count as still ahead. In the same way "today at 9am remind me" has a
    // reminder time already past, so the parse asks instead of setting one.
    for (const auto& c : cases) EXPECT_EQ(nlp_test::show_parsed(extract_capture(c.line, {}, english_at(10, 30))), c.expect) << c.line;
}

// Spans the caller marks as ignored keep their words in the title even when they would read as a
// date.
TEST(CaptureParse, IgnoredSpansAndOffsets) {
    auto ctx = english_at(10, 30);
    // {5, 11} covers "friday" (five characters precede it, and the end is exclusive). {3, 3} is
    // empty and is dropped from the result.
    auto p = extract_capture("ship friday tomorow", {{5, 11}, {3, 3}}, ctx);
    EXPECT_EQ(p.ignored_spans, (std::vector<IgnoredSpan>{{5, 11}}));
    EXPECT_EQ(p.literal_words, std::vector<std::string>{"friday"});
    EXPECT_TRUE(p.typo_fixes.empty());  // no cue word, no speller
    EXPECT_EQ(p.title, "ship friday tomorow");

    // Two emoji before a date: its UTF-16 offsets run two units ahead.
    p = extract_capture("\xF0\x9F\x8E\x89\xF0\x9F\x8E\x89 party friday", {}, ctx);
    // Must stop the test on failure, since the checks below index the first token.
    ASSERT_EQ(p.tokens.size(), 1u);
    // The three counts differ because of the emoji. In characters: 2 emoji, a space, "party" and a
    // space make 9. In UTF-16 units each emoji takes two, giving 11, and "friday" ends at 17. In
    // bytes each takes four, giving 15.
    EXPECT_EQ(p.tokens[0].span.start, 9u);
    EXPECT_EQ(p.tokens[0].span.u16_start, 11u);
    EXPECT_EQ(p.tokens[0].span.u16_end, 17u);
    EXPECT_EQ(p.spans[0], p.tokens[0].span);
    EXPECT_EQ(p.tokens[0].span.byte_start, 15u);
}

// The cue word "on" lets the date grammar repair "wendesday" with no speller in the context. The
// fix is reported because the repaired word became a date; both words then leave the title. The
// next Wednesday after Thursday 5 March is the 11th.
TEST(CaptureParse, TypoFixesKeptOnlyWhenUsed) {
    auto ctx = english_at(10, 30);
    auto p = extract_capture("meeting on wendesday", {}, ctx);
    ASSERT_EQ(p.typo_fixes.size(), 1u);
    EXPECT_EQ(p.typo_fixes[0].typed, "wendesday");
    EXPECT_EQ(p.typo_fixes[0].fixed, "Wednesday");
    EXPECT_EQ(p.typo_fixes[0].span.start, 11u);
    EXPECT_EQ(p.do_date, ymd(2026, 3, 11));
    EXPECT_EQ(p.title, "meeting");
}

// A lead that would move the reminder before the first representable day
// leaves the reminder unresolved and asks, instead of stopping the program.
TEST(CaptureParse, ReminderLeadAtTheEdgeOfTheCalendar) {
    // Today is the first day the calendar can hold, and UTC keeps any zone offset out of the sum.
    // Two days of lead, 2880 minutes, therefore falls outside the range.
    auto ctx = nlp_test::context_of("e", ymd(-9999, 1, 1), nlp_test::time(0, 10), "Etc/UTC");
    auto p = extract_capture("remind me 2 days before call mom today", {}, ctx);
    // The kind and lead survive although no moment could be computed, so what the user asked for
    // is not lost while the question is open.
    EXPECT_EQ(p.reminder_kind, kReminderBefore);
    EXPECT_EQ(p.reminder_lead_minutes, 2880u);
    EXPECT_FALSE(p.reminder_at.has_value());
    // back() on an empty vector is undefined, so this has to be an ASSERT.
    ASSERT_FALSE(p.ambiguities.empty());
    EXPECT_EQ(p.ambiguities.back().kind, "reminder");

    // Both ends of the range give an empty result: one second before the first midnight, and 23:59
    // on the last day plus 60 seconds. The third check shows the ordinary carry past midnight,
    // 23:30 plus 3600 seconds being 00:30 on the next day.
    EXPECT_FALSE(add_seconds_to_civil({ymd(-9999, 1, 1), nlp_test::time(0, 0)}, -1).has_value());
    EXPECT_FALSE(add_seconds_to_civil({ymd(9999, 12, 31), nlp_test::time(23, 59)}, 60).has_value());
    EXPECT_EQ(add_seconds_to_civil({ymd(2026, 3, 5), nlp_test::time(23, 30)}, 3600),
              (orvane::domain::CivilDateTime{ymd(2026, 3, 6), nlp_test::time(0, 30)}));
}

TEST(CaptureParse, ReminderChoices) {
    auto lex = nlp_test::lexicons({kLanguageEn});
    // Flattens the question to its raw text and label=value pairs, so a choice that is missing or
    // out of order fails the comparison too.
    auto labels = [&](unsigned h, unsigned m) {
        auto q = derive_capture_reminder(ReferenceTime{"Europe/Berlin", ymd(2026, 3, 5), nlp_test::time(h, m)}, lex);
        std::string s = q.raw_text + ":";
        for (const auto& o : q.options) s += " " + o.label + "=" + o.value;
        return s;
    };
    // One hour ahead in Berlin has the same digits in UTC as the local time now, since the added
    // hour and the offset cancel out. "This evening, 7 PM" is offered at 17:59 but gone at 18:00,
    // when "In 1 hour" already means 19:00.
    EXPECT_EQ(labels(17, 59), "remind me: In 1 hour=2026-03-05T17:59:00+00:00 This evening, 7 PM=2026-03-05T18:00:00+00:00 "
                              "Tomorrow, 9 AM=2026-03-06T08:00:00+00:00");
    EXPECT_EQ(labels(18, 0), "remind me: In 1 hour=2026-03-05T18:00:00+00:00 Tomorrow, 9 AM=2026-03-06T08:00:00+00:00");
    // One hour from 23:30 is past local midnight, yet its UTC value still carries 5 March.
    EXPECT_EQ(labels(23, 30), "remind me: In 1 hour=2026-03-05T23:30:00+00:00 Tomorrow, 9 AM=2026-03-06T08:00:00+00:00");
}

TEST(CaptureParse, RecordsAndJson) {
    CaptureTokens tokens = tokenize_capture("call mom, now");
    // The range is half open: the full range gives the line back with its comma and spaces, and 1
    // to 1 gives an empty string.
    EXPECT_EQ(join_token_text(tokens, 0, tokens.size()), "call mom, now");
    EXPECT_EQ(join_token_text(tokens, 1, 1), "");

    // A later token that starts earlier: smallest start, largest end, the
    // earlier token's byte start.
    CaptureTokens odd(2);
    odd[0] = {"b", 5, 6, 5, 6};
    odd[1] = {"a", 2, 3, 2, 3};
    std::vector<CaptureEntry> entries;
    ConsumedSet consumed;
    CaptureEntry tag;
    tag.text = "x";
    // Records the tag over tokens 0 and 1. The consumed set receives token indexes, not character
    // offsets.
    record_entry(odd, entries, consumed, tag, 0, 2);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].span, (CaptureSpan{2, 6, 2, 6, 2, 6}));
    EXPECT_EQ(consumed, (ConsumedSet{0, 1}));

    auto p = extract_capture("call mom tomorrow at 9am remind me 30 min before ~20m", {}, english_at(10, 30));
    // A phrase of several words makes a single entry whose span and raw text cover all of it:
    // "tomorrow at 9am" is characters 9 up to 24. The date keeps its time with seconds.
    EXPECT_EQ(json_list(p.tokens, write_capture_entry),
              R"([{"kind":{"type":"date","value":{"role":"do_date","date":"2026-03-06","time":"09:00:00"}},)"
              R"("span":{"start":9,"end":24,"byte_start":9,"byte_end":24,"u16_start":9,"u16_end":24},"raw":"tomorrow at 9am"},)"
              R"({"kind":{"type":"reminder","value":{"type":"before","minutes":30}},)"
              R"("span":{"start":25,"end":48,"byte_start":25,"byte_end":48,"u16_start":25,"u16_end":48},"raw":"remind me 30 min before"},)"
              R"({"kind":{"type":"estimate","value":20},)"
              R"("span":{"start":49,"end":53,"byte_start":49,"byte_end":53,"u16_start":49,"u16_end":53},"raw":"~20m"}])");
    // "soon" picks no horizon by itself; it raises a question with three answers. The prompt and
    // each label come both as English text and as a code with arguments.
    auto q = extract_capture("call mom soon", {}, english_at(10, 30)).ambiguities;
    EXPECT_EQ(json_list(q, write_ambiguity),
              R"([{"kind":"horizon","raw_text":"soon","confidence":0.65,)"
              R"("prompt":"'soon' is open-ended — which horizon fits best?",)"
              R"("options":[{"label":"Today","field":"horizon","value":"today","label_code":{"code":"horizon","args":{"horizon":"today"}}},)"
              R"({"label":"Later","field":"horizon","value":"later","label_code":{"code":"horizon","args":{"horizon":"later"}}},)"
              R"({"label":"Someday","field":"horizon","value":"someday","label_code":{"code":"horizon","args":{"horizon":"someday"}}}],)"
              R"("prompt_code":{"code":"ask_horizon","args":{"word":"soon"}}}])");
}

// The reminder-request and marker passes as the parse runs them: each line
// and what the passes and the date grammar found, by token range.
TEST(CaptureParse, ReminderAndMarkerPasses) {
    // Impossible or oversized amounts are left as plain text: zero minutes, 60 minutes after an
    // hour, 8 days, 200 hours. A lead before the event is shown as negative minutes, so "the day
    // before" is -1440. Without "before", "30 minutes" is not a lead and only "remind me" is
    // taken; 53 weeks falls back the same way. A second "remind me" is not recorded, whereas
    // repeated markers are.
    const std::pair<const char*, const char*> cases[] = {
        {"a ~1h30", "estimate[1,2) 90"},
        {"a ~1.5h", "estimate[1,2) 90"},
        {"a ~0m", "nothing"},
        {"a ~1h60", "nothing"},
        {"a ~8d", "nothing"},
        {"a ~1hm", "nothing"},
        {"at 7", "date[0,2) - ~7:00"},
        {"for half an hour", "estimate[0,4) 30"},
        {"for 200 hours", "nothing"},
        {"# @,", "nothing"},
        {"!later !today ~focus !focus", "horizon[0,1) 3; horizon[1,2) 1; energy[2,3) 3; energy[3,4) 3"},
        {"remind me to call Ana", "reminder[0,3) at"},
        {"remind me 30 minutes before to call Ana", "reminder[0,6) -30"},
        {"remind me 30 minutes to call Ana", "reminder[0,2) at"},
        {"remind me 53 weeks before", "reminder[0,2) at"},
        {"remind me the day before", "reminder[0,5) -1440"},
        {"remind me x remind me", "reminder[0,2) at"},
        {"\\remind me", "nothing"},
    };
    auto lex = nlp_test::lexicons({kLanguageEn});
    for (auto [text, expect] : cases) {
        // Preprocessing has to use the same lexicons as the extraction, and the expected ranges
        // count the tokens it returns.
        auto tokens = preprocess_tokens(lex, tokenize_capture(text));
        auto r = extract_mentions(tokens, lex, {ymd(2026, 3, 5), nlp_test::time(10, 30)}, {true, false, DottedOrder::none});
        EXPECT_EQ(nlp_test::show_result(r), expect) << text;
    }
    auto es = nlp_test::lexicons({kLanguageEs});
    // Spanish alone reads "1 hora 30" as 60 plus 30 minutes, with "durante" included in the four
    // tokens.
    auto tokens = preprocess_tokens(es, tokenize_capture("durante 1 hora 30"));
    EXPECT_EQ(nlp_test::show_result(extract_mentions(tokens, es, {ymd(2026, 3, 5), nlp_test::time(10, 30)}, {})),
              "estimate[0,4) 90");
    // Without English the compact reader knows no unit letters.
    tokens = preprocess_tokens(es, tokenize_capture("a ~1h30"));
    EXPECT_EQ(nlp_test::show_result(extract_mentions(tokens, es, {ymd(2026, 3, 5), nlp_test::time(10, 30)}, {})), "nothing");
}
