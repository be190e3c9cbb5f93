/*
 * Checks how dates and times written by people and other programs are read, piece by piece. Times
 * are tried as single tokens, inside phrases, and after a date that has already been read; dates
 * with month names and dates made of three number groups each have their own reader. A text that
 * does not fit gives no value instead of a guess, and nothing_after tells the caller whether words
 * were left unread behind a date. One test goes the other way, from a stored instant to the local
 * day it falls on.
 */
#include "orvane/archive/import/dates.hpp"

#include <gtest/gtest.h>

#include "orvane/base/clock_zone.hpp"
#include "orvane/testing/manual_clock.hpp"

namespace orvane::archive {
namespace {

using domain::CivilDate;
using domain::CivilTime;

// The results of both helpers are used without a check, so they must be given dates and times that
// exist.
CivilDate day(int y, int m, int d) { return *domain::new_civil_date(y, m, d); }
CivilTime hm(int h, int m, int s = 0) { return *domain::new_civil_time(h, m, s); }

TEST(ImportDates, TimeOfDayTokens) {
    struct Case {
        std::string_view token;
        // A bare number is no time: "9" and "930" need a colon, a dot, an h, or a word like am or
        // Uhr. Minutes take exactly two digits, so "9:3" and "9h3" fail. 12am is 00:00 and 12pm is
        // 12:00. "14pm" is taken as 14:00, while "13am" and "0am" are refused. Fractions of a
        // second are dropped.
        std::optional<CivilTime> time;
    } cases[] = {
        {"9am", hm(9, 0)},        {"9 AM", hm(9, 0)},       {"9.30pm", hm(21, 30)},   {"21:30", hm(21, 30)},
        {"21.30", hm(21, 30)},    {"9h", hm(9, 0)},         {"9h30", hm(9, 30)},      {"14 Uhr", hm(14, 0)},
        {"(9:00", hm(9, 0)},      {"12am", hm(0, 0)},       {"12pm", hm(12, 0)},      {"12:00:00 AM", hm(0, 0)},
        {"9:05:07", hm(9, 5, 7)}, {"9:05:07.250", hm(9, 5, 7)}, {"14pm", hm(14, 0)}, {"18hs", hm(18, 0)},
        {"7 hrs", hm(7, 0)},      {"9 p", hm(21, 0)},       {" 08:15 ", hm(8, 15)},
        {"9", std::nullopt},      {"930", std::nullopt},    {"13am", std::nullopt},   {"9 o'clock", std::nullopt},
        {"0am", std::nullopt},    {"24:00", std::nullopt},  {"9:3", std::nullopt},    {"9:300", std::nullopt},
        {"9:60", std::nullopt},   {"123:00", std::nullopt}, {"9:30h15", std::nullopt}, {"tomorrow", std::nullopt},
        {"", std::nullopt},       {"9:30 Uhr", hm(9, 30)},  {"9h3", std::nullopt},
    };
    for (const auto& k : cases) EXPECT_EQ(parse_time_of_day(k.token), k.time) << k.token;
}

TEST(ImportDates, FirstTimeOfDayInAPhrase) {
    struct Case {
        std::string_view phrase;
        // The result is text padded to two digits, "09:00", not a CivilTime. The number and its
        // marker may be separate words, as in "9 am" or "14 Uhr".
        std::optional<std::string> time;
    } cases[] = {
        {"call at 9 am tomorrow", "09:00"}, {"every day at 21:30", "21:30"}, {"jeden Montag um 14 Uhr", "14:00"},
        {"todos los días a las 9.15pm", "21:15"}, {"toda segunda às 8h30", "08:30"}, {"room 12 b", std::nullopt},
        {"every monday", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& k : cases) EXPECT_EQ(find_time_of_day(k.phrase), k.time) << k.phrase;
}

TEST(ImportDates, DueDayInTheTasksOwnZone) {
    domain::Task t;
    EXPECT_EQ(local_due_date(t, nullptr), std::nullopt);
    // The instant is chosen so that the day depends on the zone: it is 08:30 on the 6th in Tokyo
    // and 18:30 on the 5th in New York.
    t.due_date = domain::Timestamp::from_unix(1709681400);  // 2024-03-05 23:30 UTC
    EXPECT_EQ(local_due_date(t, nullptr), day(2024, 3, 5));
    EXPECT_EQ(local_due_date(t, base::find_time_zone("Asia/Tokyo")), day(2024, 3, 6));
    // The task's own zone goes before the one passed in.
    t.time_zone = "America/New_York";
    EXPECT_EQ(local_due_date(t, base::find_time_zone("Asia/Tokyo")), day(2024, 3, 5));
    // A zone name that cannot be found falls back to the zone passed in, so the day is Tokyo's
    // again.
    t.time_zone = "Not/AZone";
    EXPECT_EQ(local_due_date(t, base::find_time_zone("Asia/Tokyo")), day(2024, 3, 6));
}

TEST(ImportDates, TimeAfterADate) {
    const auto d = day(2024, 3, 5);
    struct Case {
        std::string_view rest;
        std::optional<CivilTime> time;
        // False when words remain that were not understood, with or without a time: "9:00 call
        // mum" gives 09:00 and still reports a rest. A lone comma, a weekday in brackets and short
        // linking words such as "um" or "a las" do not count as a rest.
        bool nothing_after;
    } cases[] = {
        {"T14:30", hm(14, 30), true},
        {"at 9 pm", hm(21, 0), true},
        {"(Tue) 9:00", hm(9, 0), true},
        {"9:00-10:00", hm(9, 0), false},
        {"9:00 – 10:00", hm(9, 0), false},
        {"", std::nullopt, true},
        {" , ", std::nullopt, true},
        {"tomorrow", std::nullopt, false},
        {"9:00 call mum", hm(9, 0), false},
        {"um 14 Uhr", hm(14, 0), true},
        {"à 9h30", hm(9, 30), true},
        {"a las 18:00", hm(18, 0), true},
        {"às 9:15", hm(9, 15), true},
        {"as 9:15,", hm(9, 15), true},
        {"de la tarde", std::nullopt, false},
        {"(mardi) le 8.30", hm(8, 30), true},
        {"9 a 10", std::nullopt, false},
        {"on the at of 9:00", std::nullopt, false},
        {"on, 10:00", hm(10, 0), true},
        {"（火） 9:00", hm(9, 0), true},
    };
    for (const auto& k : cases) {
        auto r = with_trailing_time("2024-03-05 " + std::string(k.rest), d, k.rest);
        EXPECT_EQ(r.time, k.time) << k.rest;
        EXPECT_EQ(r.nothing_after, k.nothing_after) << k.rest;
        EXPECT_EQ(r.date, d);
    }
    // A tail of exactly "12:00:00 AM" means a date without a time, although the same token read
    // alone gives 00:00. The tail "00:00" does mean midnight.
    EXPECT_EQ(with_trailing_time("3/5/2024 12:00:00 AM", d, "12:00:00 AM").time, std::nullopt);
    EXPECT_EQ(with_trailing_time("3/5/2024 00:00", d, "00:00").time, hm(0, 0));
}

TEST(ImportDates, DatesWithMonthNamesInFiveLanguages) {
    struct Case {
        std::string_view text;
        // Day, month and year are all needed, once each: "March 2024", a second month or a further
        // number gives no date. The year has two or four digits, so 24 becomes 2024 and 124 is
        // refused. Weekdays are passed over; in "mar 5 abr 2024" the month is April, although
        // "mar" could also be March.
        std::optional<CivilDate> date;
    } cases[] = {
        {"March 5, 2024", day(2024, 3, 5)},
        {"Tuesday, March 5th, 2024", day(2024, 3, 5)},
        {"5 März 24", day(2024, 3, 5)},
        {"Dienstag, 5. März 2024", day(2024, 3, 5)},
        {"2024 March 5th", day(2024, 3, 5)},
        {"mar 5 abr 2024", day(2024, 4, 5)},
        {"martes 5 de marzo de 2024", day(2024, 3, 5)},
        {"mardi 1er avril 2025", day(2025, 4, 1)},
        {"5 de março de 2024", day(2024, 3, 5)},
        {"quinta-feira, 7 de novembro de 2024", day(2024, 11, 7)},
        {"1º de janeiro de 2025", day(2025, 1, 1)},
        {"Fr 13 Dez 2024", day(2024, 12, 13)},
        {"15 août 2024", day(2024, 8, 15)},
        {"the 3rd of Sept 2024", day(2024, 9, 3)},
        {"5/Dec/2024", day(2024, 12, 5)},
        {"March 5", std::nullopt},
        {"March 2024", std::nullopt},
        {"31 February 2024", std::nullopt},
        {"5 March 2024 10", std::nullopt},
        {"5 March April 2024", std::nullopt},
        {"5 March 124", std::nullopt},
        {"105 March 2024", std::nullopt},
        {"5th March 2024 soon", std::nullopt},
        {"5x March 2024", std::nullopt},
    };
    for (const auto& k : cases) {
        auto r = parse_date_with_month_name(k.text, k.text.size());
        // The reading is cut down to an optional date, so a text that was refused compares equal
        // to the cases that expect none.
        EXPECT_EQ(r ? std::optional(r->date) : std::nullopt, k.date) << k.text;
        if (r) {
            EXPECT_TRUE(r->nothing_after) << k.text;
        }
    }
    std::string_view with_time = "Mar 5, 2024 at 9:30 am";
    // The second argument says where the date part ends: "Mar 5, 2024" and the blank after it are
    // 12 characters, and the remaining "at 9:30 am" is read as the time.
    auto r = parse_date_with_month_name(with_time, 12);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->date, day(2024, 3, 5));
    EXPECT_EQ(r->time, hm(9, 30));
    EXPECT_TRUE(r->nothing_after);
}

TEST(ImportDates, NumericDateOrders) {
    auto groups = [](std::string a, std::string b, std::string c, char32_t sep = U'/') {
        return NumericDateGroups{{std::move(a), std::move(b), std::move(c)}, sep};
    };
    // The flag decides when both numbers could be a month: "03", "04" is 4 March without it and 3
    // April with it.
    EXPECT_EQ(date_from_day_month(groups("03", "04", "2024"), 2024, false), day(2024, 3, 4));
    EXPECT_EQ(date_from_day_month(groups("03", "04", "2024"), 2024, true), day(2024, 4, 3));
    // With dots the day comes first even though the flag is off.
    EXPECT_EQ(date_from_day_month(groups("03", "04", "2024", U'.'), 2024, false), day(2024, 4, 3));
    // A number above 12 can just be the day, so it settles the order against the flag. With 13 in
    // both places there is no date.
    EXPECT_EQ(date_from_day_month(groups("13", "04", "2024"), 2024, false), day(2024, 4, 13));
    EXPECT_EQ(date_from_day_month(groups("13", "04", "2024"), 2024, true), day(2024, 4, 13));
    EXPECT_EQ(date_from_day_month(groups("04", "13", "2024"), 2024, true), day(2024, 4, 13));
    EXPECT_EQ(date_from_day_month(groups("13", "13", "2024"), 2024, false), std::nullopt);
    EXPECT_EQ(date_from_day_month(groups("x", "04", "2024"), 2024, false), std::nullopt);
    EXPECT_EQ(date_from_day_month(groups("+3", "04", "2024"), 2024, false), day(2024, 3, 4));
    // The year used is the one passed in, not the third group, and a negative one gives no date.
    EXPECT_EQ(date_from_day_month(groups("03", "04", "2024"), -1, false), std::nullopt);
    // Year first is for two-digit years, so "2024" is refused. The month may have one digit, but
    // the day needs two: "24", "3", "05" is read and "24", "3", "5" is not.
    EXPECT_EQ(date_from_year_first(groups("24", "3", "05")), day(2024, 3, 5));
    EXPECT_EQ(date_from_year_first(groups("2024", "03", "05")), std::nullopt);
    EXPECT_EQ(date_from_year_first(groups("24", "13", "05")), std::nullopt);
    EXPECT_EQ(date_from_year_first(groups("24", "02", "30")), std::nullopt);
    EXPECT_EQ(date_from_year_first(groups("24", "3", "5")), std::nullopt);
}

}  // namespace
}  // namespace orvane::archive
