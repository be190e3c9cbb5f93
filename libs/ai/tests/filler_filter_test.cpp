/*
 * Checks which step titles count as filler under a language tag, the sizes of the phrase lists,
 * and the clean-up of titles.
 */
#include <gtest/gtest.h>

#include "offline/filler_phrases.hpp"
#include "orvane/ai/offline/filler_filter.hpp"

namespace orvane::ai::offline {
namespace {

TEST(FillerFilter, PhrasesWaitingAndDeviceSteps) {
    struct Case {
        std::string title, tag;
        bool filler;
    };
    // The German phrase counts under "de" only, while the English "Keep going" also counts under
    // "it". Waiting titles count in the "en" rows but not in the "es" ones. Eight words ending in
    // "app" are still a device step and nine are not. What follows a comma matters too: "then the
    // inbox" stays filler, "then write the summary" is real work.
    const Case cases[] = {
        {"Keep going until the report is done", "en", true},
        {"Hak es ab, wenn du fertig bist", "de", true},
        {"Hak es ab, wenn du fertig bist", "en", false},
        {"Hak es ab, wenn du fertig bist", "it", false},
        {"Keep going", "it", true},
        {"Wait for the plumber to call back", "en", true},
        {"Wait", "en", false},
        {"Open the banking app", "en", true},
        {"Open the app and pay the electricity bill", "en", false},
        {"Open the garage door", "en", false},
        {"Tap", "en", false},
        {"Open one two three four five six seven app", "en", false},
        {"Open one two three four five six app", "en", true},
        {"Until it\u2019s done", "en", true},
        {"  OPEN   the   App ", "en", true},
        {"Open the app, then the inbox", "en", true},
        {"Open the app, then write the summary", "en", false},
        {"Open the app,", "en", false},
        {"Espera a que llegue el fontanero", "es", false},
        {"Wait for the call", "es", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_filler_step(c.title, c.tag), c.filler) << c.title << " (" << c.tag << ")";
}

// Adding or removing a phrase means changing the count here as well.
TEST(FillerFilter, ListsHaveTheirStatedSizes) {
    EXPECT_EQ(filler_phrases("en").size(), 15u);
    for (const char* lang : {"de", "es", "fr", "pt-BR"}) EXPECT_EQ(filler_phrases(lang).size(), 5u) << lang;
    EXPECT_EQ(waiting_leads().size(), 4u);
    EXPECT_EQ(device_leads().size(), 14u);
    EXPECT_EQ(device_words().size(), 21u);
    // The curly quote becomes a straight one, the runs of blanks and the tab become single spaces,
    // the ends are trimmed and the letters lower-cased.
    EXPECT_EQ(normalize_step_title("  It\u2018s   A\tTest "), "it's a test");
}

}  // namespace
}  // namespace orvane::ai::offline
