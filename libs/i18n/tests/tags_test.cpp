/*
 * Checks the helpers that clean up and take apart locale tags. Raw names from the system or a
 * setting are normalised first; the lookups then read the language, region and Unicode keywords
 * out of a tag. Text that can't be used gives no value, except for a language preference, which
 * falls back to system.
 */
#include <gtest/gtest.h>

#include "orvane/i18n/tags.hpp"

using namespace orvane::i18n;

TEST(LocaleTags, NormalisesLocaleTexts) {
    struct Case {
        const char* in;
        std::optional<std::string> out;
    };
    // An encoding after a dot or a modifier after an at sign is cut off, and Unicode spaces are
    // trimmed too. Variants are sorted, so 1994 moves ahead of biske and rozaj. A malformed
    // Unicode extension is dropped and the rest kept, but a repeated variant, a private-use part
    // or a bad language refuses the whole tag.
    const Case cases[] = {
        {"de_DE.UTF-8", "de-DE"},
        {"sr@latin", "sr"},
        {"C", std::nullopt},
        {"c", std::nullopt},
        {"POSIX", std::nullopt},
        {"posix", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"@euro", std::nullopt},
        {".UTF-8", std::nullopt},
        {"und-US", std::nullopt},
        {"EN-us-U-FW-MON", "en-US-u-fw-mon"},
        {"en-US-u-fw_mon", "en-US-u-fw-mon"},
        {"en-US-u-fw-m!n", "en-US"},
        {"en-US-u-", "en-US"},
        {"\u00a0fr_ca\u2003", "fr-CA"},
        {"zh-hant-tw", "zh-Hant-TW"},
        {"sl-rozaj-biske-1994", "sl-1994-biske-rozaj"},
        {"en-001", "en-001"},
        {"ckb-IQ", "ckb-IQ"},
        {"iw-IL", "iw-IL"},  // aliases stay as written
        {"en-US-x-private", std::nullopt},
        {"e", std::nullopt},
        {"toolonglang", std::nullopt},
        {"en-US-fonipa-fonipa", std::nullopt},
        {"Latn-US", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(normalize_locale_tag(c.in), c.out) << c.in;
}

TEST(LocaleTags, LanguagePreference) {
    EXPECT_EQ(normalize_language_preference("SYSTEM"), "system");
    EXPECT_EQ(normalize_language_preference(" "), "system");
    EXPECT_EQ(normalize_language_preference("fr_FR"), "fr-FR");
    EXPECT_EQ(normalize_language_preference("not a tag"), "system");
}

TEST(LocaleTags, SubtagLookups) {
    // The marker is found in either case of letters, and both halves come back as written. A tag
    // without an extension gives none, not an empty text.
    EXPECT_EQ(split_unicode_extension("en-US-U-ca-x").base, "en-US");
    EXPECT_EQ(split_unicode_extension("en-US-U-ca-x").extension, "ca-x");
    EXPECT_FALSE(split_unicode_extension("en-US").extension);
    EXPECT_EQ(language_subtag("PT-br"), "pt");
    EXPECT_EQ(region_subtag("pt-br-u-fw-mon"), "BR");
    EXPECT_EQ(region_subtag("pt"), std::nullopt);
    EXPECT_EQ(region_subtag("!!"), std::nullopt);

    // The key is matched without regard to case, but the value keeps its capitals, so a caller
    // that compares it has to fold it first.
    EXPECT_EQ(unicode_keyword_value("en-u-ca-gregory-FW-Sun", "fw"), "Sun");
    EXPECT_EQ(unicode_keyword_value("en-u-fw-hc-h23", "fw"), std::nullopt);  // value too short
    EXPECT_EQ(unicode_keyword_value("en-u-fw", "fw"), std::nullopt);
    EXPECT_EQ(unicode_keyword_value("en-US", "fw"), std::nullopt);

    // The lookup is case-sensitive and expects a lowercase language, which language_subtag
    // returns; not every language has an entry.
    EXPECT_EQ(default_region("iw"), "IL");
    EXPECT_EQ(default_region("it"), std::nullopt);
    EXPECT_EQ(default_region("EN"), std::nullopt);
}
