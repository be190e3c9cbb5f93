/*
 * Import helpers for note text, markers, ids and ordering. Details with no field of their own are
 * gathered as NoteLines: push_note_line adds one, keep_details_in_notes condenses a whole task
 * into labelled lines, and append_note_lines finally moves them into a description and empties the
 * list. DateMarkers walks text line by line with marker_value and hands out one date marker per
 * call.
 */
#include "orvane/archive/import/notes.hpp"

#include <algorithm>
#include <charconv>

#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::archive {
namespace {

// Keeps just the last two decimal digits, zero-padded: 7 gives "07" and 123 gives "23".
std::string two_digits(std::uint32_t n) { return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; }

// The first occurrence of `marker`, ignoring ASCII case, and the trimmed text
// up to the first ")" after it; nothing without a closing parenthesis.
std::optional<std::string_view> marker_value(std::string_view line, std::string_view marker) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    auto it = std::search(line.begin(), line.end(), marker.begin(), marker.end(),
                          [&](char a, char b) { return lower(a) == lower(b); });
    if (it == line.end()) return std::nullopt;
    // For the marker "@due(", the line "Pay @DUE( friday ) now" yields "friday". The view points
    // into `line`, so it lives only as long as that text.
    std::string_view after = line.substr(static_cast<std::size_t>(it - line.begin()) + marker.size());
    auto close = after.find(')');
    if (close == std::string_view::npos) return std::nullopt;
    return trim_text(after.substr(0, close));
}

// An absent weight ranks 0; the shift by one keeps it below a present weight whose enum value is
// 0.
int weight_rank(const std::optional<domain::EmotionalWeight>& w) {
    return w ? static_cast<int>(*w) + 1 : 0;
}

}  // namespace

// A blank value drops the line even when there is a label, so callers need not check first. A
// blank label leaves the bare value; "Alarm" with "-10 min" gives "Alarm: -10 min".
void push_note_line(NoteLines& lines, std::string_view label, std::string_view value) {
    label = trim_text(label);
    value = trim_text(value);
    if (value.empty()) return;
    if (label.empty()) lines.emplace_back(value);
    else lines.push_back(std::string(label) + ": " + std::string(value));
}

// Returns whether the description was changed. Emptying `lines` means a second call with the same
// list adds nothing. Text already in the description stays first, set off by a blank line.
bool append_note_lines(NoteLines& lines, domain::Task& task) {
    if (lines.empty()) return false;
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined.push_back('\n');
        joined += lines[i];
    }
    lines.clear();
    if (task.description) *task.description += "\n\n" + joined;
    else task.description = std::move(joined);
    return true;
}

// Adds at most two lines, both labelled with the item's title: its description, then its dates,
// reminder, repeat and tags joined by ", ". With no such details the joined text is empty and
// push_note_line drops it.
void keep_details_in_notes(NoteLines& lines, const domain::Task& item, std::span<const std::string> tag_names,
                           const date::time_zone* zone) {
    if (item.description) push_note_line(lines, item.title, *item.description);
    std::vector<std::string> pieces;
    if (item.do_date) {
        std::string piece = domain::format_civil_date(*item.do_date);
        if (item.scheduled_time) piece += " " + *item.scheduled_time;
        pieces.push_back(std::move(piece));
    }
    if (item.due_date) {
        // The due date is an instant, so it needs the zone to become a calendar day; it is written
        // only when it differs from the do date.
        auto due_day = domain::civil_in_zone(*item.due_date, zone).date;
        if (!item.do_date || due_day != *item.do_date) pieces.push_back(domain::format_civil_date(due_day));
    }
    if (item.reminder_at) {
        // A zero lead on a task with a do date adds nothing to the date and time written above, so
        // it is left out.
        bool at_scheduled_time = item.reminder_lead_minutes == 0 && item.do_date;
        if (!at_scheduled_time) {
            auto local = domain::civil_in_zone(*item.reminder_at, zone);
            pieces.push_back(domain::format_civil_date(local.date) + " " + two_digits(local.time.hour()) + ":" +
                             two_digits(local.time.minute()));
        }
    }
    if (item.recurrence_rule) pieces.push_back(item.recurrence_rule->display_text);
    for (const auto& name : tag_names) pieces.push_back("#" + name);
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) joined += ", ";
        joined += pieces[i];
    }
    push_note_line(lines, item.title, joined);
}

