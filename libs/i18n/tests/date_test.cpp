/*
 * Pins the visible results of the date functions by tables of locale tags. Formatting is checked
 * per length and for years before 1, then the rules for valid dates are checked through both the
 * validator and the formatter. The last tests read the numeric order of a locale and apply the
 * user's setting on top of it.
 */
#include <gtest/gtest.h>

#include "orvane/i18n/date_format.hpp"
#include "orvane/i18n/date_order.hpp"

using namespace orvane::i18n;

TEST(LocaleDates, FormatsPerLocaleAndLength) {
    struct Case {
        const char* tag;
        int y, m, d;
        DateLength len;
        const char* out;
    };
    // Years are astronomical: year 0 is 1 BC, so a year y below 1 is written as 1 - y, and -43
    // becomes 44 BC.
    const Case cases[] = {
        {"en", 2026, 11, 17, DateLength::long_, "November 17, 2026"},
        {"en", 2026, 11, 17, DateLength::medium, "Nov 17, 2026"},
        {"en", 2026, 11, 17, DateLength::short_, "11/17/2026"},
        {"en-GB", 2026, 11, 17, DateLength::long_, "17 November 2026"},
        {"fr", 2026, 11, 17, DateLength::long_, "17 novembre 2026"},
        {"fr", 2026, 11, 17, DateLength::short_, "17/11/2026"},
        {"de", 2026, 11, 17, DateLength::long_, "17. November 2026"},
        {"de", 2026, 11, 17, DateLength::medium, "17. Nov. 2026"},
        {"es", 2026, 11, 17, DateLength::long_, "17 de noviembre de 2026"},
        {"pt-BR", 2026, 11, 17, DateLength::long_, "17 de novembro de 2026"},
        {"ja", 2026, 11, 17, DateLength::short_, "2026/11/17"},
        {"en-US-u-ca-japanese", 2026, 11, 17, DateLength::medium, "Nov 17, 2026"},  // always Gregorian
        {"en_US.UTF-8", 2026, 1, 2, DateLength::medium, "Jan 2, 2026"},           // normalised first
        {"en", 0, 3, 1, DateLength::long_, "March 1, 1 BC"},
        {"en", -43, 3, 15, DateLength::medium, "Mar 15, 44 BC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_date_in_locale(c.tag, int16_t(c.y), uint8_t(c.m), uint8_t(c.d), c.len), c.out) << c.tag;
    // Before 1582 the days are still Gregorian: 1000-03-01 follows 1000-02-28.
    EXPECT_EQ(format_date_in_locale("en", 1000, 3, 1, DateLength::medium), "Mar 1, 1000");
    // An unparsable tag still formats, in the root locale's style.
    auto root = format_date_in_locale("_", 2026, 11, 17, DateLength::short_);
    // The result is optional, so the test has to stop here before it is dereferenced.
    ASSERT_TRUE(root);
    // Looks for the year alone, so the test does not depend on how the root locale arranges the
    // parts.
    EXPECT_NE(root->find("2026"), std::string::npos);
}

// The Gregorian leap rule also holds before year 1: -4 divides by 4 and has a February 29, while
// -1 has none. 2000 divides by 400 and is a leap year; 1900 and 1500 are not.
TEST(LocaleDates, ValidatesDates) {
    EXPECT_TRUE(is_valid_civil_date(2024, 2, 29));
    EXPECT_TRUE(is_valid_civil_date(2000, 2, 29));
    EXPECT_TRUE(is_valid_civil_date(-4, 2, 29));
    EXPECT_TRUE(is_valid_civil_date(-9999, 1, 1));
    // Bad dates go to the formatter rather than the validator, which shows that it returns no
    // value for them. 10000 and -10000 fit in int16_t, so they arrive unchanged and test the
    // limits of the year.
    for (auto [y, m, d] : {std::tuple{1900, 2, 29}, {2023, 2, 29}, {2024, 0, 1}, {2024, 13, 1}, {2024, 1, 0},
                           {2024, 4, 31}, {10000, 1, 1}, {-10000, 1, 1}, {-1, 2, 29}, {1500, 2, 29}})
        EXPECT_FALSE(format_date_in_locale("en", int16_t(y), uint8_t(m), uint8_t(d), DateLength::long_)) << y << m << d;
}

TEST(NumericDateOrderTest, ByLocale) {
    struct Case {
        const char* tag;
        NumericDateOrder want;
    };
    // The region matters, not just the language: en-US gives {1, 0, 2} but en-GB {0, 0, 2}, and
    // fr-FR, fr-CA and fr-CH all differ.
    const Case cases[] = {
        {"en-US", {1, 0, 2}}, {"en", {1, 0, 2}},  {"en-CA", {1, 1, 2}},  {"en-GB", {0, 0, 2}},
        {"en-AU", {0, 0, 2}}, {"en-IN", {0, 0, 2}}, {"en-001", {0, 0, 2}}, {"de-DE", {0, 0, 0}},
        {"de-AT", {0, 0, 0}}, {"hu", {1, 1, 1}},  {"ko-KR", {1, 1, 1}},  {"ja-JP", {1, 1, 2}},
        {"fr-FR", {0, 0, 2}}, {"fr-CA", {1, 1, 2}}, {"fr-CH", {0, 0, 0}},  {"zh-CN", {1, 1, 2}},
        {"zh-HK", {0, 0, 2}}, {"sv-SE", {0, 1, 2}}, {"sv-FI", {0, 0, 0}},  {"kk-CN", {0, 0, 2}},
        {"es-PA", {1, 0, 2}}, {"it-CH", {0, 0, 0}}, {"en-KR", {1, 0, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(locale_date_order(c.tag), c.want) << c.tag;
}

// A choice by the user sets the first number, 1 for month first and 0 for day first, and the
// second comes out as 0. The third may follow: ko-KR is {1, 1, 1} and becomes {0, 0, 0} with day
// first but {1, 0, 1} with month first. Automatic leaves the locale's order alone.
TEST(NumericDateOrderTest, UserChoiceOverLocale) {
    EXPECT_EQ(apply_capture_date_order(CaptureDateOrder::month_first, locale_date_order("de-DE")), (NumericDateOrder{1, 0, 0}));
    EXPECT_EQ(apply_capture_date_order(CaptureDateOrder::day_first, locale_date_order("ko-KR")), (NumericDateOrder{0, 0, 0}));
    EXPECT_EQ(apply_capture_date_order(CaptureDateOrder::month_first, locale_date_order("ko-KR")), (NumericDateOrder{1, 0, 1}));
    EXPECT_EQ(apply_capture_date_order(CaptureDateOrder::day_first, locale_date_order("en-US")), (NumericDateOrder{0, 0, 2}));
    EXPECT_EQ(apply_capture_date_order(CaptureDateOrder::automatic, locale_date_order("en-CA")), (NumericDateOrder{1, 1, 2}));
    // A setting with different capitals is not recognised and falls back to automatic.
    EXPECT_EQ(capture_date_order_from_setting("Month_first"), CaptureDateOrder::automatic);
}
