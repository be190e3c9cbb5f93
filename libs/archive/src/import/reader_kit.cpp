/*
 * Shared groundwork for the import readers. import_reading gathers locale hints, zone, today and
 * language into one ImportReading, and due_readers exposes its parsing as callbacks. The remaining
 * functions clean up tags, list names and numbers, and fold_into_step turns a child task into a
 * step of its parent, sending what a step cannot hold to the parent's note lines.
 */
#include "orvane/archive/import/reader_kit.hpp"

#include <algorithm>
#include <limits>

#include "orvane/archive/import/repeat_phrase.hpp"
#include "orvane/archive/import/rrule.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::archive {

// The hints are captured by copy, so the reader may outlive the object passed in.
RruleReader import_rrule_reader(const ImportLocaleHints& hints) {
    return [hints](std::string_view text, std::optional<domain::CivilDate> anchor) { return parse_rrule(text, anchor, hints); };
}

std::optional<domain::RecurrenceRule> ImportReading::repeat_text(std::string_view text,
                                                                 std::optional<domain::CivilDate> anchor) const {
    return read_rrule(text, anchor, rrule);
}

// The callbacks capture `this`, so the ImportReading must stay alive, and at the same address, for
// as long as they are used.
DueReaders ImportReading::due_readers() const {
    DueReaders r;
    r.datetime = [this](std::string_view t) { return parse_import_datetime(t, hints, zone); };
    r.date = [this](std::string_view t) -> std::optional<domain::CivilDate> {
        auto reading = parse_import_date(t, hints);
        if (!reading) return std::nullopt;
        return reading->date;
    };
    r.local_date_time = [this](std::string_view t) { return split_local_date_time(t, hints, zone); };
    r.rrule = [this](std::string_view t, std::optional<domain::CivilDate> anchor) { return repeat_text(t, anchor); };
    r.repeat_phrase = [this](std::string_view t, std::string_view language,
                             domain::CivilDate day) -> std::optional<RepeatReading> {
        auto phrase = read_repeat_phrase(t, language, app_language, day);
        // A phrase without a repeat counts as unread, even if a time of day was found in it.
        if (!phrase || !phrase->repeat) return std::nullopt;
        return RepeatReading{std::move(*phrase->repeat), std::move(phrase->time_of_day)};
    };
    return r;
}

ImportReading import_reading(i18n::Localisation& texts, const ImportOptions& options) {
    ImportReading reading;
    reading.hints = default_locale_hints(texts, options.today);
    reading.zone = options.zone;
    reading.today = options.today;
    if (auto locale = texts.current_locale()) reading.app_language = locale->ui_locale;
    // Set after the hints, because the reader copies them; changing reading.hints later would not
    // reach it.
    reading.rrule = import_rrule_reader(reading.hints);
    return reading;
}

// Folds A to Z only: "INBOX" equals "inbox", but accented letters must match byte for byte.
bool same_ascii_case_blind(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// 23:59:59 local is how a due date without a time is stored; apply_alarm_reminders recognises
// exactly this time as "no time", so the two must agree.
std::optional<domain::Timestamp> end_of_day(domain::CivilDate day, const date::time_zone* zone) {
    return instant_from_local(domain::CivilDateTime{day, *domain::new_civil_time(23, 59, 59)}, zone);
}

std::optional<std::int64_t> signed_whole(std::string_view s) {
    bool negative = false;
    if (s.starts_with('+') || s.starts_with('-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Eighteen digits always fit in 64 bits, so the loop cannot overflow. Leading zeros count
    // towards the limit, and a lone sign is refused as empty.
    if (s.empty() || s.size() > 18) return std::nullopt;
    std::int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return negative ? -v : v;
}

// Trims, strips leading marks, then trims again: with marks "#", " ## Home" becomes "Home" and
// "##" is dropped. A tag differing only in ASCII case is a duplicate, and the first spelling
// stays.
void add_tag_name(std::vector<std::string>& tags, std::string_view raw, std::string_view marks) {
    std::string_view piece = trim_text(raw);
    while (!piece.empty() && marks.find(piece.front()) != std::string_view::npos) piece.remove_prefix(1);
    piece = trim_text(piece);
    if (piece.empty()) return;
    if (std::any_of(tags.begin(), tags.end(), [&](const std::string& t) { return same_ascii_case_blind(t, piece); }))
        return;
    tags.emplace_back(piece);
}

// Splits at commas and semicolons; "a, b;;c" gives a, b and c, as add_tag_name drops the empty
// piece.
void add_tag_names(std::vector<std::string>& tags, std::string_view text, std::string_view marks) {
    while (true) {
        std::size_t cut = text.find_first_of(",;");
        add_tag_name(tags, text.substr(0, cut), marks);
        if (cut == std::string_view::npos) return;
        text.remove_prefix(cut + 1);
    }
}

// "Inbox" in any case means no list, just as a blank name does.
std::optional<std::string> list_name_of(std::string_view name) {
    name = trim_text(name);
    if (name.empty() || same_ascii_case_blind(name, "inbox")) return std::nullopt;
    return std::string(name);
}

// The caller still has to append `parent_lines` to the parent, and parent.task.id must already be
// set, as the step copies it.
void fold_into_step(ImportedTask& parent, NoteLines& parent_lines, ImportedTask child, NoteLines child_lines,
                    const date::time_zone* zone) {
    // Comes first so that the child's own note lines are part of its description when
    // keep_details_in_notes copies that to the parent.
    append_note_lines(child_lines, child.task);
    // Tags the parent already carries would only be repeated in its notes; this comparison is
    // exact, case included.
    std::erase_if(child.tag_names, [&](const std::string& tag) {
        return std::find(parent.tag_names.begin(), parent.tag_names.end(), tag) != parent.tag_names.end();
    });
    keep_details_in_notes(parent_lines, child.task, child.tag_names, zone);
    domain::Subtask step;
    step.id = *base::Uuid::new_v4();
    step.task_id = parent.task.id;
    step.title = child.task.title;
    step.is_completed = child.task.status == domain::TaskStatus::completed;
    // The step goes last, so its index is the current number of steps, capped to fit 32 bits.
    step.order_index = static_cast<std::int32_t>(
        std::min<std::size_t>(parent.task.subtasks.size(), std::numeric_limits<std::int32_t>::max()));
    step.created_at = child.task.created_at;
    step.completed_at = child.task.completed_at;
    parent.task.subtasks.push_back(std::move(step));
}

}  // namespace orvane::archive
