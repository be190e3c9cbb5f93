/*
 * Parses, normalises and takes apart language tags for the rest of the library.
 * normalize_locale_tag accepts loose platform spellings and returns a canonical tag, built by
 * parse_language_id from the part before any -u- extension. The lookup helpers split that
 * extension off again to read the language, the region or a keyword. They search for hyphens, so
 * tags should be normalised before they reach them.
 */
#include "orvane/i18n/tags.hpp"

#include <algorithm>
#include <array>

#include "orvane/base/unicode.hpp"

namespace orvane::i18n {
namespace {

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alnum(char c) { return is_alpha(c) || is_digit(c); }

bool all_of(std::string_view s, bool (*pred)(char)) {
    // Empty input fails, which is how the empty subtag in en--US gets refused.
    return !s.empty() && std::all_of(s.begin(), s.end(), pred);
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string to_lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower(c);
    return out;
}
std::string to_upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upper(c);
    return out;
}

std::vector<std::string_view> split_subtags(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Running to i == size pushes the last part as well. Even empty text yields one empty part, so
    // parse_language_id can read parts[0] without a check.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '-' || text[i] == '_') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

bool is_language(std::string_view s) {
    // Four letters are left out because that length denotes a script.
    return all_of(s, is_alpha) && (s.size() == 2 || s.size() == 3 || (s.size() >= 5 && s.size() <= 8));
}
bool is_script(std::string_view s) { return s.size() == 4 && all_of(s, is_alpha); }
bool is_region(std::string_view s) {
    return (s.size() == 2 && all_of(s, is_alpha)) || (s.size() == 3 && all_of(s, is_digit));
}
bool is_variant(std::string_view s) {
    if (!all_of(s, is_alnum)) return false;
    // Four characters need a leading digit, as in 1996, which keeps them apart from scripts;
    // longer ones such as valencia do not.
    return (s.size() >= 5 && s.size() <= 8) || (s.size() == 4 && is_digit(s[0]));
}

}  // namespace

std::string LanguageId::to_string() const {
    std::string out = language;
    if (script) out += "-" + *script;
    if (region) out += "-" + *region;
    for (const auto& v : variants) out += "-" + v;
    return out;
}

// Consumes subtags in the fixed order language, script, region, variants, and fails if one is left
// over. EN_latn_us becomes en, Latn, US.
std::optional<LanguageId> parse_language_id(std::string_view text) {
    auto parts = split_subtags(text);
    size_t i = 0;
    LanguageId id;
    if (parts.size() == 1 && ascii_iequals(parts[0], "root")) {
        id.language = "und";
        return id;
    }
    if (is_language(parts[i])) {
        id.language = to_lower(parts[i++]);
    } else if (is_script(parts[i])) {
        // The index stays put, so the script check below consumes this part: Latn-US becomes
        // und-Latn-US.
        id.language = "und";
    } else {
        return std::nullopt;
    }
    if (i < parts.size() && is_script(parts[i])) {
        std::string s = to_lower(parts[i++]);
        s[0] = upper(s[0]);
        id.script = std::move(s);
    }
    if (i < parts.size() && is_region(parts[i])) id.region = to_upper(parts[i++]);
    while (i < parts.size() && is_variant(parts[i])) {
        std::string v = to_lower(parts[i++]);
        if (std::find(id.variants.begin(), id.variants.end(), v) != id.variants.end()) return std::nullopt;
        id.variants.push_back(std::move(v));
    }
    if (i != parts.size()) return std::nullopt;
    // Sorted so that tags listing the same variants in another order compare equal.
    std::sort(id.variants.begin(), id.variants.end());
    return id;
}

// Splits at the first -u-, ignoring case: de-DE-u-fw-mon gives de-DE and fw-mon. Both parts are
// views into the caller's text, which must outlive them.
TagParts split_unicode_extension(std::string_view tag) {
    for (size_t i = 0; i + 3 <= tag.size(); ++i) {
        if (tag[i] == '-' && lower(tag[i + 1]) == 'u' && tag[i + 2] == '-')
            return {tag.substr(0, i), tag.substr(i + 3)};
    }
    return {tag, std::nullopt};
}

// Does not validate: without a hyphen the whole base is returned in lower case, even when empty.
std::string language_subtag(std::string_view tag) {
    auto base = split_unicode_extension(tag).base;
    return to_lower(base.substr(0, base.find('-')));
}

std::optional<std::string> region_subtag(std::string_view tag) {
    auto id = parse_language_id(split_unicode_extension(tag).base);
    if (!id) return std::nullopt;
    return id->region;
}

std::optional<std::string> unicode_keyword_value(std::string_view tag, std::string_view key) {
    auto ext = split_unicode_extension(tag).extension;
    if (!ext) return std::nullopt;
    auto parts = split_subtags(*ext);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].size() == 2 && ascii_iequals(parts[i], key)) {
            // Values have at least three characters, so a shorter subtag is the next key. In
            // fw-hc-h23, fw has no value and hc gives h23.
            if (i + 1 >= parts.size() || parts[i + 1].size() < 3) return std::nullopt;
            return std::string(parts[i + 1]);
        }
    }
    return std::nullopt;
}

std::optional<std::string> default_region(std::string_view language) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> table{{
        {"en", "US"}, {"pt", "BR"}, {"es", "ES"}, {"fr", "FR"}, {"de", "DE"}, {"ja", "JP"},
        {"zh", "CN"}, {"ko", "KR"}, {"he", "IL"}, {"iw", "IL"}, {"ar", "EG"}, {"fa", "IR"},
        {"hi", "IN"}, {"bn", "IN"}, {"ur", "PK"}, {"", ""},
    }};
    // Also keeps the empty pair that ends the table from matching.
    if (language.empty()) return std::nullopt;
    for (const auto& [lang, region] : table)
        if (lang == language) return std::string(region);
    return std::nullopt;
}

std::optional<std::string> normalize_locale_tag(std::string_view text) {
    std::string_view trimmed = base::trim_white_space(text);
    // Drops a POSIX encoding or modifier: de_DE.UTF-8@euro leaves de_DE. It runs before the test
    // for C, so C.UTF-8 is refused too.
    trimmed = trimmed.substr(0, trimmed.find_first_of("@."));
    if (trimmed.empty()) return std::nullopt;
    if (ascii_iequals(trimmed, "C") || ascii_iequals(trimmed, "POSIX")) return std::nullopt;
    std::string tag(trimmed);
    // Must precede the split, which recognises an extension by hyphens.
    std::replace(tag.begin(), tag.end(), '_', '-');
    auto parts = split_unicode_extension(tag);
    auto id = parse_language_id(parts.base);
    // Tags without a real language, such as root or a script alone, are refused.
    if (!id || id->language == "und") return std::nullopt;
    std::string out = id->to_string();
    if (parts.extension && !parts.extension->empty()) {
        std::string ext = to_lower(*parts.extension);
        bool ok = true;
        // One malformed subtag discards the extension but keeps the locale: en-US-u-hc--h12
        // becomes en-US.
        for (auto sub : split_subtags(ext)) ok = ok && all_of(sub, is_alnum);
        if (ok) out += "-u-" + ext;
    }
    return out;
}

// Blank or unparsable text means system, so callers get either that word or a normalised tag.
std::string normalize_language_preference(std::string_view text) {
    std::string_view trimmed = base::trim_white_space(text);
    if (trimmed.empty() || ascii_iequals(trimmed, "system")) return "system";
    return normalize_locale_tag(trimmed).value_or("system");
}

}  // namespace orvane::i18n
