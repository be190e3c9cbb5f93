/*
 * Checks how the program settles its locale, from raw operating system text to the shared record.
 * detect_system_locale turns a locale source and the environment into a SystemLocale,
 * resolve_locale combines that with the two preferences and the language list, and Localisation
 * holds the result for its callers. Fixed sources and environments replace the machine's own,
 * except where the POSIX source asks the C library about a locale.
 */
#include <gtest/gtest.h>

#include "orvane/i18n/locale.hpp"
#include "orvane/i18n/localisation.hpp"

using namespace orvane::i18n;

namespace {

// With from_env left false, a system language counts only if its list entry is reviewed, so a case
// that expects a draft has to pass true.
SystemLocale system_with(std::vector<std::string> ui, std::optional<std::string> format = std::nullopt,
                         bool from_env = false) {
    return SystemLocale{std::move(ui), std::move(format), from_env};
}

const std::vector<LanguageEntry>& list() { return embedded_languages(); }

}  // namespace

TEST(LocaleDetection, FormatLocaleCarriesFirstDayAndHourCycle) {
    struct Case {
        std::string name;
        std::optional<int> day;
        std::optional<std::string> pattern;
        std::optional<std::string> expected;
    };
    // Days count from Monday as 0, so 6 gives fw-sun and 7 is out of range and dropped. A pattern
    // with percent signs is read by its directives, which is why the plain h in "%M min h" says
    // nothing, while "no hour" has none and its first unquoted h gives h12. Keywords already in
    // the name are replaced: ca-buddhist is gone from the result. The C locale gives no format
    // locale, whatever the day and pattern say.
    const Case cases[] = {
        {"de-DE_phoneb", 0, "HH:mm:ss", "de-DE-u-fw-mon-hc-h23"},
        {"de_DE.UTF-8", 0, "%T", "de-DE-u-fw-mon-hc-h23"},
        {"en_US.UTF-8", 6, "%r", "en-US-u-fw-sun-hc-h12"},
        {"en-US", std::nullopt, "'h'H", "en-US-u-hc-h23"},  // quoted h is skipped
        {"en-US-u-ca-buddhist", std::nullopt, "%l:%M %p", "en-US-u-hc-h12"},
        {"fr-FR", 7, "%M min h", "fr-FR"},
        {"fr-FR", std::nullopt, "no hour", "fr-FR-u-hc-h12"},
        {"fr-FR", std::nullopt, std::nullopt, "fr-FR"},
        {"C", 0, "%H", std::nullopt},
    };
    for (const auto& c : cases) {
        FixedLocaleSource src;
        src.locale_name = c.name;
        src.first_day = c.day;
        src.time_format = c.pattern;
        EXPECT_EQ(detect_system_locale(src, FixedEnvironment{}).format_locale, c.expected) << c.name;
    }
}

TEST(LocaleDetection, PreferredLanguagesAndOverrides) {
    FixedLocaleSource src;
    // The first and third names both normalise to fr-FR and are kept once, at the first position;
    // C names no language and is dropped.
    src.ui_languages = {"fr_FR.UTF-8", "C", "fr-FR", "de"};
    src.locale_name = "fr_FR.UTF-8";
    auto sys = detect_system_locale(src, FixedEnvironment{});
    EXPECT_EQ(sys.preferred_ui_languages, (std::vector<std::string>{"fr-FR", "de"}));
    EXPECT_FALSE(sys.language_from_env);

    // The language override replaces the whole system list instead of going in front of it, so de
    // is gone as well.
    FixedEnvironment env({{"ORVANE_LANGUAGE", "pt_PT"}, {"ORVANE_REGION_FORMAT", "en-GB"}});
    sys = detect_system_locale(src, env);
    EXPECT_EQ(sys.preferred_ui_languages, std::vector<std::string>{"pt-PT"});
    EXPECT_TRUE(sys.language_from_env);
    EXPECT_EQ(sys.format_locale, "en-GB");

    // Overrides that don't normalise to a tag are ignored, as if unset: the format locale comes
    // from the source again, and the language doesn't count as chosen by the environment.
    FixedEnvironment bad({{"ORVANE_LANGUAGE", "\xff"}, {"ORVANE_REGION_FORMAT", "C"}});
    sys = detect_system_locale(src, bad);
    EXPECT_FALSE(sys.language_from_env);
    EXPECT_EQ(sys.format_locale, "fr-FR");
}

