/*
 * Checks that names count as equal after trimming, collapsing whitespace, case folding and Unicode
 * normalisation.
 */
#include "orvane/domain/name_key.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "orvane/base/clock.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/time/time_values.hpp"

using namespace orvane::domain;

namespace {

TEST(NameKey, CollapsesFoldsAndNormalises) {
    struct Case { const char* a; const char* b; bool equal; };
    // Folding can change the length, as ß matches SS, and a no-break space counts as a space.
    // Spaces are collapsed but not removed, so HomeOffice differs from home office.
    const Case cases[] = {
        {"Groceries", "  groceries ", true},
        {"Stra\u00dfe", "STRASSE", true},
        {"caf\u00e9", "cafe\u0301", true},
        {"Home  Office", "home office", true},
        {"HomeOffice", "home office", false},
        {"Home\tOffice", "home\u00a0office", true},
        {"   ", "", true},
        {"deep-work", "deep work", false},
    };
    for (const auto& c : cases) EXPECT_EQ(names_equal(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(name_key("  Deep \n Work "), "deep work");
}

}  // namespace
