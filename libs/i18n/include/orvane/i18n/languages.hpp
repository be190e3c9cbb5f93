// The interface languages the program offers, the developer pseudo-locales
// (en-XA accented, en-XB right to left) and their text transforms.
// Safe from any thread; the embedded list is parsed once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/i18n/environment.hpp"

namespace orvane::i18n {

enum class LanguageStatus : uint8_t { reviewed = 0, draft = 1, pseudo = 2 };

std::string_view language_status_name(LanguageStatus status);

struct LanguageEntry {
    std::string tag;
    std::optional<std::string> native_name;
    LanguageStatus status = LanguageStatus::draft;

    friend bool operator==(const LanguageEntry&, const LanguageEntry&) = default;
};

// Reads a language list document; an unreadable one gives an empty list.
// "en" is added at the front when the list lacks it.
std::vector<LanguageEntry> parse_language_list(std::string_view json);

// The embedded list, parsed on first use.
const std::vector<LanguageEntry>& embedded_languages();

// True when ORVANE_DEV_SANDBOX is exactly "1".
bool is_pseudo_locale_run(const Environment& env);

// The embedded list, plus en-XA and en-XB in a pseudo-locale run.
std::vector<LanguageEntry> available_languages(const Environment& env);

bool is_pseudo_locale(std::string_view tag);

// The tag whose catalogue texts an interface language uses.
std::string message_locale(std::string_view tag, const Environment& env);

std::string pseudo_accent(std::string_view text);
std::string pseudo_rtl(std::string_view text);

}  // namespace orvane::i18n