TEST(LocaleDetection, PosixEnvironmentOrder) {
    // LANGUAGE is split at its colons and LANG follows as the last choice, while LC_TIME beats
    // LANG for formats. The names come back raw, encoding suffix included, because
    // detect_system_locale does the normalising.
    FixedEnvironment env({{"LANGUAGE", "de:fr"}, {"LANG", "es_ES.UTF-8"}, {"LC_TIME", "en_GB.UTF-8"}});
    PosixLocaleSource src(env);
    EXPECT_EQ(src.preferred_ui_languages(), (std::vector<std::string>{"de", "fr", "es_ES.UTF-8"}));
    EXPECT_EQ(src.default_locale_name(), "en_GB.UTF-8");
    // A C locale in LC_ALL switches the LANGUAGE list off, so de must not show up here.
    FixedEnvironment c_locale({{"LANGUAGE", "de"}, {"LC_ALL", "C"}});
    EXPECT_EQ(PosixLocaleSource(c_locale).preferred_ui_languages(), std::vector<std::string>{"C"});

    // The C library answers for locales it has; the C locale always exists.
    FixedEnvironment none;
    PosixLocaleSource libc(none);
    EXPECT_EQ(libc.time_pattern("C"), "%H:%M:%S");
    // The day uses the same count as first_day in the fixed source, 0 to 6 from Monday, and the
    // test holds the C library to that range only.
    auto day = libc.first_day_of_week("C");
    ASSERT_TRUE(day);
    EXPECT_GE(*day, 0);
    EXPECT_LE(*day, 6);
    // A locale the C library doesn't have gives no answer, so the C locale's values can't pass for
    // those of xx_YY.
    EXPECT_FALSE(libc.time_pattern("xx_YY"));
    EXPECT_FALSE(libc.first_day_of_week("xx_YY"));
}

TEST(LocaleNegotiation, InterfaceLanguage) {
    struct Case {
        std::string pref;
        std::vector<std::string> system_ui;
        bool from_env;
        std::string ui;
        std::string system_ui_locale;
    };
    // ui is the language in use, and system_ui_locale is what the system choice would give, worked
    // out even when the preference names a language. For de-AT with de as an unconfirmed system
    // language, ui falls back from de-AT to de. For it, which isn't listed, ui becomes en while
    // system_ui_locale stays de.
    const Case cases[] = {
        {"system", {"pt-PT"}, true, "pt-BR", "pt-BR"},  // drafts count when the environment chose
        {"system", {"pt-PT"}, false, "en", "en"},       // only reviewed languages otherwise
        {"system", {"en-GB", "de"}, false, "en", "en"},
        {"de-AT", {"de"}, false, "de", "en"},
        {"it", {"de"}, true, "en", "de"},  // an unlisted choice gives English, not the system
        {"SYSTEM", {"de"}, true, "de", "de"},
        {"pt-br", {}, false, "pt-BR", "en"},
        {"FR-ca-u-fw-mon", {}, false, "fr", "en"},
        {"en-XA", {}, false, "en", "en"},  // not listed outside a pseudo-locale run
    };
    for (const auto& c : cases) {
        auto st = resolve_locale(c.pref, "system", system_with(c.system_ui, std::nullopt, c.from_env), list());
        EXPECT_EQ(st.ui_locale, c.ui) << c.pref;
        EXPECT_EQ(st.system_ui_locale, c.system_ui_locale) << c.pref;
    }
}

TEST(LocaleNegotiation, PseudoLocalesAreChosenOnlyByName) {
    FixedEnvironment env({{"ORVANE_DEV_SANDBOX", "1"}});
    auto langs = available_languages(env);
    // Matching ignores case, and the result has the list's spelling, en-XB, not the one in the
    // preference.
    EXPECT_EQ(resolve_locale("en-xb", "system", system_with({}), langs).ui_locale, "en-XB");
    // Step c never lands on a pseudo-locale.
    auto only_pseudo = std::vector<LanguageEntry>{{"en-XA", std::nullopt, LanguageStatus::pseudo}};
    // en-GB shares its language with en-XA, the only entry, yet the answer is en, which this list
    // doesn't even hold.
    EXPECT_EQ(resolve_locale("en-GB", "system", system_with({}), only_pseudo).ui_locale, "en");
}

