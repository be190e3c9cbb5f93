/*
 * Works out which language the interface uses and which locale formats dates and times.
 * detect_system_locale gathers the platform's settings into a SystemLocale, writing the week start
 * and hour cycle as Unicode extension keywords and letting environment variables override the
 * result. resolve_locale then combines that with the user's two preferences and the list of
 * languages. The week start and hour cycle are read back from the chosen format locale, by keyword
 * first and by region second, while text direction follows the interface language.
 */
#include "orvane/i18n/locale.hpp"

#include <algorithm>
#include <array>

#include "orvane/base/unicode.hpp"
#include "orvane/i18n/tags.hpp"

namespace orvane::i18n {
namespace {

// Compares exactly, so values must arrive as upper-case regions or lower-case languages, the form
// the tag helpers return.
template <size_t N>
bool in(const std::array<std::string_view, N>& set, std::string_view v) {
    return std::find(set.begin(), set.end(), v) != set.end();
}

// Regions found neither here nor in the Saturday list start the week on Monday.
constexpr std::array<std::string_view, 56> kSundayRegions{
    "AG", "AS", "BD", "BR", "BS", "BT", "BW", "BZ", "CA", "CN", "CO", "DM", "DO", "ET",
    "GT", "GU", "HK", "HN", "ID", "IL", "IN", "JM", "JP", "KE", "KH", "KR", "LA", "MH",
    "MM", "MO", "MT", "MX", "MZ", "NI", "NP", "PA", "PE", "PH", "PK", "PR", "PT", "PY",
    "SA", "SG", "SV", "TH", "TT", "TW", "UM", "US", "VE", "VI", "WS", "YE", "ZA", "ZW"};
constexpr std::array<std::string_view, 15> kSaturdayRegions{
    "AE", "AF", "BH", "DJ", "DZ", "EG", "IQ", "IR", "JO", "KW", "LY", "OM", "QA", "SD", "SY"};
constexpr std::array<std::string_view, 20> kTwelveHourRegions{
    "US", "CA", "AU", "NZ", "IN", "PH", "PK", "BD", "EG", "SA",
    "AE", "JO", "KW", "QA", "KR", "TW", "HK", "CO", "SG", "MY"};
constexpr std::array<std::string_view, 10> kRtlLanguages{"ar", "he", "iw", "fa", "ur", "ps", "yi", "dv", "sd", "ug"};
// The position carries meaning: detect_system_locale indexes it with 0 for Monday, and
// first_day_for returns position plus 1. Reordering changes both.
constexpr std::array<std::string_view, 7> kWeekdayKeys{"mon", "tue", "wed", "thu", "fri", "sat", "sun"};

std::string lower_ascii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// A region written in the tag wins over the usual one for its language: en-GB gives GB, plain en
// gives US. A language without a default gives nullopt.
std::optional<std::string> region_or_default(std::string_view tag) {
    if (auto r = region_subtag(tag)) return r;
    return default_region(language_subtag(tag));
}

// Steps a-c of matching one preferred tag against the candidates.
std::optional<std::string> match_tag(std::string_view tag, const std::vector<const LanguageEntry*>& candidates) {
    // Extension keywords such as -u-hc-h12 play no part in choosing a language.
    const std::string_view base = split_unicode_extension(tag).base;
    const std::string language = language_subtag(tag);
    for (const auto* c : candidates)
        if (ascii_iequals(c->tag, base)) return c->tag;
    // With pt and pt-BR on offer, pt-PT takes pt here, before the looser loop below can take
    // pt-BR.
    for (const auto* c : candidates)
        if (ascii_iequals(c->tag, language)) return c->tag;
    // Any region of the same language will do, in list order. Pseudo locales are barred, or en-GB
    // could land on en-XA; they need the exact match above.
    for (const auto* c : candidates)
        if (language_subtag(c->tag) == language && !is_pseudo_locale(c->tag)) return c->tag;
    return std::nullopt;
}

std::optional<std::string> valid_env(const Environment& env, std::string_view name) {
    auto v = env.get(name);
    if (!v || !base::is_valid_utf8(*v)) return std::nullopt;
    return v;
}

}  // namespace

std::string_view hour_cycle_name(HourCycle hc) { return hc == HourCycle::h12 ? "h12" : "h23"; }
std::string_view text_direction_name(TextDirection dir) { return dir == TextDirection::rtl ? "rtl" : "ltr"; }

// The first hour field decides: HH:mm gives h23, h:mm tt gives h12 and %I:%M gives h12. Without an
// hour field the result is nullopt, and the caller then writes no hc keyword.
std::optional<HourCycle> hour_cycle_from_time_pattern(std::string_view pattern) {
    // strftime patterns mark fields with "%"; other letters there are literal.
    const bool strftime_style = pattern.find('%') != std::string_view::npos;
    bool quoted = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Quotes enclose literal text in patterns without a percent sign, so the h in 'h' HH is
        // skipped and HH decides.
        if (c == '\'' && !strftime_style) {
            quoted = !quoted;
            continue;
        }
        if (quoted) continue;
        if (c == '%' && i + 1 < pattern.size()) {
            size_t j = i + 1;
            while (j < pattern.size() && std::string_view("-_0^#EO").find(pattern[j]) != std::string_view::npos) ++j;
            // The pattern ended after a percent sign and its flags, so there is no conversion
            // letter to read.
            if (j >= pattern.size()) break;
            const char d = pattern[j];
            if (d == 'H' || d == 'k' || d == 'R' || d == 'T') return HourCycle::h23;
            if (d == 'I' || d == 'l' || d == 'r') return HourCycle::h12;
            // Jumps past the conversion letter, so the second sign of %% does not start a new
            // field.
            i = j;
            continue;
        }
        if (strftime_style) continue;
        if (c == 'H') return HourCycle::h23;
        if (c == 'h') return HourCycle::h12;
    }
    return std::nullopt;
}

