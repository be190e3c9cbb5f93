// The stored id and instant readers' quick paths take what the general
// readers take for the stored forms, and leave every other form to them.
#include <gtest/gtest.h>

#include "orvane/domain/time/grammar.hpp"
#include "store/row_values.hpp"

#include <string>

namespace orvane::db {
namespace {

TEST(StoredUuid, ReadsWhatTheGeneralReaderReads) {
    const char* cases[] = {
        "0000002a-0000-4000-a000-00000000002a",    // the stored form
        "0000002A-0000-4000-A000-00000000002A",    // capitals
        "{0000002a-0000-4000-a000-00000000002a}",  // braces: the general reader's
        "0000002a000040000a00000000000002a",       // 33 digits
        "0000002a00004000a00000000000002a",        // 32 digits
        "0000002a-0000-4000-a000-00000000002g",    // not hex at the end
        "g000002a-0000-4000-a000-00000000002a",    // not hex at the start
        "0000002a-0000-4000-a000000000000002a",    // a hyphen missing
        "0000002a-0000-4000-a000-00000000002",     // one digit short
        "",
    };
    for (const char* text : cases) {
        const auto quick = parse_stored_uuid(text);
        const auto general = base::Uuid::parse(text);
        ASSERT_EQ(quick.has_value(), general.has_value()) << text;
        if (quick) {
            EXPECT_EQ(*quick, *general) << text;
        }
    }
}

TEST(StoredUuid, EveryDigitPlaceTakesHexAndOnlyHex) {
    // Bytes on both sides of each range of hex digits, at the first and last
    // place of every group of digits.
    const char bytes[] = {'0', '9', '/', ':', 'A', 'F', '@', 'G', 'a', 'f', '`', 'g', ' ', '-', '\xc3', '\x7f'};
    const std::size_t places[] = {0, 7, 9, 12, 14, 17, 19, 22, 24, 27, 28, 35};
    const std::string base = "0123abcd-ef45-6789-ABCD-ef0123456789";
    for (const auto at : places) {
        for (const char b : bytes) {
            std::string text = base;
            text[at] = b;
            const auto quick = parse_stored_uuid(text);
            const auto general = base::Uuid::parse(text);
            ASSERT_EQ(quick.has_value(), general.has_value()) << text;
            if (quick) {
                EXPECT_EQ(*quick, *general) << text;
            }
        }
    }
    EXPECT_EQ(parse_stored_uuid(base)->to_string(), "0123abcd-ef45-6789-abcd-ef0123456789");
}

TEST(StoredInstant, TheQuickFormReadsWhatTheGeneralReaderReads) {
    struct Case {
        const char* text;
        bool quick;  // whether the quick form takes it
    };
    const Case cases[] = {
        {"1970-01-01T00:00:00+00:00", true},
        {"2025-03-20T13:45:07+00:00", true},
        {"2025-03-20T13:45:07Z", true},
        {"1969-12-31T23:59:59+00:00", true},  // before the epoch
        {"0000-01-01T00:00:00+00:00", true},
        {"0400-03-01T00:00:00+00:00", true},
        {"2024-02-29T12:00:00+00:00", true},  // leap day
        {"2000-02-29T12:00:00+00:00", true},  // a leap century
        {"2100-02-29T12:00:00+00:00", false},  // no leap day that century
        {"2023-02-29T12:00:00+00:00", false},
        {"2025-04-31T00:00:00+00:00", false},
        {"2025-12-31T23:59:59+00:00", true},
        {"2025-13-01T00:00:00+00:00", false},
        {"2025-00-10T00:00:00+00:00", false},
        {"2025-01-00T00:00:00+00:00", false},
        {"2025-01-01T24:00:00+00:00", false},
        {"2025-01-01T23:60:00+00:00", false},
        {"2016-12-31T23:59:60+00:00", false},  // a leap second: the general reader's
        {"9999-12-31T23:59:59+00:00", false},  // past the last instant
        {"2025-01-01t10:00:00+00:00", false},  // lower-case t: the general reader's
        {"2025-01-01 10:00:00+00:00", false},
        {"2025-01-01T10:00:00+01:00", false},
        {"2025-01-01T10:00:00.250+00:00", false},
        {"2025-01-01T10:00:00z", false},
        {"2025-01-01T10:00:00", false},
        {"2025-01-01T1a:00:00+00:00", false},
        {"2025-01-01T10:00:00+00:0", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const auto quick = detail::stored_instant_form(c.text);
        EXPECT_EQ(quick.has_value(), c.quick) << c.text;
        const auto general = domain::parse_rfc3339_timestamp(c.text);
        if (quick) {
            ASSERT_TRUE(general.has_value()) << c.text;
            EXPECT_EQ(*quick, *general) << c.text;
        }
        const auto read = parse_stored_instant(c.text);
        ASSERT_EQ(read.has_value(), general.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(*read, *general) << c.text;
        }
    }
}

}  // namespace
}  // namespace orvane::db
