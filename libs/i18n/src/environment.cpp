/*
 * Finds the user's locale names in environment variables and reads the first weekday and time
 * format for a named locale from the C library. Variables are reached through an Environment,
 * backed either by the process or by a fixed map, so the lookup order is the same for both. The
 * weekday and time queries take a locale name, open a temporary locale_t for it and free it before
 * returning. A locale that cannot be opened gives an empty optional.
 */
#include "orvane/i18n/environment.hpp"

#include <langinfo.h>
#include <unicode/locid.h>
#include <locale.h>

#include <cstdint>
#include <cstdlib>

namespace orvane::i18n {
namespace {

// A variable set to the empty string counts as unset, so an empty LC_ALL still lets LC_MESSAGES or
// LANG decide.
std::optional<std::string> non_empty(const Environment& env, std::string_view name) {
    auto v = env.get(name);
    if (v && v->empty()) return std::nullopt;
    return v;
}

bool is_c_locale(const std::string& name) {
    // Code set and modifier are cut off first, so "C.UTF-8" is recognised as the C locale too.
    std::string base = name.substr(0, name.find_first_of(".@"));
    return base == "C" || base == "POSIX";
}

// glibc wants a full name such as de_DE.UTF-8; try the name as given, then
// with a UTF-8 code set.
locale_t open_time_locale(const std::string& name) {
    // The caller owns the returned locale and must pass it to freelocale; it is null when both
    // attempts fail.
    locale_t loc = newlocale(LC_TIME_MASK, name.c_str(), locale_t(0));
    if (!loc && name.find('.') == std::string::npos) {
        std::string utf8 = name;
        // Turns a tag such as de-DE into de_DE before the code set is added.
        for (char& c : utf8)
            if (c == '-') c = '_';
        loc = newlocale(LC_TIME_MASK, (utf8 + ".UTF-8").c_str(), locale_t(0));
    }
    return loc;
}

// Days from 1970-01-01 of a proleptic Gregorian date.
long days_from_civil(long y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February therefore
    // belong to the year before.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

}  // namespace

std::optional<std::string> ProcessEnvironment::get(std::string_view name) const {
    const char* v = std::getenv(std::string(name).c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

std::optional<std::string> FixedEnvironment::get(std::string_view name) const {
    auto it = vars_.find(name);
    if (it == vars_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> PosixLocaleSource::preferred_ui_languages() const {
    std::optional<std::string> messages = non_empty(env_, "LC_ALL");
    if (!messages) messages = non_empty(env_, "LC_MESSAGES");
    if (!messages) messages = non_empty(env_, "LANG");
    std::vector<std::string> out;
    // Like gettext, LANGUAGE counts only when the messages locale is not C.
    if (auto language = non_empty(env_, "LANGUAGE"); language && !(messages && is_c_locale(*messages))) {
        size_t start = 0;
        for (size_t i = 0; i <= language->size(); ++i) {
            // The end of the string acts as a final colon so the last entry is kept. Empty entries
            // are dropped: "fr::de" gives fr and de.
            if (i == language->size() || (*language)[i] == ':') {
                if (i > start) out.push_back(language->substr(start, i - start));
                start = i + 1;
            }
        }
    }
    // The messages locale goes after the LANGUAGE entries, as the fallback for them.
    if (messages) out.push_back(*messages);
    if (out.empty()) {
        // Nothing in the environment: ICU's own default, unless that is only
        // its name for the C locale.
        const std::string icu_default = icu::Locale::getDefault().getName();
        if (!icu_default.empty() && icu_default != "en_US_POSIX" && icu_default != "c") out.push_back(icu_default);
    }
    return out;
}

std::string PosixLocaleSource::default_locale_name() const {
    for (auto name : {"LC_ALL", "LC_TIME", "LANG"})
        if (auto v = non_empty(env_, name)) return *v;
    return {};
}

std::optional<int> PosixLocaleSource::first_day_of_week(const std::string& locale_name) const {
    locale_t loc = open_time_locale(locale_name);
    if (!loc) return std::nullopt;
    // The week's first day is _NL_TIME_FIRST_WEEKDAY (1-based) counted from
    // the weekday of the reference date _NL_TIME_WEEK_1STDAY.
    const char* first = nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, loc);
    // glibc returns this item as an integer stored in the pointer itself, so it is converted and
    // must not be dereferenced.
    const auto ref = static_cast<unsigned int>(
        reinterpret_cast<uintptr_t>(nl_langinfo_l(_NL_TIME_WEEK_1STDAY, loc)));
    std::optional<int> result;
    if (first && *first >= 1 && *first <= 7) {
        unsigned int ymd = ref;
        long days = days_from_civil(ymd / 10000, (ymd / 100) % 100, ymd % 100);
        int ref_monday_based = static_cast<int>(((days + 3) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
        // The result runs from 0 for Monday to 6 for Sunday. With reference date 19971130, a
        // Sunday, the day count is 10195 and ref_monday_based is 6; a first weekday of 2 then
        // gives (6 + 2 - 1) % 7 = 0, Monday.
        result = (ref_monday_based + *first - 1) % 7;
    }
    freelocale(loc);
    return result;
}

std::optional<std::string> PosixLocaleSource::time_pattern(const std::string& locale_name) const {
    locale_t loc = open_time_locale(locale_name);
    if (!loc) return std::nullopt;
    std::optional<std::string> result;
    // The format is copied into the result before freelocale, because the returned pointer belongs
    // to the locale.
    if (const char* fmt = nl_langinfo_l(T_FMT, loc); fmt && *fmt) result = fmt;
    freelocale(loc);
    return result;
}

}  // namespace orvane::i18n