// Order matters: platform values are stored first and the environment overrides replace them at
// the end. An override that is not valid UTF-8 or does not normalise leaves the detected value in
// place.
SystemLocale detect_system_locale(const SystemLocaleSource& source, const Environment& env) {
    SystemLocale sys;
    for (const auto& name : source.preferred_ui_languages()) {
        auto tag = normalize_locale_tag(name);
        // Different names can normalise to the same tag, such as en_US and en-US; the first keeps
        // its place in the order.
        if (tag && std::find(sys.preferred_ui_languages.begin(), sys.preferred_ui_languages.end(), *tag) ==
                       sys.preferred_ui_languages.end())
            sys.preferred_ui_languages.push_back(*tag);
    }
    if (std::string name = source.default_locale_name(); !name.empty()) {
        // A sort-order suffix such as de-DE_phoneb is not part of the locale.
        std::string head = name;
        // Cuts only when a hyphen comes before the underscore. In de-DE_phoneb they sit at 2 and
        // 5, leaving de-DE; en_US has no hyphen, so it stays whole and normalising makes it en-US.
        if (auto pos = name.find('_'); pos != std::string::npos && name.find('-') < pos) head = name.substr(0, pos);
        if (auto tag = normalize_locale_tag(head)) {
            std::vector<std::string> keywords;
            if (auto day = source.first_day_of_week(name); day && *day >= 0 && *day <= 6)
                keywords.push_back("fw-" + std::string(kWeekdayKeys[*day]));
            if (auto pattern = source.time_pattern(name))
                if (auto hc = hour_cycle_from_time_pattern(*pattern))
                    keywords.push_back("hc-" + std::string(hour_cycle_name(*hc)));
            if (keywords.empty()) {
                sys.format_locale = *tag;
            } else {
                // Detected keywords replace any extension the tag had. For de-DE with day 0 and
                // pattern HH:mm the result is de-DE-u-fw-mon-hc-h23.
                std::string out(split_unicode_extension(*tag).base);
                out += "-u-";
                for (size_t i = 0; i < keywords.size(); ++i) out += (i ? "-" : "") + keywords[i];
                sys.format_locale = out;
            }
        }
    }
    if (auto v = valid_env(env, "ORVANE_LANGUAGE"))
        if (auto tag = normalize_locale_tag(*v)) {
            // Replaces the whole list, and the flag lets resolve_locale match this language
            // against entries that are not reviewed.
            sys.preferred_ui_languages = {*tag};
            sys.language_from_env = true;
        }
    if (auto v = valid_env(env, "ORVANE_REGION_FORMAT"))
        if (auto tag = normalize_locale_tag(*v)) sys.format_locale = *tag;
    return sys;
}

