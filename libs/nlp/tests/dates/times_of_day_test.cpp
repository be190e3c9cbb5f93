/*
 * Runs short phrases through the clock-time readers and compares each result as text. A phrase is
 * tokenized and then preprocessed, the reader gets those tokens with the same lexicons, and the
 * reading is flattened to hour, minute, kind and number of tokens used. A later test starts from
 * readings built by hand and checks how a part of the day moves them to another hour or date,
 * measured from a fixed now so that the results do not depend on the day of the run. The last test
 * judges a short weekday word by its spelling and its neighbours.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"

using namespace orvane::nlp;
using nlp_test::ymd;
using nlp_test::lexicons;
using nlp_test::time;

namespace {

// Token counts in the tables are taken after preprocessing, so they can be lower than the number
// of words: "5 de la tarde" has four words and is expected to use 2 tokens.
CaptureTokens toks(const std::vector<const Lexicon*>& lex, std::string_view text) {
    return preprocess_tokens(lex, tokenize_capture(text));
}

// The kind is part of the text, so a case fails when the hour is right but its certainty is not.
// An empty reading becomes "none". Only minutes are padded: five past nine, exact, over two tokens
// reads "9:05 exact 2".
std::string show(const ClockReading& r) {
    if (!r) return "none";
    const char* k = r.kind == ClockKind::exact ? "exact" : r.kind == ClockKind::am_or_pm ? "ampm" : "said";
    return std::to_string(r.hour) + ":" + (r.minute < 10 ? "0" : "") + std::to_string(r.minute) + " " + k + " " +
           std::to_string(r.consumed);
}

}  // namespace

TEST(TimeReaders, ClockPhrases) {
    auto de = lexicons({kLanguageDe});
    auto fr = lexicons({kLanguageFr});
    struct Case {
        std::vector<const Lexicon*> lex;
        std::string text;
        // These flags tell the reader what came before the phrase, and they decide whether a
        // dotted number is a time. "17.30" gives none with both false and 17:30 with both true. In
        // French, with after_at alone, "5.10" still needs "heures" behind it.
        bool after_at, german_um;
        std::string expect;
    };
    // "halb" counts towards the coming hour, so "halb fünf" is 4:30, and "halb eins" wraps round
    // to 12:30 instead of 0:30. Before "Uhr" the spelling of the hour sets the kind: 17 and 09 are
    // exact, 9 may be morning or evening, and 5 is kept as said. Hour 24 and minute 60 are
    // refused.
    const Case cases[] = {
        {de, "halb eins", false, false, "12:30 said 2"},
        {de, "halb fünf", false, false, "4:30 said 2"},
        {de, "viertel vor eins", false, false, "12:45 said 2"},
        {de, "viertel nach zwölf", false, false, "12:15 said 2"},
        {de, "halb 5", false, false, "4:30 said 2"},
        {de, "halb Mai", false, false, "none"},
        {de, "17 Uhr", false, false, "17:00 exact 2"},
        {de, "9 Uhr", false, false, "9:00 ampm 2"},
        {de, "09 Uhr", false, false, "9:00 exact 2"},
        {de, "5 Uhr", false, false, "5:00 said 2"},
        {de, "17.30", false, false, "none"},
        {de, "17.30", true, true, "17:30 exact 1"},
        {de, "5.10", true, true, "5:10 said 1"},
        {de, "5.10 kg", true, true, "none"},
        {de, "5.1", true, true, "5:01 said 1"},
        {fr, "5.10", true, false, "none"},
        {fr, "5.10 heures", true, false, "5:10 said 2"},
        {de, "24.00", true, true, "none"},
        {de, "7.60 Uhr", true, true, "none"},
        {de, "17:30", true, true, "none"},
        {de, "17:30 Uhr", true, true, "17:30 exact 2"},
        {de, "", true, true, "none"},
    };
    for (const Case& c : cases) {
        auto t = toks(c.lex, c.text);
        EXPECT_EQ(show(read_clock_phrase(t, c.after_at, c.german_um, c.lex)), c.expect) << c.text;
    }
}

// One table serves four readers because the same words may count for one and not for another.
// French "5h" is none as a clock time but 5:00 as a time phrase, and "noon" is 12:00 for the first
// reader and none for read_time_at.
TEST(TimeReaders, TokenReaders) {
    auto en = lexicons({kLanguageEn});
    auto fr = lexicons({kLanguageFr});
    auto es = lexicons({kLanguageEs});
    auto de = lexicons({kLanguageDe});
    struct Case {
        std::vector<const Lexicon*> lex;
        std::string text;
        int reader;  // 0 clock time, 1 time phrase (strictness 1), 2 time at, 3 explicit
        std::string expect;
    };
    // On the twelve-hour clock 12am becomes 0:00, 12pm stays 12:00 and 5pm becomes 17:00, while
    // 0am and 13pm do not exist and give none. A leading zero settles the half of the day: "09:30"
    // is exact, but "9:30" is none for the clock reader. A bare number is a time only if what
    // follows does not make it a quantity or a date, as "kg", "minutes" and "de mayo" do.
    const Case cases[] = {
        {en, "5pm", 0, "17:00 exact 1"},
        {en, "5 p.m.", 0, "17:00 exact 2"},
        {en, "12am", 0, "0:00 exact 1"},
        {en, "12pm", 0, "12:00 exact 1"},
        {en, "13pm", 0, "none"},
        {en, "5:30pm", 0, "17:30 exact 1"},
        {en, "9:30", 0, "none"},
        {en, "09:30", 0, "9:30 exact 1"},
        {en, "21:30", 0, "21:30 exact 1"},
        {en, "24:00", 0, "none"},
        {en, "00:00", 0, "0:00 exact 1"},
        {en, "12:60", 0, "none"},
        {en, "0am", 0, "none"},
        {en, "noon", 0, "12:00 exact 1"},
        {en, "in the evening", 0, "19:00 exact 3"},
        {fr, "14h30", 0, "14:30 exact 1"},
        {fr, "8h", 0, "8:00 exact 1"},
        {fr, "5h", 0, "none"},
        {en, "14h30", 0, "none"},  // English does not read hour-letter times
        // "morgen" is both tomorrow and morning: only a capital makes it the morning.
        {de, "Morgen", 0, "9:00 exact 1"},
        {de, "morgen", 0, "none"},
        {es, "Mañana", 0, "none"},  // Spanish lists no bare "mañana" as a day part
        {fr, "5h", 1, "5:00 ampm 1"},
        {fr, "8h", 1, "8:00 ampm 1"},
        {fr, "14h30", 1, "14:30 exact 1"},
        {fr, "25h", 1, "none"},
        {en, "12:30", 1, "12:30 ampm 1"},
        {en, "5", 1, "5:00 said 1"},
        {en, "5 friends", 1, "none"},  // an unknown word after it is no boundary
        {en, "5 ,", 1, "5:00 said 1"},
        {en, "5 kg", 1, "none"},
        {en, "5 minutes", 1, "none"},
        {es, "5 de mayo", 1, "none"},
        {es, "5 y media", 1, "5:30 said 2"},
        {es, "5 de la tarde", 1, "17:00 exact 2"},
        {fr, "8 heures et quart", 1, "8:15 ampm 3"},
        {fr, "9 heures moins le quart", 1, "8:45 ampm 3"},
        {de, "8 Uhr abends", 1, "20:00 exact 3"},
        {en, "5", 2, "none"},
        {en, "5:30", 2, "5:30 said 1"},
        {en, "7pm", 2, "19:00 exact 1"},
        {en, "noon", 2, "none"},
        {en, "tonight", 3, "20:00 exact 1"},
        {en, "this morning", 3, "9:00 exact 2"},
        {en, "morning", 3, "none"},
        {es, "por la mañana", 3, "9:00 exact 1"},
        {en, "7 pm", 3, "19:00 exact 2"},
    };
    for (const Case& c : cases) {
        auto t = toks(c.lex, c.text);
        ClockReading r;
        switch (c.reader) {
            case 0: r = read_clock_time(t, c.lex); break;
            case 1: r = read_time_phrase(t, 1, false, c.lex); break;
            case 2: r = read_time_at(t, c.lex); break;
            // Any number outside 0 to 2 lands here, so a further reader needs its own case label.
            default: r = read_explicit_time(t, c.lex); break;
        }
        EXPECT_EQ(show(r), c.expect) << c.text << " reader " << c.reader;
    }
    // Strictness 2 refuses the bare "5" that strictness 1 accepts in the table, while "5:30" still
    // passes.
    EXPECT_FALSE(read_time_phrase(toks(en, "5"), 2, false, en));
    EXPECT_TRUE(read_time_phrase(toks(en, "5:30"), 2, false, en));
    // The answer depends on the typed tokens as well as on the time. 12:30 is passed both times,
    // but "pm" settles it. In the same way "8h" leaves the question open and "08h" closes it.
    EXPECT_TRUE(flag_am_pm_question(time(12, 30), toks(en, "12:30"), en));
    EXPECT_FALSE(flag_am_pm_question(time(12, 30), toks(en, "12:30 pm"), en));
    EXPECT_TRUE(flag_am_pm_question(time(8, 0), toks(fr, "8h"), fr));
    EXPECT_FALSE(flag_am_pm_question(time(8, 0), toks(fr, "08h"), fr));
}

TEST(TimeReaders, DayPartPlacement) {
    // Cases without a day are placed relative to this moment. They print "-" when no date had to
    // be set, and 6 March when the time falls past midnight.
    auto now = CivilDateTime{ymd(2026, 3, 5), time(10, 0)};
    // The token count is fixed at 1 because the placement text does not print it.
    auto reading = [](ClockKind k, unsigned h, unsigned m) { return ClockReading{k, h, m, 1}; };
    struct Case {
        ClockReading r;
        std::uint8_t part;
        int strictness;
        std::optional<CivilDate> day;
        std::string expect;  // "HH:MM YYYY-MM-DD" or "none", with " alt HH:MM YYYY-MM-DD"
    };
    // This hides the file-level show inside the test. The alternative is printed only when the
    // status announces one, and a missing date becomes "-".
    auto show = [](const PlacedTime& p) {
        if (p.status == PlacedTime::Status::none) return std::string("none");
        std::string s = hhmm_text(p.time) + " " + (p.date ? ymd_text(*p.date) : "-");
        if (p.status == PlacedTime::Status::with_alternative)
            s += " alt " + hhmm_text(p.alt_time) + " " + (p.alt_date ? ymd_text(*p.alt_date) : "-");
        return s;
    };
    const auto d5 = ymd(2026, 3, 5);
    // A said 7 in part 2 becomes 19:00 at strictness 0 and is refused at strictness 2. A said 12
    // in the same part means midnight, so it lands on 00:00 of the next date. An 8 that may be
    // morning or evening gives 20:00 and keeps 08:00 of the next day as the alternative. A 2 in
    // part 4 is refused without a day, but with 5 March given it becomes 02:00 on 6 March.
    const Case cases[] = {
        {reading(ClockKind::exact, 19, 0), 2, 1, std::nullopt, "19:00 -"},
        {reading(ClockKind::exact, 9, 0), 2, 1, std::nullopt, "none"},
        {reading(ClockKind::exact, 9, 0), 2, 0, d5, "09:00 2026-03-05"},
        {reading(ClockKind::exact, 2, 0), 3, 1, std::nullopt, "02:00 2026-03-06"},
        {reading(ClockKind::as_said, 7, 0), 2, 0, std::nullopt, "19:00 -"},
        {reading(ClockKind::as_said, 7, 0), 0, 1, std::nullopt, "07:00 -"},
        {reading(ClockKind::as_said, 3, 0), 0, 1, std::nullopt, "none"},
        {reading(ClockKind::as_said, 4, 0), 4, 0, std::nullopt, "04:00 2026-03-06 alt 16:00 2026-03-05"},
        {reading(ClockKind::as_said, 12, 0), 2, 1, std::nullopt, "none"},
        {reading(ClockKind::as_said, 12, 0), 2, 0, std::nullopt, "00:00 2026-03-06"},
        {reading(ClockKind::as_said, 3, 0), 1, 1, std::nullopt, "15:00 -"},
        {reading(ClockKind::am_or_pm, 12, 0), 1, 1, std::nullopt, "12:00 -"},
        {reading(ClockKind::am_or_pm, 12, 0), 2, 1, std::nullopt, "none"},
        {reading(ClockKind::am_or_pm, 8, 0), 2, 1, std::nullopt, "20:00 - alt 08:00 2026-03-06"},
        {reading(ClockKind::am_or_pm, 2, 0), 4, 1, std::nullopt, "none"},
        {reading(ClockKind::am_or_pm, 2, 0), 4, 1, d5, "02:00 2026-03-06"},
        {reading(ClockKind::as_said, 7, 0), 2, 2, std::nullopt, "none"},
        {reading(ClockKind::as_said, 7, 0), 5, 0, std::nullopt, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(show(apply_day_part(c.r, c.part, c.strictness, c.day, now)), c.expect)
            << c.r.hour << " part " << int(c.part) << " s" << c.strictness;

    // Tonight after midnight stays today while the time is still ahead.
    auto early = CivilDateTime{d5, time(2, 0)};
    // The two calls differ only in the current time: at 02:00 the answer is still 5 March, while
    // at 06:00 it is 6 March.
    EXPECT_EQ(next_day_for_time(std::nullopt, early, 4, time(23, 30))->date, d5);
    EXPECT_EQ(next_day_for_time(std::nullopt, CivilDateTime{d5, time(6, 0)}, 4, time(23, 30))->date, ymd(2026, 3, 6));
    // No later date is offered after 31 December 9999; the result is empty.
    EXPECT_FALSE(next_day_for_time(ymd(9999, 12, 31), now, 2, time(1, 0)));

    auto en = lexicons({kLanguageEn});
    auto t = toks(en, "tomorrow evening at 7");
    // The 2 covers the words already read, "tomorrow evening", and 19:00 is the time held so far.
    // Reading goes on behind them, so extra_consumed counts just "at 7".
    auto r = read_time_after_day_part(TokenView(t, 0), 2, time(19, 0), ymd(2026, 3, 6), now, en);
    EXPECT_EQ(r.placed.time, time(19, 0));
    EXPECT_EQ(r.extra_consumed, 2u);
    // 255 means that no day part is left over, because the spoken hour has settled the time.
    EXPECT_EQ(r.day_part, 255);
    auto t2 = toks(en, "tonight at 9");
    auto r2 = read_time_after_day_part(TokenView(t2, 0), 1, time(20, 0), std::nullopt, now, en);
    EXPECT_EQ(r2.placed.time, time(21, 0));
    auto t3 = toks(en, "tonight call mom");
    // With no time behind "tonight", the 20:00 passed in is kept, nothing more is consumed, and
    // the day part stays set.
    auto r3 = read_time_after_day_part(TokenView(t3, 0), 1, time(20, 0), std::nullopt, now, en);
    EXPECT_EQ(r3.placed.time, time(20, 0));
    EXPECT_EQ(r3.extra_consumed, 0u);
    EXPECT_EQ(r3.day_part, 4);
    auto t4 = toks(en, "tonight at 4");
    auto r4 = read_time_after_day_part(TokenView(t4, 0), 1, time(20, 0), std::nullopt, now, en);
    // Four o'clock tonight is taken as 04:00 of the coming morning, with 16:00 today kept as the
    // alternative, which matches the said 4 in part 4 of the table.
    EXPECT_EQ(r4.placed.time, time(4, 0));
    EXPECT_EQ(r4.placed.date, ymd(2026, 3, 6));
    EXPECT_EQ(r4.placed.status, PlacedTime::Status::with_alternative);
    EXPECT_EQ(r4.placed.alt_time, time(16, 0));
}

TEST(TimeReaders, WeekdayAbbreviationContext) {
    auto en = lexicons({kLanguageEn});
    auto stands = [&](std::string_view text, std::size_t at) {
        auto t = toks(en, text);
        // The first token has no neighbour before it, so null is passed instead of reading in
        // front of the list.
        const CaptureToken* prev = at ? &t[at - 1] : nullptr;
        return weekday_abbreviation_stands(prev, TokenView(t, at), en);
    };
    // Capitals turn the word away even before a time, while lower-case "sat" stands alone, after
    // "on" or before a time. After "the" it needs a day part behind it, and an ordinary word such
    // as "exam" rules it out.
    EXPECT_FALSE(stands("SAT", 0));
    EXPECT_FALSE(stands("study SAT at 5", 1));
    EXPECT_FALSE(stands("the sat", 1));
    EXPECT_TRUE(stands("on sat", 1));
    EXPECT_TRUE(stands("sat", 0));
    EXPECT_TRUE(stands("sat at 5", 0));
    EXPECT_TRUE(stands("the sat morning", 1));
    EXPECT_FALSE(stands("sat exam", 0));
    EXPECT_TRUE(stands("sat 5pm", 0));
}
