/*
 * Works out how an all-numeric date should be read, from a locale tag and a user setting. Fixed
 * tables of languages and regions are matched against the tag's two subtags to fill a
 * NumericDateOrder with flags for month-first, year-first and dotted dates. An explicit
 * month-first or day-first setting is then laid over that result, so the locale's answer has to be
 * computed first and passed in. The tables are constant and the functions keep no state between
 * calls.
 */
#include "orvane/i18n/date_order.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "orvane/i18n/tags.hpp"

namespace orvane::i18n {
namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// The lists refer to arrays that live as long as the namespace-scope constants below. A rule built
// inside a function and returned would be left pointing at dead arrays.
struct LocaleRule {
    std::initializer_list<std::string_view> languages;
    std::initializer_list<Pair> exceptions;
    std::initializer_list<Pair> inclusions;

    bool matches(std::string_view language, std::string_view region) const {
        auto has = [&](std::initializer_list<Pair> list) {
            if (region.empty()) return false;
            return std::find(list.begin(), list.end(), Pair{language, region}) != list.end();
        };
        // Inclusions come first so that a region can qualify although its language is not listed:
        // fr-CA matches kMonthFirst while plain fr does not. Without a region neither pair list
        // applies and the language alone decides.
        if (has(inclusions)) return true;
        return std::find(languages.begin(), languages.end(), language) != languages.end() && !has(exceptions);
    }
};

const LocaleRule kMonthFirst{
    {"ak", "bgc", "bho", "blo", "bo", "bua", "ce", "ceb", "chr", "ckb", "csw", "cv", "dz", "ee", "eo", "eu", "fa",
     "fil", "gaa", "gv", "ha", "hu", "ii", "ja", "kl", "ko", "ks", "ksh", "kw", "lij", "lkt", "lmo", "lrc", "lt",
     "mgo", "mn", "mzn", "nds", "ne", "nqo", "nso", "oc", "om", "or", "pms", "prg", "ps", "raj", "sah", "sat", "sd",
     "se", "shn", "si", "sn", "st", "szl", "ti", "tn", "tok", "tyv", "vmw", "xh", "yue", "za", "zh", "zu"},
    {{"zh", "HK"}, {"zh", "MO"}, {"se", "FI"}},
    {{"es", "PA"}, {"es", "PR"}, {"fr", "CA"}, {"ku", "IQ"}, {"uz", "AF"}}};

// English is split by region here rather than by LocaleRule exceptions, because its regions divide
// between both orders.
constexpr std::string_view kEnglishMonthFirstRegions[] = {
    "AF", "AS", "BT", "CA", "CN", "GL", "GU", "IR", "JP", "KP", "KR", "LK",
    "MH", "MN", "MP", "NE", "NP", "PA", "PH", "PR", "TW", "UM", "US", "VI"};

const LocaleRule kYearFirst{
    {"af", "ak", "bgc", "bho", "bo", "bua", "ce", "ckb", "csw", "cv", "dz", "eo", "eu", "fa", "ff", "gaa", "gv",
     "ha", "hu", "ii", "ja", "jgo", "kab", "khq", "kl", "ko", "ksh", "kw", "ky", "lij", "lkt", "lmo", "lrc", "lt",
     "mfe", "mg", "mgo", "mn", "mzn", "nds", "ne", "nqo", "nso", "oc", "pms", "prg", "ps", "raj", "rw", "sah", "sat",
     "sd", "se", "seh", "ses", "sg", "shi", "shn", "si", "sn", "st", "sv", "szl", "tn", "tok", "tyv", "ug", "vmw",
     "wae", "yue", "za", "zgh", "zh", "zu"},
    {{"zh", "HK"}, {"zh", "MO"}, {"fa", "AF"}, {"sd", "IN"}, {"se", "FI"}, {"sv", "FI"}},
    {{"en", "CA"}, {"en", "JP"}, {"en", "SE"}, {"en", "ZA"}, {"fr", "CA"}, {"ku", "IQ"}, {"uz", "AF"}}};

const LocaleRule kDotted{
    {"az", "ba", "be", "bg", "bs", "cs", "cv", "da", "de", "dsb", "et", "fi", "fo", "gsw", "he",
     "hr", "hsb", "hu", "hy", "ie", "is", "ka", "kk", "ko", "ku", "lb", "lv", "mk", "mn", "nb",
     "nn", "no", "os", "pl", "ro", "ru", "sk", "sl", "smn", "sq", "sr", "tk", "tr", "tt", "uk"},
    {{"kk", "CN"}, {"ku", "IQ"}},
    {}};

constexpr std::string_view kDottedRegions[] = {
    "AL", "AM", "AT", "AZ", "BA", "BG", "BV", "BY", "CH", "CS", "CZ", "DD", "DE", "DK", "EE",
    "FI", "FO", "GE", "HR", "HU", "IL", "IS", "KP", "KR", "KZ", "LI", "LV", "MD", "ME", "MK",
    "MN", "NO", "PL", "RO", "RS", "RU", "SI", "SJ", "SK", "SU", "TM", "TR", "UA", "XK", "YU"};
// Regions from kDottedRegions whose dotted dates put the month first. An entry here has no effect
// unless it is in that list too.
constexpr std::string_view kDottedMonthFirstRegions[] = {"HU", "KP", "KR", "MN"};

template <size_t N>
bool in(const std::string_view (&set)[N], std::string_view v) {
    return std::find(std::begin(set), std::end(set), v) != std::end(set);
}

}  // namespace

CaptureDateOrder capture_date_order_from_setting(std::string_view text) {
    if (text == "month_first") return CaptureDateOrder::month_first;
    if (text == "day_first") return CaptureDateOrder::day_first;
    return CaptureDateOrder::automatic;
}

// Tables are compared exactly, with lower-case languages and upper-case regions. Hungarian "hu"
// gives month_first 1, dotted_order 1 and year_first 1; German "de" gives 0 for all three.
NumericDateOrder locale_date_order(std::string_view tag) {
    const std::string language = language_subtag(tag);
    const std::string region = region_subtag(tag).value_or("");
    NumericDateOrder out;
    // The condition groups as (empty or listed) ? 1 : 0, so a bare "en" counts as month first.
    if (language == "en") out.month_first = region.empty() || in(kEnglishMonthFirstRegions, region) ? 1 : 0;
    else out.month_first = kMonthFirst.matches(language, region) ? 1 : 0;
    // A dotted language follows its own month order; otherwise the region decides, so en-DE gets 0
    // and en-KR gets 1. The value 2 is left for locales that match neither, such as en-US.
    if (kDotted.matches(language, region)) out.dotted_order = out.month_first;
    else if (in(kDottedRegions, region)) out.dotted_order = in(kDottedMonthFirstRegions, region) ? 1 : 0;
    else out.dotted_order = 2;
    out.year_first = kYearFirst.matches(language, region) ? 1 : 0;
    return out;
}

NumericDateOrder apply_capture_date_order(CaptureDateOrder choice, NumericDateOrder locale) {
    if (choice == CaptureDateOrder::automatic) return locale;
    NumericDateOrder out;
    out.month_first = choice == CaptureDateOrder::month_first ? 1 : 0;
    out.year_first = 0;
    // A value of 2 survives an explicit choice. Otherwise day_first forces 0, while month_first
    // keeps the locale's value: German stays at 0 and Hungarian at 1.
    if (locale.dotted_order == 2) out.dotted_order = 2;
    else out.dotted_order = choice == CaptureDateOrder::month_first ? locale.dotted_order : 0;
    return out;
}

}  // namespace orvane::i18n
