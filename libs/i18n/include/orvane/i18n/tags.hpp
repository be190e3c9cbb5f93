// Locale tags: a small UTS #35 language-identifier parser and printer, tag
// normalisation and the subtag lookups negotiation needs. Pure functions,
// safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/unicode.hpp"

namespace orvane::i18n {

// A parsed Unicode language identifier (the part of a tag before "-u-").
struct LanguageId {
    std::string language;               // lower case; "und" when only a script was given
    std::optional<std::string> script;  // title case
    std::optional<std::string> region;  // upper case
    std::vector<std::string> variants;  // lower case, sorted

    std::string to_string() const;  // canonical form
};

// Parses `text` (separators "-" or "_") as a language identifier; none when
// it does not follow the grammar (extensions are not part of it).
std::optional<LanguageId> parse_language_id(std::string_view text);

struct TagParts {
    std::string_view base;
    std::optional<std::string_view> extension;  // text after the first "-u-"
};

// Splits at the first "-u-" (found ignoring ASCII case).
TagParts split_unicode_extension(std::string_view tag);

// The base up to its first "-", ASCII lower-cased.
std::string language_subtag(std::string_view tag);

// The region of the tag's base in upper case; none when the base does not
// parse or carries no region.
std::optional<std::string> region_subtag(std::string_view tag);

// Value of a two-letter key of the tag's Unicode extension, as written;
// none for values shorter than three characters.
std::optional<std::string> unicode_keyword_value(std::string_view tag, std::string_view key);

// The region assumed for a bare two-letter language, for the few languages
// the program cares about.
std::optional<std::string> default_region(std::string_view language);

// Canonical tag for a locale text (POSIX names, "_" separators and Unicode
// extensions allowed); none when the text names no usable locale.
std::optional<std::string> normalize_locale_tag(std::string_view text);

// "system" or a canonical tag.
std::string normalize_language_preference(std::string_view text);

// ASCII case-insensitive equality.
using base::ascii_iequals;

}  // namespace orvane::i18n
