/*
 * Checks that find_elided_prefix returns the French prefix with its apostrophe, and nullopt when
 * nothing follows the apostrophe or there is none.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"

using namespace orvane::nlp;
using nlp_test::lexicons;

TEST(Elision, ElidedPrefixes) {
    auto fr = lexicons({kLanguageFr});
    EXPECT_EQ(find_elided_prefix(fr, LexTag::RemindConnector, "qu'il"), "qu'");
    EXPECT_EQ(find_elided_prefix(fr, LexTag::RemindConnector, "d'appeler"), "d'");
    EXPECT_EQ(find_elided_prefix(fr, LexTag::RemindConnector, "d'"), std::nullopt);
    EXPECT_EQ(find_elided_prefix(fr, LexTag::RemindConnector, "appeler"), std::nullopt);
}
