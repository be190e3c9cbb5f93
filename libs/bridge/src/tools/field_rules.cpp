/*
 * Reads single JSON values into typed arguments, giving back either the value or a text that says
 * what was wrong. The string-based readers first go through string_of, so a wrong JSON type is
 * reported before the content is looked at, and text limits are enforced by check_text. List
 * readers stop at the first bad element. Page cursors are written by encode_cursor and read back
 * by read_cursor, and the two must agree on separator, alphabet and kind. Nothing here keeps state
 * between calls.
 */
#include "orvane/bridge/tools/field_rules.hpp"

#include <array>

#include "orvane/base/clock_zone.hpp"
#include "orvane/base/json/error.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/domain/schedule.hpp"
#include "orvane/domain/time/grammar.hpp"

namespace orvane::bridge::tools {

using nlohmann::json;

// Switches on the stored type so that each number is fetched in its own kind: parsed JSON holds 5
// as unsigned, -5 as signed and 5.0 as float. Objects, and whatever else is left, are named as a
// map.
std::string found_text(const json& v) {
    using base::json::Found;
    switch (v.type()) {
        case json::value_t::null: return Found::null().text;
        case json::value_t::boolean: return Found::boolean(v.get<bool>()).text;
        case json::value_t::number_unsigned: return Found::unsigned_integer(v.get<std::uint64_t>()).text;
        case json::value_t::number_integer: return Found::signed_integer(v.get<std::int64_t>()).text;
        case json::value_t::number_float: return Found::floating(v.get<double>()).text;
        case json::value_t::string: return Found::string(v.get_ref<const std::string&>()).text;
        case json::value_t::array: return Found::sequence().text;
        default: return Found::map().text;
    }
}

std::string invalid_type(const json& v, std::string_view expected) {
    return "invalid type: " + found_text(v) + ", expected " + std::string(expected);
}

std::string invalid_value(const json& v, std::string_view expected) {
    return "invalid value: " + found_text(v) + ", expected " + std::string(expected);
}

std::string word_list(std::span<const std::string_view> words) { return base::json::expected_names(words); }

std::string unknown_variant(std::string_view word, std::span<const std::string_view> words) {
    return "unknown variant `" + std::string(word) + "`, expected " + word_list(words);
}

// Counts Unicode scalars, not bytes, so "é" as one scalar uses 1 of the limit though it takes 2
// bytes; a limit of 0 means no limit. White space alone counts as empty when Empty::refused is
// set, but the text itself isn't trimmed. A control character is reported before excess length,
// because the length is only known after the loop.
std::optional<std::string> check_text(std::string_view text, std::size_t limit, Lines lines, Empty empty) {
    if (empty == Empty::refused && base::trim_white_space(text).empty()) return std::string(empty_text);
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto d = base::decode_utf8_at(text, pos);
        pos += d.length;
        ++count;
        const char32_t c = d.scalar;
        const bool line_char = c == U'\t' || c == U'\n' || c == U'\r';
        if (base::is_control(c) && !(lines == Lines::allowed && line_char))
            return std::string(lines == Lines::allowed ? control_text_lines : control_text);
    }
    if (limit != 0 && count > limit)
        return "Too long: " + std::to_string(count) + " characters, at most " + std::to_string(limit) + ".";
    return std::nullopt;
}

namespace {

constexpr std::string_view a_string = "a string";
constexpr std::string_view not_an_id = "Not a valid id.";

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The view points into the string held by v, so v must outlive it and stay unchanged. Readers that
// return std::string make their own copy.
Rule<std::string_view> string_of(const json& v) {
    if (!v.is_string()) return std::unexpected(invalid_type(v, a_string));
    return std::string_view(v.get_ref<const std::string&>());
}

std::string must_be_one_of(std::span<const std::string_view> words) {
    std::string out = "Must be one of: ";
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i) out += ", ";
        out += words[i];
    }
    return out + ".";
}

bool is_date_shape(std::string_view s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!is_digit(s[i])) return false;
    return true;
}

// The shape test comes first, so parse_civil_date only sees ten characters with zero-padded parts:
// "2026-1-5" is refused here without reaching it.
std::optional<domain::CivilDate> strict_date(std::string_view s) {
    if (!is_date_shape(s)) return std::nullopt;
    auto d = domain::parse_civil_date(s);
    if (!d) return std::nullopt;
    return *d;
}

constexpr std::string_view date_text = "Must be a real date as YYYY-MM-DD.";
constexpr std::string_view instant_text = "Must be an RFC 3339 time with an offset, like 2026-11-16T09:30:00Z.";

