/*
 * Checks the small readers that turn single words into counts, day numbers and roles, and the date
 * arithmetic used beside them. Readers get the lexicons of the languages in play, so the same word
 * can be judged differently under another language. The date helpers get their reference day as an
 * argument, which keeps the expectations independent of the clock. A reading that fails is
 * expected as an empty optional or false.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"

using namespace orvane::nlp;
using nlp_test::ymd;
using nlp_test::lexicons;

TEST(WordReaders, CountsAndDayNumbers) {
    auto en = lexicons({kLanguageEn});
    auto de = lexicons({kLanguageDe});
    // A leading plus is accepted, but a sign alone, a minus or an empty text is no count.
    EXPECT_EQ(parse_count(en, "+5"), 5u);
    EXPECT_EQ(parse_count(en, "+"), std::nullopt);
    EXPECT_EQ(parse_count(en, "-"), std::nullopt);
    EXPECT_EQ(parse_count(en, "-5"), std::nullopt);
    EXPECT_EQ(parse_count(en, ""), std::nullopt);
    EXPECT_EQ(parse_count(en, "4294967295"), 4294967295u);
    // One above the largest 32-bit unsigned value is refused, not wrapped round to 0.
    EXPECT_EQ(parse_count(en, "4294967296"), std::nullopt);
    EXPECT_EQ(parse_count(en, "twelve"), 12u);
    EXPECT_EQ(parse_count(de, "fünf"), 5u);
    EXPECT_EQ(day_of_month_number(en, "15th"), 15u);
    EXPECT_EQ(day_of_month_number(en, "15TH"), 15u);
    EXPECT_EQ(day_of_month_number(en, "15"), 15u);
    // Only 1 to 31 can be a day of the month, so 32 and 0 are refused with or without a suffix.
    EXPECT_EQ(day_of_month_number(en, "32nd"), std::nullopt);
    EXPECT_EQ(day_of_month_number(en, "0"), std::nullopt);
    // Unlike day_of_month_number, this reader needs the suffix, so a bare "15" is not enough.
    EXPECT_EQ(suffixed_day_number(en, "15"), std::nullopt);
    EXPECT_EQ(suffixed_day_number(de, "3."), 3u);
    EXPECT_EQ(suffixed_day_number(lexicons({kLanguageEs}), "1º"), 1u);
}

TEST(WordReaders, RolesAndBoundaries) {
    auto en = lexicons({kLanguageEn});
    auto de = lexicons({kLanguageDe});
    auto fr = lexicons({kLanguageFr});
    auto t = tokenize_capture("5 friends at 5 kg , #x tomorrow");
    EXPECT_FALSE(is_date_boundary(en, &t[1]));  // unknown word: no boundary
    EXPECT_TRUE(is_date_boundary(en, &t[2]));   // "at"
    EXPECT_FALSE(is_date_boundary(en, &t[4]));  // a measure unit
    EXPECT_TRUE(is_date_boundary(en, &t[5]));
    EXPECT_TRUE(is_date_boundary(en, &t[6]));
    // A null pointer stands for no token at this place: it counts as a boundary, but below it is
    // no quantity.
    EXPECT_TRUE(is_date_boundary(en, nullptr));
    EXPECT_TRUE(is_quantity_token(en, &t[4]));
    EXPECT_FALSE(is_quantity_token(en, &t[7]));
    EXPECT_FALSE(is_quantity_token(en, nullptr));
    for (std::string s : {"$", "€", "\u20BA", "\u20B8", "%", "\u00D7"}) {
        // Only the text is set; the other fields keep their defaults, so the answer rests on the
        // symbol itself.
        CaptureToken tok{.text = s};
        EXPECT_TRUE(is_quantity_token(en, &tok)) << s;
    }
    CaptureToken h{.text = "h"};
    EXPECT_FALSE(is_quantity_token(en, &h));  // one-letter unit forms are no quantity
    CaptureToken mins{.text = "mins"};
    EXPECT_TRUE(is_quantity_token(en, &mins));
    EXPECT_TRUE(is_minute_unit(en, "min"));
    EXPECT_FALSE(is_minute_unit(en, "hours"));

    auto u = tokenize_capture("17 Uhr um");
    EXPECT_TRUE(is_oclock_at(de, u, 1));
    EXPECT_FALSE(is_oclock_at(en, u, 1));
    // An index past the last token answers false.
    EXPECT_FALSE(is_oclock_at(de, u, 9));
    auto fh = tokenize_capture("9 h");
    EXPECT_FALSE(is_oclock_at(fr, fh, 1));  // "h" is also an hour unit in French
    EXPECT_TRUE(at_word_of_dot_language(de, u[2]));
    // The temporary token list lives until the whole expression ends, so its first token can be
    // passed straight to the call.
    EXPECT_FALSE(at_word_of_dot_language(fr, tokenize_capture("à")[0]));
    EXPECT_TRUE(is_at_word(en, tokenize_capture("@")[0]));
    EXPECT_TRUE(is_folded_at_word(fr, tokenize_capture("a")[0]));  // matches "à" only through folding
    EXPECT_FALSE(is_folded_at_word(fr, tokenize_capture("vers")[0]));
    // Portuguese "as" counts because only folding makes it "às"; the exact spelling in the next
    // check does not.
    EXPECT_TRUE(is_folded_at_word(lexicons({kLanguagePt}), tokenize_capture("as")[0]));
    EXPECT_FALSE(is_folded_at_word(lexicons({kLanguagePt}), tokenize_capture("às")[0]));
    auto ac = tokenize_capture("after done before");
    EXPECT_TRUE(is_after_completion_at(en, ac, 0));
    EXPECT_FALSE(is_after_completion_at(en, ac, 1));
    EXPECT_TRUE(is_remind_connector(en, tokenize_capture("to")[0]));
    EXPECT_TRUE(is_quantity_word(en, "times"));
}

TEST(WordReaders, DateHelpers) {
    EXPECT_EQ(end_of_month(ymd(2024, 2, 10)), ymd(2024, 2, 29));
    EXPECT_EQ(end_of_month(ymd(2026, 2, 10)), ymd(2026, 2, 28));
    EXPECT_EQ(saturday_of_week(ymd(2026, 3, 2)), ymd(2026, 3, 7));  // Monday
    // The week runs from Monday to Sunday, so a Sunday gets the Saturday just before it.
    EXPECT_EQ(saturday_of_week(ymd(2026, 3, 8)), ymd(2026, 3, 7));  // Sunday
    EXPECT_EQ(this_weekend(ymd(2026, 3, 5)), ymd(2026, 3, 7));
    EXPECT_EQ(this_weekend(ymd(2026, 3, 7)), ymd(2026, 3, 7));
    // A Sunday is still in the weekend and stays itself, where saturday_of_week would step back a
    // day.
    EXPECT_EQ(this_weekend(ymd(2026, 3, 8)), ymd(2026, 3, 8));
    EXPECT_EQ(end_of_work_week(ymd(2026, 3, 3)), ymd(2026, 3, 6));
    EXPECT_EQ(end_of_work_week(ymd(2026, 3, 8)), ymd(2026, 3, 8));
    EXPECT_EQ(roll_to_coming_year(ymd(2026, 1, 31), ymd(2026, 3, 5)), ymd(2027, 1, 31));
    // The date has passed, so it moves to 2025, which has no 29 February, and is cut to the 28th.
    // A date equal to the reference day, as in the next check, has not passed and stays.
    EXPECT_EQ(roll_to_coming_year(ymd(2024, 2, 29), ymd(2024, 3, 5)), ymd(2025, 2, 28));
    EXPECT_EQ(roll_to_coming_year(ymd(2026, 3, 5), ymd(2026, 3, 5)), ymd(2026, 3, 5));
    EXPECT_EQ(next_day_of_month(ymd(2026, 3, 5), 20), ymd(2026, 3, 20));
    EXPECT_EQ(next_day_of_month(ymd(2026, 3, 5), 2), ymd(2026, 4, 2));
    // Day 30 is already past on 31 January, so the search moves to February and is cut to its last
    // day, the 28th.
    EXPECT_EQ(next_day_of_month(ymd(2026, 1, 31), 30), ymd(2026, 2, 28));
    EXPECT_EQ(next_day_of_month(ymd(2026, 4, 5), 31), ymd(2026, 4, 30));
    // Here the day is not cut to fit: 29 February waits for the next leap year, 2028, and 30
    // February has no answer.
    EXPECT_EQ(next_month_day(2, 29, ymd(2026, 3, 5)), ymd(2028, 2, 29));
    EXPECT_EQ(next_month_day(2, 30, ymd(2026, 3, 5)), std::nullopt);
    EXPECT_EQ(next_month_day(3, 5, ymd(2026, 3, 5)), ymd(2026, 3, 5));
    // 1 January 9999 has passed and the next one would fall in year 10000, beyond the supported
    // dates.
    EXPECT_EQ(next_month_day(1, 1, ymd(9999, 3, 5)), std::nullopt);
    EXPECT_EQ(end_of_work_week(ymd(9999, 12, 31)), ymd(9999, 12, 31));
    EXPECT_EQ(saturday_of_week(ymd(9999, 12, 31)), std::nullopt);  // a Friday: its Saturday is out of range

    auto y = tokenize_capture(", 2027 x 1999 2101");
    auto r = read_year_after(y);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->year, 2027);
    // The count includes the comma before the year, so a caller can skip both tokens.
    EXPECT_EQ(r->consumed, 2u);
    // The view starts at token 3, which is 1999; that year and 2101 are both refused, and a view
    // starting past the end reads nothing.
    EXPECT_FALSE(read_year_after(TokenView(y, 3)));
    EXPECT_FALSE(read_year_after(TokenView(y, 4)));
    EXPECT_FALSE(read_year_after(TokenView(y, 9)));
}