TEST(LocaleNegotiation, FormatLocaleFirstDayHourCycleDirection) {
    struct Case {
        std::string region;
        std::optional<std::string> system_format;
        std::vector<std::string> system_ui;
        std::string format_locale;
        int first_day;
        HourCycle hc;
    };
    // Here days run from 1 for Monday to 7 for Sunday, unlike the 0 to 6 of a locale source.
    // Keywords beat the region: en-US alone would start on Sunday with 7, but fw-mon makes it 1.
    // An h11 keyword stays in the tag and counts as h12. For system, the detected format locale
    // comes first, then the first system language, then en.
    const Case cases[] = {
        {"en-US-u-fw-mon", {}, {}, "en-US-u-fw-mon", 1, HourCycle::h12},
        {"ar-u-hc-h23", {}, {}, "ar-u-hc-h23", 6, HourCycle::h23},
        {"fr-CA", {}, {}, "fr-CA", 7, HourCycle::h23},
        {"en-CA", {}, {}, "en-CA", 7, HourCycle::h12},
        {"fr", {}, {}, "fr", 1, HourCycle::h23},
        {"de", {}, {}, "de", 1, HourCycle::h23},
        {"ja", {}, {}, "ja", 7, HourCycle::h23},
        {"en-001", {}, {}, "en-001", 1, HourCycle::h23},
        {"it", {}, {}, "it", 1, HourCycle::h23},
        {"en-GB-u-hc-h11-fw-SAT", {}, {}, "en-GB-u-hc-h11-fw-sat", 6, HourCycle::h12},
        {"system", "de-DE-u-fw-sun", {"fr"}, "de-DE-u-fw-sun", 7, HourCycle::h23},
        {"system", {}, {"fr-CA", "de"}, "fr-CA", 7, HourCycle::h23},
        {"system", {}, {}, "en", 7, HourCycle::h12},
    };
    for (const auto& c : cases) {
        // The format locale isn't matched against the language list, so fr-CA from the system
        // languages keeps its region and its Sunday start instead of shrinking to fr.
        auto st = resolve_locale("system", c.region, system_with(c.system_ui, c.system_format), list());
        EXPECT_EQ(st.format_locale, c.format_locale) << c.region;
        EXPECT_EQ(st.first_day, c.first_day) << c.region;
        EXPECT_EQ(st.hour_cycle, c.hc) << c.region;
        EXPECT_EQ(st.languages, list());
    }
}

TEST(LocaleNegotiation, RightToLeft) {
    // The whole language subtag is compared, so ckb-IQ is right to left and ckbx isn't. Among the
    // pseudo-locales only en-XB is, in either case of letters.
    for (auto tag : {"he-IL", "ckb-IQ", "en-XB", "EN-xb", "ar", "iw"}) EXPECT_TRUE(is_rtl_locale(tag)) << tag;
    for (auto tag : {"en", "en-XA", "ckbx", "fr-CA"}) EXPECT_FALSE(is_rtl_locale(tag)) << tag;
}

TEST(LocalisationContext, SharedStateAndDateOrder) {
    FixedLocaleSource src;
    src.ui_languages = {"de-DE"};
    src.locale_name = "de-DE";
    FixedEnvironment env({{"ORVANE_LANGUAGE", "de"}});
    Localisation l10n(env, src);

    auto first = l10n.current_locale();
    EXPECT_EQ(first->ui_locale, "de");
    EXPECT_EQ(first, l10n.current_locale());  // the same shared record

    // Applying preferences puts a new record in place and returns it. The old one must not be
    // edited, since first is still held and read below.
    auto next = l10n.apply_locale_preferences("fr", "ko-KR");
    EXPECT_EQ(l10n.current_locale(), next);
    EXPECT_EQ(first->ui_locale, "de");  // earlier holders keep their record
    EXPECT_EQ(next->ui_locale, "fr");

    // The order comes from the setting and the current format locale together. Under ko-KR,
    // automatic gives 1, 1, 1 and day_first turns all three into 0.
    EXPECT_EQ(l10n.effective_capture_date_order(), (NumericDateOrder{1, 1, 1}));
    l10n.set_capture_date_order(CaptureDateOrder::day_first);
    EXPECT_EQ(l10n.effective_capture_date_order(), (NumericDateOrder{0, 0, 0}));
    l10n.apply_locale_preferences("fr", "de-DE");
    l10n.set_capture_date_order(capture_date_order_from_setting("month_first"));
    // Under de-DE, month_first changes the first value alone, and the other two keep the locale's
    // 0.
    EXPECT_EQ(l10n.effective_capture_date_order(), (NumericDateOrder{1, 0, 0}));
    l10n.apply_locale_preferences("fr", "en-US");
    // No setter ran since the last check, so this 2 shows that the order is worked out again from
    // the locale just applied.
    EXPECT_EQ(l10n.effective_capture_date_order().dotted_order, 2);
    l10n.set_capture_date_order(capture_date_order_from_setting("auto"));
    EXPECT_EQ(l10n.capture_date_order(), CaptureDateOrder::automatic);
}