// Walks the object sent against the canonical one: keys the reader passed
// over are still refused, unless they carry nothing.
std::optional<std::string> first_extra_key(const json& sent, const json& canonical, const std::string& path) {
    for (const auto& [key, value] : sent.items()) {
        // Builds the dotted path used in the error: an unknown key b inside a is reported as
        // "a.b". Nested objects are walked only when both sides hold an object under the same key.
        const std::string here = path.empty() ? key : path + "." + key;
        auto it = canonical.find(key);
        if (it != canonical.end()) {
            if (value.is_object() && it->is_object())
                if (auto extra = first_extra_key(value, *it, here)) return extra;
            continue;
        }
        if (value.is_null() || (value.is_array() && value.empty())) continue;
        return here;
    }
    return std::nullopt;
}

int base64url_value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// Gathers 6 bits per character and emits a byte whenever 8 are there. "QQ" gives 16 and 16: 12
// bits, of which the top 8 are 65 ("A") and the last 4 are zero. "QR" leaves 0001 over and is
// refused, so one byte string has one accepted spelling. A length of 4n+1 would leave 6 bits that
// can't complete a byte, and "=" padding isn't in the alphabet.
std::optional<std::string> decode_base64url(std::string_view s) {
    if (s.size() % 4 == 1) return std::nullopt;
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : s) {
        const int v = base64url_value(c);
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xFF));
        }
    }
    if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return std::nullopt;  // non-zero trailing bits
    return out;
}

constexpr std::string_view cursor_text = "Not a cursor this operation gave. Leave it out to start from the first page.";

}  // namespace

// Takes just the 36-character form with hyphens at 8, 13, 18 and 23, in either letter case. The
// same id without hyphens or in braces is refused before Uuid::parse is asked.
std::optional<base::Uuid> parse_hyphenated_uuid(std::string_view s) {
    if (s.size() != 36) return std::nullopt;
    for (std::size_t i = 0; i < 36; ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? s[i] != '-' : !is_hex(s[i])) return std::nullopt;
    }
    auto id = base::Uuid::parse(s);
    if (!id) return std::nullopt;
    return *id;
}

Rule<base::Uuid> read_id(const json& v) {
    auto s = string_of(v);
    if (!s) return std::unexpected(std::move(s).error());
    if (auto id = parse_hyphenated_uuid(*s)) return *id;
    return std::unexpected(std::string(not_an_id));
}

// Keeps the order and any duplicates as sent, and an empty array gives an empty list. One bad id
// refuses the whole list, and the error doesn't say which element it was.
Rule<std::vector<base::Uuid>> read_id_list(const json& v) {
    if (!v.is_array()) return std::unexpected(invalid_type(v, "a sequence"));
    std::vector<base::Uuid> ids;
    ids.reserve(v.size());
    for (const auto& e : v) {
        auto id = read_id(e);
        if (!id) return std::unexpected(std::move(id).error());
        ids.push_back(*id);
    }
    return ids;
}

// For text on one line: blank text, tabs and line breaks are refused. Spaces at the ends count
// towards the limit and are kept in the result.
Rule<std::string> read_line_text(const json& v, std::size_t limit) {
    auto s = string_of(v);
    if (!s) return std::unexpected(std::move(s).error());
    if (auto bad = check_text(*s, limit, Lines::refused, Empty::refused)) return std::unexpected(std::move(*bad));
    return std::string(*s);
}

// For text over several lines: tabs and line breaks may appear, and an empty string is a valid
// value.
Rule<std::string> read_long_text(const json& v) {
    auto s = string_of(v);
    if (!s) return std::unexpected(std::move(s).error());
    if (auto bad = check_text(*s, 20000, Lines::allowed, Empty::allowed)) return std::unexpected(std::move(*bad));
    return std::string(*s);
}

// Checks the JSON type alone; length, control characters and blank text are left to the caller.
Rule<std::string> read_any_text(const json& v) {
    auto s = string_of(v);
    if (!s) return std::unexpected(std::move(s).error());
    return std::string(*s);
}

// Same lifetime rule as string_of: the view is valid only as long as the JSON value it came from.
Rule<std::string_view> read_text_view(const json& v) { return string_of(v); }

Rule<bool> read_flag(const json& v) {
    if (!v.is_boolean()) return std::unexpected(invalid_type(v, "a boolean"));
    return v.get<bool>();
}

// Returns the position in words, so the order of the caller's word list is part of its meaning.
// The match is exact, with no change of case or trimming.
Rule<std::size_t> read_choice(const json& v, std::span<const std::string_view> words) {
    auto s = string_of(v);
    if (!s) return std::unexpected(std::move(s).error());
    for (std::size_t i = 0; i < words.size(); ++i)
        if (*s == words[i]) return i;
    return std::unexpected(must_be_one_of(words));
}