// Days run from 1 for Monday to 7 for Sunday. de-DE-u-fw-sun finds sun at index 6 and gives 7,
// while de-DE is in neither region list and gives 1. An unknown fw value falls through to the
// region.
uint8_t first_day_for(std::string_view format_locale) {
    if (auto fw = unicode_keyword_value(format_locale, "fw"); fw && fw->size() == 3) {
        const std::string v = lower_ascii(*fw);
        for (size_t i = 0; i < kWeekdayKeys.size(); ++i)
            if (v == kWeekdayKeys[i]) return static_cast<uint8_t>(i + 1);
    }
    auto region = region_or_default(format_locale);
    if (!region) return 1;
    if (in(kSundayRegions, *region)) return 7;
    if (in(kSaturdayRegions, *region)) return 6;
    return 1;
}

HourCycle hour_cycle_for(std::string_view format_locale) {
    if (auto hc = unicode_keyword_value(format_locale, "hc")) {
        const std::string v = lower_ascii(*hc);
        if (v == "h11" || v == "h12") return HourCycle::h12;
        if (v == "h23" || v == "h24") return HourCycle::h23;
    }
    auto region = region_or_default(format_locale);
    // Numeric area codes such as 419 have three characters and get the 24-hour clock, as does a
    // missing region.
    if (!region || region->size() != 2) return HourCycle::h23;
    // Has to come before the lookup below, because CA is in the twelve-hour list.
    if (*region == "CA" && language_subtag(format_locale) == "fr") return HourCycle::h23;
    return in(kTwelveHourRegions, *region) ? HourCycle::h12 : HourCycle::h23;
}

bool is_rtl_locale(std::string_view tag) {
    // Its language subtag is en, so the lookup below would call it left-to-right.
    if (ascii_iequals(tag, "en-XB")) return true;
    const std::string language = language_subtag(tag);
    return in(kRtlLanguages, language) || language == "ckb";
}

LocaleState resolve_locale(std::string_view language_preference, std::string_view region_preference,
                           const SystemLocale& system, const std::vector<LanguageEntry>& languages) {
    // These point into languages, which must stay unchanged during the call; the results are
    // copied out as strings.
    std::vector<const LanguageEntry*> all, system_candidates;
    for (const auto& e : languages) {
        all.push_back(&e);
        // Drafts and pseudo locales are not picked from platform settings alone; an explicit
        // preference or the environment override can reach them.
        if (system.language_from_env || e.status == LanguageStatus::reviewed) system_candidates.push_back(&e);
    }
    LocaleState st;
    st.system_ui_locale = "en";
    // The user's order outranks the closeness of a match: for fr-CA then de, an available fr wins
    // over an exact de. If nothing matches, en stands.
    for (const auto& preferred : system.preferred_ui_languages) {
        auto tag = normalize_locale_tag(preferred);
        if (!tag) continue;
        if (auto m = match_tag(*tag, system_candidates)) {
            st.system_ui_locale = *m;
            break;
        }
    }
    const std::string language = normalize_language_preference(language_preference);
    // An explicit language that matches nothing becomes en, not the system language. Text that is
    // no valid tag was already normalised to system.
    st.ui_locale = language == "system" ? st.system_ui_locale : match_tag(language, all).value_or("en");

    if (system.format_locale) st.system_format_locale = *system.format_locale;
    else if (!system.preferred_ui_languages.empty()) st.system_format_locale = system.preferred_ui_languages.front();
    else st.system_format_locale = st.system_ui_locale;

    const std::string region = normalize_language_preference(region_preference);
    // An explicit region format is taken as it is, without a check against languages, so dates can
    // follow a locale that has no translation.
    st.format_locale = region == "system" ? st.system_format_locale : region;
    st.first_day = first_day_for(st.format_locale);
    st.hour_cycle = hour_cycle_for(st.format_locale);
    st.dir = is_rtl_locale(st.ui_locale) ? TextDirection::rtl : TextDirection::ltr;
    st.languages = languages;
    return st;
}

}  // namespace orvane::i18n
