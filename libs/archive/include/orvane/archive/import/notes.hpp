// Small pieces the import readers share: note lines that keep what a task
// cannot hold, row and id helpers, the order of a recurring task's copies,
// and message records rendered in a chosen language (import warnings).
// Pure functions; any thread may call them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/domain/task.hpp"
#include "orvane/i18n/localisation.hpp"

namespace date {
class time_zone;
}

namespace orvane::archive {

using NoteLines = std::vector<std::string>;

// Adds "label: value" (or the value alone for a blank label), both trimmed;
// nothing for a blank value.
void push_note_line(NoteLines& lines, std::string_view label, std::string_view value);

// Moves the lines into the task's description, after a blank line when it
// already has one; false, and nothing changed, when there are none.
bool append_note_lines(NoteLines& lines, domain::Task& task);

// An entry that becomes a step of another task keeps its description and
// its dates, reminder, repeat and tags as lines under its own title.
// A null zone reads instants at UTC.
void keep_details_in_notes(NoteLines& lines, const domain::Task& item, std::span<const std::string> tag_names,
                           const date::time_zone* zone);

// A tab, comma or semicolon, and no "#" or "-" first (after white space).
bool looks_like_delimited_line(std::string_view line);

// A whole number other than 0 as decimal text, or a trimmed string other
// than "" and "0"; nothing for anything else.
std::optional<std::string> json_id_text(const nlohmann::json* value);

std::string trimmed_string(std::string_view text);

// The values of the "@do(" and "@due(" markers of each line, in text order
// (within a line, the do marker first).
class DateMarkers {
public:
    explicit DateMarkers(std::string_view text) : rest_(text) {}
    std::optional<std::string_view> next();

private:
    std::string_view rest_;
    std::string_view line_;
    int stage_ = 2;  // 0: do marker next, 1: due marker next, 2: next line
};

// Whether copy i goes before copy j: pinned first, then due inside
// [from, to], then a weight (the heavier end of the scale first), then file
// order.
bool recurring_duplicate_order(const domain::Task& a, std::size_t i, const domain::Task& b, std::size_t j,
                               domain::Timestamp from, domain::Timestamp to);

// A message id with named arguments, kept in order of name. Numbers take
// the catalogue's plural and number rules.
struct LocalizedMessage {
    using Value = std::variant<std::int64_t, std::string>;
    std::string id;
    std::map<std::string, Value, std::less<>> args;
    friend bool operator==(const LocalizedMessage&, const LocalizedMessage&) = default;
};

// The text in the catalogue `message_locale` picks for `language`, without
// isolation marks (the texts go into files and reports).
std::string render_localized_message(const i18n::Localisation& texts, const LocalizedMessage& message,
                                     std::string_view language);

}  // namespace orvane::archive
