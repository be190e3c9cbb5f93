// Locale detection and negotiation: what the system prefers, and the
// interface language, format locale, first day, hour cycle and direction
// that follow from it and the user's two preferences. Pure functions, safe
// from any thread; the shared current record lives in `Localisation`.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/i18n/environment.hpp"
#include "orvane/i18n/languages.hpp"

namespace orvane::i18n {

struct SystemLocale {
    std::vector<std::string> preferred_ui_languages;  // normalised, no repeats
    std::optional<std::string> format_locale;
    bool language_from_env = false;
};

enum class HourCycle : uint8_t { h12, h23 };
enum class TextDirection : uint8_t { ltr, rtl };

std::string_view hour_cycle_name(HourCycle hc);
std::string_view text_direction_name(TextDirection dir);

struct LocaleState {
    std::string ui_locale;
    std::string format_locale;
    uint8_t first_day = 1;  // 1 Monday ... 7 Sunday
    HourCycle hour_cycle = HourCycle::h23;
    TextDirection dir = TextDirection::ltr;
    std::string system_ui_locale;
    std::string system_format_locale;
    std::vector<LanguageEntry> languages;

    friend bool operator==(const LocaleState&, const LocaleState&) = default;
};

using LocaleStatePtr = std::shared_ptr<const LocaleState>;

// The "hc" keyword a time pattern implies. In a strftime pattern the first
// hour directive decides ("%H", "%k", "%R", "%T" give h23; "%I", "%l", "%r"
// give h12); in a letter pattern ("HH:mm") the first "H" or "h" outside
// single quotes. None when the pattern names no hour.
std::optional<HourCycle> hour_cycle_from_time_pattern(std::string_view pattern);

// Reads the system once: preferred languages, the format locale with its
// first-day and hour-cycle keywords, then the ORVANE_LANGUAGE and
// ORVANE_REGION_FORMAT overrides from `env`.
SystemLocale detect_system_locale(const SystemLocaleSource& source, const Environment& env);

// Negotiates against `languages` (normally `available_languages`).
LocaleState resolve_locale(std::string_view language_preference, std::string_view region_preference,
                           const SystemLocale& system, const std::vector<LanguageEntry>& languages);

bool is_rtl_locale(std::string_view tag);

// First day of the week (1 Monday ... 7 Sunday) and hour cycle of a format locale.
uint8_t first_day_for(std::string_view format_locale);
HourCycle hour_cycle_for(std::string_view format_locale);

}  // namespace orvane::i18n
