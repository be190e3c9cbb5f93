/*
 * Checks numeric dates in two stages: split_numeric_date breaks tokens into digit groups and a
 * separator, and read_numeric_date turns numeric text into a date under a day, month or year
 * order. When day-first and month-first are both possible, the result keeps one and offers the
 * other as a question. Small helpers turn the results into short strings so that expected values
 * stay readable.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"

using namespace orvane::nlp;
using nlp_test::ymd;
using nlp_test::lexicons;

namespace {

// "YYYY-MM-DD" of the date, "+YYYY-MM-DD" when an alternative is offered, or "none".
std::string read(std::string_view text, const DateOrderContext& ctx, std::vector<const Lexicon*> lex,
                 bool word_precedes = false, CivilDate today = ymd(2026, 3, 1)) {
    auto t = preprocess_tokens(lex, tokenize_capture(text));
    auto m = read_numeric_date(t, today, false, word_precedes, ctx, lex);
    if (!m) return "none";
    std::string s = ymd_text(m->date);
    // Option 0 repeats the date already chosen, so the other reading is option 1.
    if (m->ambiguity) s += " or " + m->ambiguity->options[1].value;
    return s;
}

}  // namespace

TEST(NumericDate, Split) {
    // Prints the groups with a bar after each, then the separator, the flags and the tokens used:
    // 5/3 gives "5|3|/ 1".
    auto split = [](std::string_view text) {
        auto t = tokenize_capture(text);
        auto s = split_numeric_date(t);
        if (!s) return std::string("none");
        std::string out;
        for (auto& g : s->groups) out += g + "|";
        out += std::string(1, s->separator) + (s->ends_with_dot ? " dot" : "") + (s->spread ? " spread" : "") +
               std::string(" ").append(std::to_string(s->consumed));
        return out;
    };
    EXPECT_EQ(split("5/3"), "5|3|/ 1");
    EXPECT_EQ(split("(2026-03-05),"), "2026|03|05|- 1");
    EXPECT_EQ(split("5.3."), "5|3|. dot 2");  // the tokenizer splits off the dot
    // A dot after a space isn't part of the date: the flag stays off and one token is used.
    EXPECT_EQ(split("5.3 ."), "5|3|. 1");
    EXPECT_EQ(split("3.2.1.0"), "none");
    EXPECT_EQ(split("5/3/2026/1"), "none");
    EXPECT_EQ(split("12345/3"), "none");
    // Numbers parted by spaces alone need three groups: two or four give none. The separator
    // printed is then itself a space.
    EXPECT_EQ(split("5 3 2026"), "5|3|2026|  spread 3");
    EXPECT_EQ(split("5 3 2026 7"), "none");
    EXPECT_EQ(split("5 3"), "none");
    // The dots are tokens of their own here, so three numbers and two dots make five.
    EXPECT_EQ(split("5. 3. 2026"), "5|3|2026|. spread 5");
    EXPECT_EQ(split("5. 3."), "5|3|. dot spread 4");
    EXPECT_EQ(split("5. 3. 7."), "none");
    EXPECT_EQ(split("."), "none");
    NumericDateSplit yy{{"26", "03", "05"}, 1, '.', false, false};
    // Reads 26, 03, 05 as year, month and day. Group index 3 lies past the three groups and gives
    // none.
    EXPECT_EQ(two_digit_year_first(yy), ymd(2026, 3, 5));
    EXPECT_EQ(digit_group_value(yy, 3), std::nullopt);
}

TEST(NumericDate, ReadsByDateOrder) {
    auto en = lexicons({kLanguageEn});
    auto de = lexicons({kLanguageDe});
    DateOrderContext dayfirst{true, false, DottedOrder::none};
    DateOrderContext monthfirst{false, false, DottedOrder::none};
    DateOrderContext yf{false, true, DottedOrder::day_first};
    DateOrderContext dotted_df{true, false, DottedOrder::day_first};
    struct Case {
        std::string text;
        DateOrderContext ctx;
        std::vector<const Lexicon*> lex;
        bool word;
        std::string expect;
    };
    // Today is 1 March 2026, so 5/3 can be 5 March or 3 May, both ahead, and the order picks which
    // comes first. 13/5 has one valid reading and asks nothing. 31/2 never exists, while 29/2
    // moves on to 2028. Unclear shapes need a further sign of a date: "2026.3.5" passes with
    // padding, a year-first order or a word before it, and "5.03" passes with "at 9" after it. A
    // unit such as cup or kg rules the date out.
    const Case cases[] = {
        {"5/3", dayfirst, en, false, "2026-03-05 or 2026-05-03"},
        {"5/3", monthfirst, en, false, "2026-05-03 or 2026-03-05"},
        {"13/5", dayfirst, en, false, "2026-05-13"},
        {"13/5", monthfirst, en, false, "2026-05-13"},  // month 13 fails, the other order is taken
        {"5/3 cup", dayfirst, en, false, "none"},
        {"24/7", dayfirst, en, false, "none"},
        {"24/7 at 5", monthfirst, en, false, "2026-07-24"},
        {"5.3", dayfirst, en, false, "none"},
        {"5.3", monthfirst, en, false, "none"},
        {"5.3.", dayfirst, de, true, "2026-03-05"},
        {"5.3.26", dotted_df, en, false, "2026-03-05"},
        {"5.3.48", dotted_df, en, false, "none"},   // more than 7,320 days ahead
        {"5.3.24", dotted_df, en, false, "none"},   // before the window
        {"26.03.05", yf, en, false, "2026-03-05"},
        {"2026.3.5", monthfirst, en, false, "none"},
        {"2026.3.5", monthfirst, en, true, "2026-03-05"},
        {"2026.3.5", yf, en, false, "2026-03-05"},
        {"2026.03.05", monthfirst, en, false, "2026-03-05"},
        {"2026-03-05", monthfirst, en, false, "2026-03-05"},
        {"2026/3/5", monthfirst, en, false, "2026-03-05"},
        {"1899-03-05", monthfirst, en, false, "none"},
        {"2026-02-30", monthfirst, en, false, "none"},
        {"5 3 2026", dayfirst, en, false, "none"},
        {"5 3 2026", dayfirst, en, true, "2026-03-05 or 2026-05-03"},
        {"3.2.1.0", dotted_df, de, true, "none"},
        {"31/2", dayfirst, en, false, "none"},
        {"29/2", dayfirst, en, false, "2028-02-29"},
        {"5-3", dayfirst, en, false, "none"},
        {"5-3-2026", dayfirst, en, false, "2026-03-05 or 2026-05-03"},
        {"5-3-26 kg", dayfirst, en, false, "none"},
        {"5.30 to 6", dotted_df, en, false, "none"},  // a range of times, not a date
        {"05.03", DateOrderContext{false, false, DottedOrder::month_first}, en, false, "2026-05-03"},
        {"5.03", DateOrderContext{false, false, DottedOrder::month_first}, en, false, "none"},
        {"5.03 at 9", DateOrderContext{false, false, DottedOrder::month_first}, en, false, "2026-05-03"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.text, c.ctx, c.lex, c.word), c.expect) << c.text;
}

TEST(NumericDate, AmbiguityCarriesBothReadings) {
    auto en = lexicons({kLanguageEn});
    auto t = tokenize_capture("5/3");
    // The third argument marks a deadline, which is why the options carry due_date.
    auto m = read_numeric_date(t, ymd(2026, 3, 1), true, false, {true, false, DottedOrder::none}, en);
    ASSERT_TRUE(m && m->ambiguity);
    EXPECT_EQ(m->ambiguity->kind, "date");
    EXPECT_EQ(m->ambiguity->raw_text, "5/3");
    EXPECT_EQ(m->ambiguity->prompt, "Which date is 5/3?");
    EXPECT_FLOAT_EQ(m->ambiguity->confidence, 0.6f);
    // The reading that was chosen, here day-first, leads the options.
    EXPECT_EQ(m->ambiguity->options[0].label, "Thu, Mar 5");
    EXPECT_EQ(m->ambiguity->options[1].field, "due_date");
    EXPECT_EQ(m->consumed, 1u);
}
