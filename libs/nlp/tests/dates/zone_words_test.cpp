/*
 * Checks which words name a time zone and which stay ordinary words. "est" counts in any case, but
 * "et" and "z" need capitals, and brackets or a comma around a code are ignored.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"

using namespace orvane::nlp;

TEST(ZoneWords, ZonesOfWords) {
    struct Case {
        std::string word;
        std::optional<std::string> zone;
    };
    const Case cases[] = {
        {"est", "America/New_York"}, {"Est", "America/New_York"}, {"EST", "America/New_York"},
        {"et", std::nullopt},        {"Et", std::nullopt},        {"ET", "America/New_York"},
        {"z", std::nullopt},         {"Z", "Etc/UTC"},            {"(PST)", "America/Los_Angeles"},
        {"PST,", "America/Los_Angeles"}, {"CEST", "Europe/Paris"}, {"BST", "Europe/London"},
        {"IST", "Asia/Kolkata"},     {"Europe/Berlin", "Europe/Berlin"}, {"Mars/Base", std::nullopt},
        {"call", std::nullopt},      {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(zone_of_word(c.word), c.zone) << c.word;
    // The short-code check ignores case, so "(et)" passes although zone_of_word finds no zone in
    // "et".
    EXPECT_TRUE(is_short_zone_code("(et)"));
    EXPECT_FALSE(is_short_zone_code("EST"));
}

