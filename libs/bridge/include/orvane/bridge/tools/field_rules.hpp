// The readers of single argument values: each takes one JSON value and gives
// the field's value or the exact message an agent receives. Where a value
// has the wrong JSON type, the JSON reader's own wording is used ("invalid
// type: integer `5`, expected a boolean"), since agents already meet it.
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/result.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/domain/recurrence.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::bridge::tools {

template <class T>
using Rule = base::Result<T, std::string>;

// Left out, sent as null, or sent with a value: update records keep the three
// apart because null asks to clear what leaving a field out keeps.
template <class T>
struct Change {
    enum class State { absent, null, value };
    State state = State::absent;
    T value{};

    bool absent() const { return state == State::absent; }
    bool is_null() const { return state == State::null; }
    bool has_value() const { return state == State::value; }
    friend bool operator==(const Change&, const Change&) = default;
};

// --- the JSON reader's wording ----------------------------------------------

// "null", "boolean `true`", "integer `5`", "floating point `30.0`",
// "string \"x\"", "sequence", "map".
std::string found_text(const nlohmann::json& value);
std::string invalid_type(const nlohmann::json& value, std::string_view expected);
std::string invalid_value(const nlohmann::json& value, std::string_view expected);
// "`a`", "`a` or `b`", "one of `a`, `b`, `c`".
std::string word_list(std::span<const std::string_view> words);
// "unknown variant `w`, expected ..."
std::string unknown_variant(std::string_view word, std::span<const std::string_view> words);

// --- text checks ----------------------------------------------------------------

enum class Lines { refused, allowed };
enum class Empty { refused, allowed };
// No limit when `limit` is 0. Checks run empty, control characters, length.
std::optional<std::string> check_text(std::string_view text, std::size_t limit, Lines lines, Empty empty);

inline constexpr std::string_view control_text =
    "Control characters (including line breaks and tabs) aren't allowed.";
inline constexpr std::string_view control_text_lines = "Control characters aren't allowed (line breaks and tabs are).";
inline constexpr std::string_view empty_text = "Can't be empty.";

// --- value readers ----------------------------------------------------------------

// 36 characters, 8-4-4-4-12 hexadecimal digits of either case; the
// 32-digit, braced and URN forms are not ids here.
std::optional<base::Uuid> parse_hyphenated_uuid(std::string_view text);

Rule<base::Uuid> read_id(const nlohmann::json& v);
Rule<std::vector<base::Uuid>> read_id_list(const nlohmann::json& v);
// A line of text: not blank, no control character, at most `limit` scalars
// (no limit for 0); kept as sent.
Rule<std::string> read_line_text(const nlohmann::json& v, std::size_t limit);
Rule<std::string> read_long_text(const nlohmann::json& v);
Rule<std::string> read_any_text(const nlohmann::json& v);
// The same, seen in `v`, which must outlive it.
Rule<std::string_view> read_text_view(const nlohmann::json& v);
Rule<bool> read_flag(const nlohmann::json& v);
// One of `words` exactly; "Must be one of: a, b, c." otherwise.
Rule<std::size_t> read_choice(const nlohmann::json& v, std::span<const std::string_view> words);
// A JSON integer from `low` to `high`; `out_of_range` names the bounds.
Rule<std::uint64_t> read_bounded_u64(const nlohmann::json& v, std::uint64_t low, std::uint64_t high,
                                     std::string_view out_of_range);
Rule<std::string> read_time_of_day(const nlohmann::json& v);
Rule<domain::CivilDate> read_civil_date(const nlohmann::json& v);
Rule<domain::Timestamp> read_instant(const nlohmann::json& v);
// The instant form is tried first; a day means due at its end.
using Due = std::variant<domain::CivilDate, domain::Timestamp>;
Rule<Due> read_due(const nlohmann::json& v);
Rule<std::string> read_time_zone(const nlohmann::json& v);
Rule<std::string> read_colour(const nlohmann::json& v);
Rule<domain::RecurrenceRule> read_recurrence(const nlohmann::json& v);
Rule<std::vector<std::string>> read_tag_names(const nlohmann::json& v);
Rule<std::vector<nlohmann::json>> read_raw_list(const nlohmann::json& v);
Rule<std::vector<std::string>> read_string_list(const nlohmann::json& v);

// A page's cursor: strict base64url without padding, UTF-8, three parts
// split at U+001F, the first the tool's kind letter.
struct Cursor {
    std::string first;
    std::string second;
    friend bool operator==(const Cursor&, const Cursor&) = default;
};
Rule<Cursor> read_cursor(const nlohmann::json& v, char kind);
std::string encode_cursor(char kind, std::string_view first, std::string_view second);

// A word of a closed list as the stored payloads and import arguments take
// it: the string, or an object whose one key is the word and whose value is
// null.
Rule<std::size_t> read_word(const nlohmann::json& v, std::span<const std::string_view> words);

}  // namespace orvane::bridge::tools