// A leading "#" or "-" rules a line out despite its separators: "- milk, eggs" is a list item,
// while "name,due" counts as delimited.
bool looks_like_delimited_line(std::string_view line) {
    if (line.find_first_of("\t,;") == std::string_view::npos) return false;
    std::string_view rest = trim_text_start(line);
    return !rest.starts_with('#') && !rest.starts_with('-');
}

// Gives numeric and text ids one form, so 42 and " 42 " both become "42". Null, zero, blank text
// and other JSON types, fractions included, mean no id.
std::optional<std::string> json_id_text(const nlohmann::json* value) {
    if (!value) return std::nullopt;
    // Must come before the signed test: is_number_integer is also true for unsigned values, and
    // those above the int64 range would not survive that read.
    if (value->is_number_unsigned()) {
        auto n = value->get<std::uint64_t>();
        if (n == 0) return std::nullopt;
        return std::to_string(n);
    }
    if (value->is_number_integer()) {
        auto n = value->get<std::int64_t>();
        if (n == 0) return std::nullopt;
        return std::to_string(n);
    }
    if (value->is_string()) {
        std::string_view text = trim_text(value->get_ref<const std::string&>());
        if (text.empty() || text == "0") return std::nullopt;
        return std::string(text);
    }
    return std::nullopt;
}

std::string trimmed_string(std::string_view text) { return std::string(trim_text(text)); }

// For each line tries "@do(" and then "@due(", whichever stands first in the text, and gives at
// most one value for each.
std::optional<std::string_view> DateMarkers::next() {
    while (true) {
        if (stage_ == 2) {
            // A null data pointer marks the end. After a final newline `rest_` is empty but not
            // null, so one last empty line is still read.
            if (rest_.data() == nullptr) return std::nullopt;
            auto end = rest_.find('\n');
            line_ = rest_.substr(0, end);
            if (line_.ends_with('\r')) line_.remove_suffix(1);
            rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
            stage_ = 0;
        }
        // Advanced before the search, so that after a returned "@do(" value the next call looks
        // for "@due(" in the same line.
        int stage = stage_++;
        if (auto v = marker_value(line_, stage == 0 ? "@do(" : "@due(")) return v;
    }
}

// True when `a` goes ahead of `b`: pinned first, then due within the window (both ends included),
// then the higher weight. The index settles ties, so two different positions never compare as
// equal.
bool recurring_duplicate_order(const domain::Task& a, std::size_t i, const domain::Task& b, std::size_t j,
                               domain::Timestamp from, domain::Timestamp to) {
    if (a.is_pinned != b.is_pinned) return a.is_pinned;
    auto in_window = [&](const domain::Task& t) { return t.due_date && *t.due_date >= from && *t.due_date <= to; };
    if (in_window(a) != in_window(b)) return in_window(a);
    int wa = weight_rank(a.emotional_weight), wb = weight_rank(b.emotional_weight);
    if (wa != wb) return wa > wb;
    return i < j;
}

std::string render_localized_message(const i18n::Localisation& texts, const LocalizedMessage& message,
                                     std::string_view language) {
    i18n::MessageArgs args;
    for (const auto& [name, value] : message.args) {
        // Integers are passed on as doubles; any other argument is read as a string.
        if (const auto* n = std::get_if<std::int64_t>(&value)) args.emplace_back(name, static_cast<double>(*n));
        else args.emplace_back(name, std::get<std::string>(value));
    }
    return texts.t_plain_in(language, message.id, args);
}

}  // namespace orvane::archive
