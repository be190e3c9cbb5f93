/*
 * Checks the built-in list of interface languages, the parser for such lists and the text
 * transforms behind the two pseudo-locales. The environment decides whether en-XA and en-XB join
 * the list, so FixedEnvironment supplies it here. A document that can't be read gives a list with
 * English alone instead of an error.
 */
#include <gtest/gtest.h>

#include "orvane/i18n/languages.hpp"

using namespace orvane::i18n;

TEST(LanguageList, EmbeddedListAndPseudoLocales) {
    const auto& list = embedded_languages();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0], (LanguageEntry{"en", "English", LanguageStatus::reviewed}));
    EXPECT_EQ(list[4], (LanguageEntry{"pt-BR", "Português (Brasil)", LanguageStatus::draft}));

    // Only the exact text 1 adds the pseudo-locales, so padded, zero-led and empty values leave
    // the five embedded entries.
    for (const char* v : {"true", "01", " 1", ""})
        EXPECT_EQ(available_languages(FixedEnvironment({{"ORVANE_DEV_SANDBOX", v}})).size(), 5u) << v;
    FixedEnvironment pseudo({{"ORVANE_DEV_SANDBOX", "1"}});
    auto with_pseudo = available_languages(pseudo);
    ASSERT_EQ(with_pseudo.size(), 7u);
    EXPECT_EQ(with_pseudo[5].tag, "en-XA");
    EXPECT_EQ(with_pseudo[6].native_name, "\u202EPseudo RTL\u202C");

    EXPECT_EQ(message_locale("EN-xa", pseudo), "EN-xa");
    EXPECT_EQ(message_locale("EN-xa", FixedEnvironment{}), "en");
    EXPECT_EQ(message_locale("de", FixedEnvironment{}), "de");
    EXPECT_TRUE(is_pseudo_locale("en-xb"));
    EXPECT_FALSE(is_pseudo_locale("en-XAA"));
}

TEST(LanguageList, UnreadableDocumentsFallBackToEnglish) {
    // One bad entry is enough to discard the whole document, so neither fr nor de appears beside
    // English.
    const char* docs[] = {
        "not json",
        R"({"languages":[{"tag":"fr","status":"unknown"}]})",
        R"({"languages":[{"tag":"fr","tag":"de","status":"draft"}]})",
        R"({"languages":[{"native_name":"Français","status":"draft"}]})",
    };
    for (const char* d : docs)
        EXPECT_EQ(parse_language_list(d), (std::vector<LanguageEntry>{{"en", "English", LanguageStatus::reviewed}}))
            << d;
    // English is put first when the document leaves it out, a null native_name is accepted and the
    // unknown key x is ignored, so one entry becomes two.
    auto no_en = parse_language_list(R"({"languages":[{"tag":"fr","native_name":null,"status":"draft","x":1}]})");
    ASSERT_EQ(no_en.size(), 2u);
    EXPECT_EQ(no_en[0].tag, "en");
    EXPECT_EQ(no_en[1], (LanguageEntry{"fr", std::nullopt, LanguageStatus::draft}));
}

TEST(PseudoLocales, Transforms) {
    struct Case {
        const char* in;
        const char* accent;
    };
    // In these cases a doubled vowel lengthens the text and no tildes follow; text without one is
    // padded, so Sky gets two tildes and Try 2x three.
    const Case cases[] = {
        {"Hello", "Ĥééļļöö"},
        {"Quit", "Ǫûûîîţ"},
        {"Sky", "Šķý~~"},
        {"Sync", "Šýñç~~"},
        {"Open ", "ÖÖþééñ "},
        {"Try 2x", "Ţŕý 2ẋ~~~"},
        {"", ""},
        {"   ", "   "},
        {"é", "é~"},
    };
    for (const auto& c : cases) EXPECT_EQ(pseudo_accent(c.in), c.accent) << c.in;
    EXPECT_EQ(pseudo_rtl("Quit"), "\u202EQuit\u202C");
    EXPECT_EQ(pseudo_rtl("  "), "  ");
    EXPECT_EQ(pseudo_rtl(""), "");
}
