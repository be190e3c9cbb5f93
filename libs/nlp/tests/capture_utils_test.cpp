/*
 * Checks the small helpers used in capture parsing: reading zone words, building match keys,
 * spotting French elisions, judging what follows a duration, and converting times and offsets. The
 * tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"

using namespace orvane::nlp;
using nlp_test::ymd;
using nlp_test::lexicons;

TEST(CaptureUtils, ZoneWords) {
    struct Case {
        std::string word;
        std::optional<std::string> zone;
    };
    // ET and Z count in capitals alone ("et" is also a plain French word), while three-letter EST
    // is read in any case. Brackets and commas around a code are dropped, and a region name must
    // exist, so Mars/Base gives none.
    const Case cases[] = {
        {"est", "America/New_York"}, {"Est", "America/New_York"}, {"EST", "America/New_York"},
        {"et", std::nullopt},        {"Et", std::nullopt},        {"ET", "America/New_York"},
        {"z", std::nullopt},         {"Z", "Etc/UTC"},            {"(PST)", "America/Los_Angeles"},
        {"PST,", "America/Los_Angeles"}, {"CEST", "Europe/Paris"}, {"BST", "Europe/London"},
        {"IST", "Asia/Kolkata"},     {"Europe/Berlin", "Europe/Berlin"}, {"Mars/Base", std::nullopt},
        {"call", std::nullopt},      {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(zone_of_word(c.word), c.zone) << c.word;
    // This check looks past case and brackets, so "(et)" counts even though zone_of_word refuses a
    // plain "et".
    EXPECT_TRUE(is_short_zone_code("(et)"));
    EXPECT_FALSE(is_short_zone_code("EST"));
}

TEST(CaptureUtils, MatchKeysAndTags) {
    // first_letter_key strips the accent, while alphanumeric_key below keeps it: "ÉTÉ" becomes
    // "été", not "ete".
    EXPECT_EQ(first_letter_key("Éclair"), "e");
    EXPECT_EQ(first_letter_key(""), "");
    EXPECT_EQ(alphanumeric_key("Dr. Who's"), "drwhos");
    EXPECT_EQ(alphanumeric_key("e-mail"), "email");
    EXPECT_EQ(alphanumeric_key("2½ cups"), "2½cups");
    EXPECT_EQ(alphanumeric_key("?!."), "");
    EXPECT_EQ(alphanumeric_key("ÉTÉ"), "été");
    EXPECT_EQ(normalize_for_match(" DE "), kLanguageDe);
    EXPECT_EQ(normalize_for_match("de-AT"), kLanguageDe);
    EXPECT_EQ(normalize_for_match("pt_BR"), kLanguagePt);
    EXPECT_EQ(normalize_for_match("EN-us"), kLanguageEn);
    EXPECT_EQ(normalize_for_match("zh"), std::nullopt);
    EXPECT_EQ(normalize_for_match("d"), std::nullopt);
    EXPECT_EQ(normalize_for_match("eng"), std::nullopt);
    EXPECT_EQ(normalize_for_match(""), std::nullopt);
    auto fr = lexicons({kLanguageFr});
    EXPECT_EQ(find_elided_prefix(fr, LexTag::RemindConnector, "qu'il"), "qu'");
    EXPECT_EQ(find_elided_prefix(fr, LexTag::RemindConnector, "d'appeler"), "d'");
    // A prefix must have something after it, so a lone "d'" gives none.
    EXPECT_EQ(find_elided_prefix(fr, LexTag::RemindConnector, "d'"), std::nullopt);
    EXPECT_EQ(find_elided_prefix(fr, LexTag::RemindConnector, "appeler"), std::nullopt);
}

TEST(CaptureUtils, TrailerFollows) {
    auto en = lexicons({kLanguageEn});
    // Index a is the first token after the duration: in "an hour at noon" tokens 0 and 1 are "an
    // hour" and the check starts at "at".
    auto check = [&](std::string_view text, std::size_t a) {
        auto t = tokenize_capture(text);
        return trailer_follows(t, a, t.size(), en);
    };
    EXPECT_TRUE(check("an hour", 2));
    EXPECT_TRUE(check("an hour #errands !low", 2));
    EXPECT_TRUE(check("an hour tomorrow at 5", 2));
    EXPECT_TRUE(check("an hour at 9:30", 2));
    EXPECT_TRUE(check("an hour at noon", 2));
    EXPECT_TRUE(check("an hour, at 5pm", 2));
    // The word "at" is not enough for a trailer: a time has to follow it. A bare # is likewise no
    // tag.
    EXPECT_FALSE(check("an hour at the office", 2));
    EXPECT_FALSE(check("an hour with mom", 2));
    EXPECT_FALSE(check("an hour #", 2));
}

TEST(CaptureUtils, ZonedTimes) {
    auto ts = *orvane::domain::Timestamp::from_unix(1'772'712'000);  // 2026-03-05T12:00:00Z
    ZonedDateTime utc{ts, "UTC", orvane::domain::civil_utc(ts)};
    auto paris = zoned_in(utc, "Europe/Paris");
    EXPECT_EQ(paris.zone, "Europe/Paris");
    EXPECT_EQ(paris.local.time.hour(), 13u);
    EXPECT_EQ(paris.instant, ts);
    EXPECT_EQ(zoned_in(utc, "Not/AZone").zone, "UTC");
    EXPECT_EQ(zoned_in(utc, std::nullopt).local, utc.local);

    orvane::base::ManualClock clock(std::chrono::system_clock::time_point(std::chrono::seconds(1'772'712'000)));
    orvane::base::FixedTimeZoneProvider zone(std::string("Asia/Tokyo"));
    auto now = now_text(clock, zone);
    EXPECT_EQ(now.local.time.hour(), 21u);
    EXPECT_EQ(now.local.date, ymd(2026, 3, 5));
}

TEST(CaptureUtils, Utf16SpansToCharacters) {
    // Offset 2 falls inside the emoji's two UTF-16 units and maps back to character 1; 9 lies past
    // the end and becomes 3.
    std::vector<TextSpan> spans{{0, 1}, {2, 3}, {4, 9}, {3, 1}};
    EXPECT_EQ(char_offset_table("a\U0001F600b", spans),
              (std::vector<TextSpan>{{0, 1}, {1, 2}, {3, 3}, {2, 1}}));
    EXPECT_EQ(char_offset_table("", {{0, 5}}), (std::vector<TextSpan>{{0, 0}}));
    EXPECT_TRUE(char_offset_table("abc", {}).empty());
}