Rule<std::uint64_t> read_bounded_u64(const json& v, std::uint64_t low, std::uint64_t high,
                                     std::string_view out_of_range) {
    // Negative numbers must be caught before the conversion below, where -1 would wrap to the
    // largest u64. They get "invalid value", while a fraction or a string gets "invalid type"; 5.0
    // is stored as a float, so it is refused too.
    if (v.is_number_integer() && !v.is_number_unsigned() && v.get<std::int64_t>() < 0)
        return std::unexpected(invalid_value(v, "u64"));
    if (!v.is_number_integer()) return std::unexpected(invalid_type(v, "u64"));
    const auto n = v.get<std::uint64_t>();
    if (n < low || n > high) return std::unexpected(std::string(out_of_range));
    return n;
}

// The shape is tested first, so the digit sums never index past a short string. "23:59" passes;
// "24:00" fails because 2 * 10 + 4 is over 23, and "09:60" because its third digit is over 5.
Rule<std::string> read_time_of_day(const json& v) {
    auto s = string_of(v);
    if (!s) return std::unexpected(std::move(s).error());
    const std::string_view t = *s;
    const bool shape = t.size() == 5 && t[2] == ':' && is_digit(t[0]) && is_digit(t[1]) && is_digit(t[3]) &&
                       is_digit(t[4]);
    if (!shape || (t[0] - '0') * 10 + (t[1] - '0') > 23 || t[3] > '5')
        return std::unexpected(std::string("Must be a time as HH:MM (24-hour)."));
    return std::string(t);
}

Rule<domain::CivilDate> read_civil_date(const json& v) {
    auto s = string_of(v);
    if (!s) return std::unexpected(std::move(s).error());
    if (auto d = strict_date(*s)) return *d;
    return std::unexpected(std::string(date_text));
}

Rule<domain::Timestamp> read_instant(const json& v) {
    auto s = string_of(v);
    if (!s) return std::unexpected(std::move(s).error());
    auto ts = domain::parse_rfc3339_timestamp(*s);
    if (!ts) return std::unexpected(std::string(instant_text));
    return *ts;
}

// A full time is tried first and kept as an instant. A bare "2026-11-16" has no time or offset, so
// it falls through to strict_date and stays a calendar date in the result.
Rule<Due> read_due(const json& v) {
    auto s = string_of(v);
    if (!s) return std::unexpected(std::move(s).error());
    if (auto ts = domain::parse_rfc3339_timestamp(*s)) return Due{*ts};
    if (auto d = strict_date(*s)) return Due{*d};
    return std::unexpected(std::string(
        "Must be a date as YYYY-MM-DD (due at the end of that day), or an RFC 3339 time with an offset, like "
        "2026-11-16T09:30:00Z."));
}

Rule<std::string> read_time_zone(const json& v) {
    auto s = string_of(v);
    if (!s) return std::unexpected(std::move(s).error());
    const std::string_view name = *s;
    // Zones and their backward links only: the database's copies under
    // posix/ and right/ and its Factory placeholder are no clock a task follows.
    const bool outside = name.starts_with("posix/") || name.starts_with("right/") || name == "Factory" ||
                         name.empty() || name.size() > 64;
    // Names ruled out above never reach the lookup, and both cases give the same message.
    if (outside || base::find_time_zone(name) == nullptr)
        return std::unexpected(std::string("Must be a known IANA time zone, like Europe/Amsterdam."));
    return std::string(name);
}

Rule<std::string> read_colour(const json& v) {
    auto s = string_of(v);
    if (!s) return std::unexpected(std::move(s).error());
    const std::string_view c = *s;
    bool ok = c.size() == 7 && c[0] == '#';
    // Runs only while ok holds, so a string that isn't 7 characters long is never indexed here.
    // Letter case is kept as sent.
    for (std::size_t i = 1; ok && i < 7; ++i) ok = is_hex(c[i]);
    if (!ok) return std::unexpected(std::string("Must be a colour as #RRGGBB."));
    return std::string(c);
}

