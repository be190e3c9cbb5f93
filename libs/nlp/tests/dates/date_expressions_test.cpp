/*
 * Checks how scan_date_at reads one date phrase at a given token, across five languages. The
 * helper loads lexicons, tokenizes and preprocesses the text, scans after the prefix and prints
 * the date with the number of tokens used, so a table row can pin both. The first test sweeps
 * phrases from one Thursday; the second moves today around the week to pin its edges, then looks
 * inside the question asked when a weekday names today.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"

using namespace orvane::nlp;
using nlp_test::ymd;
using nlp_test::lexicons;

namespace {

// Scans `text` at the token after `prefix_words` words; "YYYY-MM-DD n" or "none".
std::string scan(CaptureLanguage lang, std::string_view text, std::size_t prefix_words = 0,
                 CivilDate today = ymd(2026, 3, 5), bool deadline = false) {
    // English is loaded behind the language under test, so English words are known in the other
    // languages' cases too.
    auto lex = lang == kLanguageEn ? lexicons({kLanguageEn}) : lexicons({lang, kLanguageEn});
    auto t = preprocess_tokens(lex, tokenize_capture(text));
    // The prefix counts tokens after preprocessing, not typed words: "para el" is joined into one
    // token, so "para el 15" uses prefix 1. The min keeps the span inside the token list when the
    // text is short.
    std::span<const CaptureToken> prefix(t.data(), std::min(prefix_words, t.size()));
    // The flags mean day first and not year first, with no order set for dotted dates, so 13/3 is
    // 13 March.
    auto m = scan_date_at(TokenView(t, prefix_words), prefix, today, deadline, DateOrderContext{true, false, DottedOrder::none}, lex);
    if (!m) return "none";
    // The count is of tokens used from the scan start, punctuation included: "Friday, 13/3" uses
    // 3. A trailing "?" marks a reading that also asks a question.
    return ymd_text(m->date) + std::string(" ").append(std::to_string(m->consumed)) + (m->ambiguity ? " ?" : "");
}

}  // namespace

// Thursday 5 March 2026 unless a case says otherwise.
TEST(DateScan, RulesAcrossLanguages) {
    const auto en = kLanguageEn, es = kLanguageEs, fr = kLanguageFr, de = kLanguageDe, pt = kLanguagePt;
    struct Case {
        CaptureLanguage lang;
        std::string text;
        std::size_t prefix;
        std::string expect;
    };
    // Dates without a year roll forward once past: March 4 gives 2027 while March 5, today, stays
    // in 2026, and feb 29 waits for leap year 2028. "next friday" skips a Friday one day off and
    // gives the 13th, but "next saturday", two days off, is the 7th. "2 weeks before friday"
    // counts 14 days back from 6 March to 20 February. "in 3 hours" gives none, since this scan
    // returns whole days.
    const Case cases[] = {
        {en, "today", 0, "2026-03-05 1"},
        {en, "Tmrw!", 0, "2026-03-06 1"},
        {en, "yesterday", 0, "2026-03-04 1"},
        {en, "eow", 0, "2026-03-06 1"},
        {en, "eom", 0, "2026-03-31 1"},
        {en, "eoy", 0, "2026-12-31 1"},
        {es, "mañana", 0, "2026-03-06 1"},
        {fr, "aujourd'hui", 0, "2026-03-05 1"},
        {de, "Monatsende", 0, "2026-03-31 1"},
        {pt, "amanhã", 0, "2026-03-06 1"},
        {en, "later today", 0, "2026-03-05 2"},
        {fr, "dans la journée", 0, "2026-03-05 1"},
        {en, "mid-march", 0, "2026-03-15 1"},
        {en, "mid feb", 0, "2027-02-15 2"},
        {fr, "mi-mars", 0, "2026-03-15 1"},
        {de, "Mitte März", 0, "2026-03-15 2"},
        {es, "a mediados de marzo", 0, "2026-03-15 2"},
        {en, "2 days before Friday", 0, "2026-03-04 4"},
        {en, "2 weeks before friday", 0, "2026-02-20 4"},
        {de, "3 Tage vor Freitag", 0, "2026-03-03 4"},
        {en, "2 days before lunch", 0, "none"},
        {en, "the day after tomorrow", 0, "2026-03-07 4"},
        {de, "übermorgen", 0, "2026-03-07 1"},
        {pt, "depois de amanhã", 0, "2026-03-07 1"},
        {en, "in 3 days", 0, "2026-03-08 3"},
        {en, "in a week", 0, "2026-03-12 3"},
        {en, "in 2 months", 0, "2026-05-05 3"},
        {en, "in 1 year", 0, "2027-03-05 3"},
        {en, "in 3 hours", 0, "none"},
        {en, "in 2 quarters", 0, "none"},
        {de, "in 3 Tagen", 0, "2026-03-08 3"},
        {es, "dentro de 2 semanas", 0, "2026-03-19 3"},
        {es, "en 3 días", 1, "2026-03-08 2"},
        {en, "this friday", 0, "2026-03-06 2"},
        {en, "this thursday", 0, "2026-03-05 2"},
        {en, "this week", 0, "2026-03-06 2"},
        {en, "this weekend", 0, "2026-03-07 2"},
        {de, "dieses Wochenende", 0, "2026-03-07 2"},
        {en, "next friday", 0, "2026-03-13 2"},
        {en, "next thursday", 0, "2026-03-12 2"},
        {en, "next saturday", 0, "2026-03-07 2"},
        {en, "next week", 0, "2026-03-09 2"},
        {en, "next month", 0, "2026-04-01 2"},
        {en, "next year", 0, "2027-01-01 2"},
        {en, "next weekend", 0, "2026-03-14 2"},
        {de, "nächste Woche", 0, "2026-03-09 2"},
        {es, "viernes que viene", 0, "2026-03-13 2"},
        {fr, "vendredi prochain", 0, "2026-03-13 2"},
        {pt, "mês que vem", 0, "2026-04-01 2"},
        {en, "on the weekend", 1, "2026-03-07 2"},
        {en, "the weekend", 0, "none"},
        {de, "am Wochenende", 1, "2026-03-07 1"},
        {en, "end of the month", 0, "2026-03-31 4"},
        {en, "end of week", 0, "2026-03-06 3"},
        {fr, "fin du mois", 0, "2026-03-31 2"},  // "fin du" is joined into one token
        {de, "Ende der Woche", 0, "2026-03-06 2"},
        {en, "2026-04-01", 0, "2026-04-01 1"},
        {en, "2024-04-01", 0, "2024-04-01 1"},
        {en, "20260-03-05", 0, "none"},
        {en, "13/3", 0, "2026-03-13 1"},
        {en, "on the 5th", 1, "2026-03-05 2"},
        {en, "on the 4th", 1, "2026-04-04 2"},
        {en, "on the 20th", 1, "2026-03-20 2"},
        {en, "on 20", 1, "none"},  // a plain number needs a day-number lead
        {es, "para el 15", 1, "2026-03-15 1"},  // "para el" is one joined token
        {de, "am 3.", 1, "2026-04-03 1"},
        {en, "the 5th of March", 1, "2026-03-05 3"},  // read by the day-first rule
        {en, "friday", 0, "2026-03-06 1"},
        {en, "thursday", 0, "2026-03-12 1 ?"},
        {en, "fri 13/3", 0, "2026-03-13 2"},
        {en, "Friday, 13/3", 0, "2026-03-13 3"},
        {en, "SAT", 0, "none"},
        {de, "Freitag", 0, "2026-03-06 1"},
        {pt, "sexta-feira", 0, "2026-03-06 1"},
        {en, "March 5", 0, "2026-03-05 2"},
        {en, "March 4", 0, "2027-03-04 2"},
        {en, "march 5th, 2027", 0, "2027-03-05 4"},
        {en, "March 5 2024", 0, "2024-03-05 3"},
        {en, "March 5 1999", 0, "2026-03-05 2"},
        {en, "feb 29", 0, "2028-02-29 2"},
        {en, "march 5 kg", 0, "none"},
        {en, "5 March", 0, "2026-03-05 2"},
        {en, "5th of March", 0, "2026-03-05 3"},
        {en, "5 March 7", 0, "none"},
        {en, "5 March 2027", 0, "2026-03-05 2"},
        {es, "5 de marzo de 2027", 0, "2027-03-05 5"},
        {es, "primero de mayo", 0, "2026-05-01 3"},
        {fr, "premier mai", 0, "2026-05-01 2"},
        {de, "5. März", 0, "2026-03-05 2"},
        {pt, "5 de março", 0, "2026-03-05 3"},
        {en, "", 0, "none"},
        {en, "!", 0, "none"},
        {en, "call mom", 0, "none"},
    };
    // The text is printed on failure because the rows carry no names.
    for (const Case& c : cases) EXPECT_EQ(scan(c.lang, c.text, c.prefix), c.expect) << c.text;
}

TEST(DateScan, WeekEdgesAndQuestions) {
    const auto sat = ymd(2026, 3, 7), sun = ymd(2026, 3, 8), mon = ymd(2026, 3, 9), fri = ymd(2026, 3, 6),
               wed = ymd(2026, 3, 4);
    // On a weekday the week ends on Friday, but on Saturday or Sunday "end of week" means that
    // same day rather than a past Friday.
    EXPECT_EQ(scan(kLanguageEn, "eow", 0, sat), "2026-03-07 1");
    EXPECT_EQ(scan(kLanguageEn, "end of week", 0, sun), "2026-03-08 3");
    EXPECT_EQ(scan(kLanguageEn, "this friday", 0, fri), "2026-03-06 2");
    EXPECT_EQ(scan(kLanguageEn, "next friday", 0, fri), "2026-03-13 2");
    // Friday is two days off here and so counts as next; seen from Thursday the same words give 13
    // March.
    EXPECT_EQ(scan(kLanguageEn, "next friday", 0, wed), "2026-03-06 2");
    EXPECT_EQ(scan(kLanguageEn, "next week", 0, sun), "2026-03-09 2");
    EXPECT_EQ(scan(kLanguageEn, "next week", 0, mon), "2026-03-16 2");
    EXPECT_EQ(scan(kLanguageEn, "next weekend", 0, sun), "2026-03-14 2");
    EXPECT_EQ(scan(kLanguageEn, "this weekend", 0, sun), "2026-03-08 2");
    EXPECT_EQ(scan(kLanguageEn, "on the weekend", 1, sat), "2026-03-07 2");
    // 15 February is already past on the 16th, so the middle of the month moves to 2027.
    EXPECT_EQ(scan(kLanguageEn, "mid-feb", 0, ymd(2026, 2, 16)), "2027-02-15 1");

    auto lex = lexicons({kLanguageEn});
    auto t = tokenize_capture("by thursday");
    std::span<const CaptureToken> prefix(t.data(), 1);
    // With the deadline flag true the weekday may mean today, so the scan returns 5 March and
    // attaches a question; the prefix token "by" becomes part of raw_text.
    auto m = scan_date_at(TokenView(t, 1), prefix, ymd(2026, 3, 5), true, {}, lex);
    // Stops the test before the lines below read an empty result.
    ASSERT_TRUE(m && m->ambiguity);
    EXPECT_EQ(m->date, ymd(2026, 3, 5));
    EXPECT_EQ(m->ambiguity->raw_text, "by thursday");
    EXPECT_EQ(m->ambiguity->prompt, "Today is Thursday. Did you mean today or next week?");
    EXPECT_FLOAT_EQ(m->ambiguity->confidence, 0.7f);
    ASSERT_EQ(m->ambiguity->options.size(), 2u);
    EXPECT_EQ(m->ambiguity->options[0].label, "Today (Mar 5)");
    EXPECT_EQ(m->ambiguity->options[1].label, "Next Thursday (Mar 12)");
    EXPECT_EQ(m->ambiguity->options[1].field, "due_date");
    // Without a deadline the same weekday resolves to a week later; 4 is Thursday.
    EXPECT_EQ(resolve_bare_weekday(4, ymd(2026, 3, 5), false, "").date, ymd(2026, 3, 12));
}
