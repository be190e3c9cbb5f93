/*
 * Checks how date_from_parsed_fields judges one set of fields that is changed step by step, so
 * each expectation depends on the fields set before it.
 */
#include "orvane/domain/time/grammar.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "orvane/base/clock.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/time/time_values.hpp"

using namespace orvane::domain;

namespace {

CivilDate day(int y, int m, int d) { return new_civil_date(y, m, d).value(); }

TEST(ParsedFieldsDate, ChecksPresenceRangeAndWeekday) {
    ParsedFields f;
    f.year = 2024;
    f.month = 2;
    EXPECT_EQ(date_from_parsed_fields(f).error(), TimeParseError::not_enough());
    f.day = 30;
    EXPECT_EQ(date_from_parsed_fields(f).error(), TimeParseError::out_of_range());
    f.day = 29;
    EXPECT_EQ(date_from_parsed_fields(f).value(), day(2024, 2, 29));
    f.weekday = 3;  // Thursday
    EXPECT_EQ(date_from_parsed_fields(f).value(), day(2024, 2, 29));
    // Counted from Monday as 0, this contradicts the Thursday that the date falls on.
    f.weekday = 0;
    EXPECT_EQ(date_from_parsed_fields(f).error(), TimeParseError::impossible());
    // The weekday is cleared first so that the year alone decides the next error.
    f.weekday.reset();
    f.year = 262'143;
    EXPECT_EQ(date_from_parsed_fields(f).error(), TimeParseError::out_of_range());
}

}  // namespace