// Works in stages, and the first failure is the one reported: decode, unknown keys, number ranges,
// then display_text. Unknown keys are found by writing the decoded rule back to JSON and comparing
// it with what was sent, so that step needs a rule that has already been read.
Rule<domain::RecurrenceRule> read_recurrence(const json& v) {
    auto read = domain::recurrence_rule_from_json_value(v);
    if (!read) return std::unexpected(read.error().message);
    if (!read->has_value()) return std::unexpected(invalid_type(v, "struct RecurrenceRule"));
    domain::RecurrenceRule rule = std::move(**read);
    if (v.is_object())
        if (auto extra = first_extra_key(v, domain::recurrence_rule_to_json_value(rule), ""))
            return std::unexpected("Unknown field " + *extra + ".");
    if (!domain::schedule_pattern_is_valid(rule))
        return std::unexpected(std::string(
            "A value is out of range: intervals from 1, weekdays 1 (Monday) to 7, months 1 to 12, days of the "
            "month 1 to 31 or -1 for the last, nth 1 to 5 or -1 for the last."));
    if (auto bad = check_text(rule.display_text, 500, Lines::refused, Empty::refused))
        return std::unexpected("display_text: " + *bad);
    return rule;
}

Rule<std::vector<std::string>> read_tag_names(const json& v) {
    if (!v.is_array()) return std::unexpected(invalid_type(v, "a sequence"));
    std::vector<std::string> names;
    names.reserve(v.size());
    for (const auto& e : v) {
        auto name = read_line_text(e, 50);
        if (!name) return std::unexpected(std::move(name).error());
        names.push_back(std::move(*name));
    }
    return names;
}

// Copies the elements without decoding them, so the caller can judge each one on its own.
Rule<std::vector<json>> read_raw_list(const json& v) {
    if (!v.is_array()) return std::unexpected(invalid_type(v, "a sequence"));
    return std::vector<json>(v.begin(), v.end());
}

Rule<std::vector<std::string>> read_string_list(const json& v) {
    if (!v.is_array()) return std::unexpected(invalid_type(v, "a sequence"));
    std::vector<std::string> out;
    for (const auto& e : v) {
        auto s = read_any_text(e);
        if (!s) return std::unexpected(std::move(s).error());
        out.push_back(std::move(*s));
    }
    return out;
}

Rule<Cursor> read_cursor(const json& v, char kind) {
    auto s = string_of(v);
    if (!s) return std::unexpected(std::move(s).error());
    auto bytes = decode_base64url(*s);
    if (!bytes || !base::is_valid_utf8(*bytes)) return std::unexpected(std::string(cursor_text));
    const auto a = bytes->find('\x1F');
    // With no first separator, b takes npos from a, and the single test below covers both missing
    // separators. For kind t, "t", "abc" and "def" joined by \x1F give a = 1 and b = 5, so the
    // parts are substr(2, 3) and substr(6).
    const auto b = a == std::string::npos ? a : bytes->find('\x1F', a + 1);
    // Exactly two separators are allowed, and the part before the first must be the expected kind,
    // so a cursor from one kind of listing isn't accepted by another.
    if (b == std::string::npos || bytes->find('\x1F', b + 1) != std::string::npos ||
        std::string_view(*bytes).substr(0, a) != std::string_view(&kind, 1))
        return std::unexpected(std::string(cursor_text));
    return Cursor{bytes->substr(a + 1, b - a - 1), bytes->substr(b + 1)};
}

// Neither part may contain \x1F, and together they must be valid UTF-8, or read_cursor will refuse
// the result.
std::string encode_cursor(char kind, std::string_view first, std::string_view second) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string raw(1, kind);
    raw += '\x1F';
    raw += first;
    raw += '\x1F';
    raw += second;
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    // Bytes are taken as unsigned char; a signed one from 0x80 up would spread its sign bit over
    // the bits already gathered.
    for (unsigned char c : raw) {
        acc = (acc << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(alphabet[(acc >> bits) & 0x3F]);
        }
    }
    // Fills the last character with zero bits on the right, as the decoder demands. Four bytes
    // make 32 bits: five characters, then 2 bits shifted left by 4 for a sixth.
    if (bits > 0) out.push_back(alphabet[(acc << (6 - bits)) & 0x3F]);
    return out;
}

// Accepts a word either as a string or as an object with that word as its single key and null as
// its value: "day" and {"day": null} give the same index when day is in words.
Rule<std::size_t> read_word(const json& v, std::span<const std::string_view> words) {
    auto match = [&](std::string_view w) -> Rule<std::size_t> {
        for (std::size_t i = 0; i < words.size(); ++i)
            if (w == words[i]) return i;
        return std::unexpected(unknown_variant(w, words));
    };
    if (v.is_string()) return match(v.get_ref<const std::string&>());
    if (v.is_object()) {
        if (v.size() != 1) return std::unexpected(std::string("invalid value: map, expected map with a single key"));
        auto it = v.begin();
        auto index = match(it.key());
        if (!index) return index;
        if (!it->is_null()) return std::unexpected(invalid_type(*it, "unit"));
        return index;
    }
    return std::unexpected(invalid_type(v, "string or map"));
}

}  // namespace orvane::bridge::tools
