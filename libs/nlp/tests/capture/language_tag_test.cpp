/*
 * Checks that normalize_for_match maps a language tag to a capture language, ignoring outer
 * spaces, letter case and a region after "-" or "_"; unsupported, three-letter, one-letter and
 * empty tags give no value.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"

using namespace orvane::nlp;

TEST(LanguageTag, CaptureLanguageOfTag) {
    EXPECT_EQ(normalize_for_match(" DE "), kLanguageDe);
    EXPECT_EQ(normalize_for_match("de-AT"), kLanguageDe);
    EXPECT_EQ(normalize_for_match("pt_BR"), kLanguagePt);
    EXPECT_EQ(normalize_for_match("EN-us"), kLanguageEn);
    EXPECT_EQ(normalize_for_match("zh"), std::nullopt);
    EXPECT_EQ(normalize_for_match("d"), std::nullopt);
    EXPECT_EQ(normalize_for_match("eng"), std::nullopt);
    EXPECT_EQ(normalize_for_match(""), std::nullopt);
}
