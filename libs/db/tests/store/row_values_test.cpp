// The stored id reader's quick path takes what the general UUID reader takes
// for the hyphenated form, and leaves every other form to it.
#include <gtest/gtest.h>

#include "store/row_values.hpp"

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
        if (quick) EXPECT_EQ(*quick, *general) << text;
    }
}

}  // namespace
}  // namespace orvane::db
