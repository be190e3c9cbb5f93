/*
 * Instants are pairs of seconds since 1970 and nanoseconds, and these tests fix how they are
 * written and read as text. Formatting is checked against exact strings, parsing against both
 * accepted spellings and the error text for refused ones.
 */
#include <gtest/gtest.h>

#include "orvane/vault/instant.hpp"

namespace orvane::vault {
namespace {

TEST(Instant, WritesTheShortestExactFraction) {
    // The fraction has 0, 3, 6 or 9 digits, the fewest that lose nothing: 250000000 ns gives .250
    // and 1000 ns gives .000001. A year past 9999 gets a plus sign.
    const std::pair<Instant, const char*> rows[] = {
        {{0, 0}, "1970-01-01T00:00:00Z"},
        {{1741944600, 250000000}, "2025-03-14T09:30:00.250Z"},
        {{1741944600, 1000}, "2025-03-14T09:30:00.000001Z"},
        {{1741944600, 1}, "2025-03-14T09:30:00.000000001Z"},
        {{-1, 0}, "1969-12-31T23:59:59Z"},
        {{253402300800, 0}, "+10000-01-01T00:00:00Z"},
    };
    for (auto& [t, text] : rows) EXPECT_EQ(format_instant_z(t), text);
    EXPECT_EQ(format_stored_instant({0, 0}), "1970-01-01T00:00:00+00:00");
    EXPECT_EQ(format_compact_stamp({1741944600, 7000000}), "20250314T093000.007Z");
}

TEST(Instant, ReadsTheTimestampGrammar) {
    // Offsets are taken off to reach UTC, so 10:30 at +01:00 is 09:30. The bytes E2 88 92 are the
    // Unicode minus sign; the literal is split after them because the hex escape would otherwise
    // take in the digits 01.
    const std::pair<const char*, Instant> ok[] = {
        {"2025-03-14T09:30:00Z", {1741944600, 0}},
        {"2025-03-14t09:30:00z", {1741944600, 0}},
        {"2025-03-14 09:30:00UTC", {1741944600, 0}},
        {"2025-03-14T10:30:00.5+01:00", {1741944600, 500000000}},
        {"2025-03-14T08:30:00\xE2\x88\x92" "01:00", {1741944600, 0}},
    };
    for (auto& [text, want] : ok) {
        auto r = parse_datetime_text(text);
        ASSERT_TRUE(r) << text << ": " << r.error().text();
        EXPECT_EQ(*r, want) << text;
    }
    EXPECT_EQ(*parse_datetime_text("2025-03-14T09:30:00uTc"), (Instant{1741944600, 0}));
    const std::pair<const char*, const char*> bad[] = {
        {"2025-03-14T09:30", "premature end of input"},
        {"2025-03-14T09:30:00", "premature end of input"},
        {"2025-03-14X09:30:00Z", "input contains invalid characters"},
        {"2025-03-14T09:30:00Zx", "trailing input"},
        {"2025-13-14T09:30:00Z", "input is out of range"},
        {"2025-02-29T09:30:00Z", "input is out of range"},
    };
    for (auto& [text, err] : bad) EXPECT_EQ(parse_datetime_text(text).error().text(), err) << text;
    // parse_rfc3339 refuses a UTC suffix after a space, while a numeric offset is accepted.
    EXPECT_FALSE(parse_rfc3339("2025-03-14T09:30:00 UTC"));
    EXPECT_TRUE(parse_rfc3339("2025-03-14T09:30:00-05:00"));
}

}  // namespace
}  // namespace orvane::vault
