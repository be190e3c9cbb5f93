/*
 * Turns iCalendar to-do text into imported tasks, with children folded into their top-most
 * ancestor as subtasks. The text is first split into raw records whose dates and rules are still
 * strings; each record is then converted on its own, and last the parent links between converted
 * records are resolved. What cannot be parsed or has no field of its own is gathered as note
 * lines, held apart from the task until the end because a root's notes can still grow while its
 * steps are folded in. Conversion drops records without any text, so links are resolved among the
 * survivors.
 */
#include "orvane/archive/import/apple_reminders.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "orvane/archive/import/alarms.hpp"
#include "orvane/archive/import/dates.hpp"
#include "orvane/archive/import/ical_content.hpp"
#include "orvane/archive/import/notes.hpp"
#include "orvane/archive/import/reminders.hpp"
#include "orvane/archive/import/rrule.hpp"
#include "orvane/archive/import/text_decoding.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::archive {
namespace {

using domain::CivilDate;

// The head keeps a property's parameters beside its value, because read_ical_date takes both. The
// strings are copies, so a record does not depend on how long its source line lives.
struct HeadValue {
    std::string head, value;
};

// One to-do as read, before its dates and rules are interpreted; convert does that, since it has
// the zone and the locale hints.
struct VtodoRecord {
    std::optional<std::string> uid, summary, description, location, url, rrule, status, parent_uid, list_name;
    std::optional<HeadValue> start, due, completed;
    std::optional<std::int64_t> priority;
    std::vector<std::string> categories;
    std::vector<AlarmBeingRead> alarms;
};

// Accepts an optional sign and 1 to 18 digits, so "+5" gives 5. Anything else, a lone "-"
// included, gives nothing.
std::optional<std::int64_t> read_priority(std::string_view v) {
    std::string_view digits = v;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Eighteen nines stay below the 64-bit limit of about 9.22e18, so the loop needs no overflow
    // check; a longer number could pass it.
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    std::int64_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return negative ? -n : n;
}

// A blank name and "Inbox" in any letter case give nothing, so neither is taken as a list of its
// own.
std::optional<std::string> list_name_of(std::string_view value) {
    std::string name = trimmed_string(unescape_ical_text(value));
    if (name.empty() || equals_ascii_nocase(name, "inbox")) return std::nullopt;
    return name;
}

// RELATED-TO names a parent unless a RELTYPE says otherwise.
bool names_parent(std::string_view head) {
    // In "RELATED-TO;X=1;RELTYPE=CHILD" the segment "X=1" is passed over, then "RELTYPE=CHILD"
    // fails the PARENT test and the answer is false. A head without parameters skips the loop and
    // names a parent.
    for (std::size_t cut = head.find(';'); cut != std::string_view::npos;) {
        std::string_view rest = head.substr(cut + 1);
        std::size_t next = rest.find(';');
        std::string_view segment = rest.substr(0, next);
        // next counts from the start of rest, so cut + 1 turns it back into a position in head.
        // This must come before the continue below, or a segment without "=" would be read
        // forever.
        cut = next == std::string_view::npos ? next : cut + 1 + next;
        std::size_t eq = segment.find('=');
        if (eq == std::string_view::npos) continue;
        if (equals_ascii_nocase(trim_text(segment.substr(0, eq)), "RELTYPE") &&
            !equals_ascii_nocase(trim_text(segment.substr(eq + 1)), "PARENT"))
            return false;
    }
    return true;
}

// Adds to what earlier CATEGORIES lines gave and keeps the first spelling of a name: "#Work,work,"
// leaves just "Work".
void add_categories(VtodoRecord& r, std::string_view value) {
    // The bound is inclusive, so a trailing comma yields one last empty piece; moving to size + 1
    // is what ends the loop.
    for (std::size_t from = 0; from <= value.size();) {
        std::size_t comma = value.find(',', from);
        std::string_view piece = value.substr(from, comma - from);
        from = comma == std::string_view::npos ? value.size() + 1 : comma + 1;
        std::string unescaped = unescape_ical_text(piece);
        std::string_view name = trim_text(unescaped);
        while (name.starts_with('#')) name.remove_prefix(1);
        name = trim_text(name);
        if (name.empty()) continue;
        if (std::ranges::any_of(r.categories, [&](const std::string& c) { return equals_ascii_nocase(c, name); }))
            continue;
        // name is a view into unescaped, which ends with this round, so the list must store a
        // copy.
        r.categories.emplace_back(name);
    }
}

// A repeated property replaces the earlier value, except that CATEGORIES accumulate and a
// RELATED-TO of another relation leaves a parent already found in place. STATUS is upper-cased
// here because convert and is_done_status compare it exactly.
void set_field(VtodoRecord& r, const ContentLine& line) {
    const std::string& n = line.name;
    HeadValue hv{std::string(line.head), std::string(line.value)};
    if (n == "UID") r.uid = unescape_ical_text(line.value);
    else if (n == "SUMMARY") r.summary = unescape_ical_text(line.value);
    else if (n == "DESCRIPTION") r.description = unescape_ical_text(line.value);
    else if (n == "LOCATION") r.location = unescape_ical_text(line.value);
    else if (n == "URL") r.url = std::string(line.value);
    else if (n == "DTSTART") r.start = std::move(hv);
    else if (n == "DUE") r.due = std::move(hv);
    else if (n == "COMPLETED") r.completed = std::move(hv);
    else if (n == "RRULE") r.rrule = std::string(line.value);
    else if (n == "STATUS") r.status = base::to_upper(line.value);
    else if (n == "PRIORITY") r.priority = read_priority(line.value);
    else if (n == "RELATED-TO") {
        if (names_parent(line.head)) r.parent_uid = unescape_ical_text(line.value);
    } else if (n == "X-WR-CALNAME") r.list_name = list_name_of(line.value);
    else if (n == "CATEGORIES") add_categories(r, line.value);
}

struct Read {
    std::vector<VtodoRecord> records;
    std::optional<std::string> calendar_name;
};

// Moves between three states: outside a to-do, inside one, and inside one of its alarms. A record
// is stored when its END line is met, so one cut off by the end of the text or by another
// BEGIN:VTODO is dropped.
Read read_records(std::string_view text) {
    Read out;
    std::optional<VtodoRecord> current;
    bool in_alarm = false;
    for (const auto& raw : unfold_ical_lines(text)) {
        std::string_view line = trim_text(raw);
        // Tested ahead of the alarm branch, so an alarm with no END line cannot swallow the end of
        // its to-do.
        if (equals_ascii_nocase(line, "END:VTODO")) {
            if (current) out.records.push_back(std::move(*current));
            current.reset();
            in_alarm = false;
        } else if (equals_ascii_nocase(line, "BEGIN:VTODO")) {
            current.emplace();
            in_alarm = false;
        } else if (current && equals_ascii_nocase(line, "BEGIN:VALARM")) {
            current->alarms.emplace_back();
            // While this is set, lines go to the alarm, so an alarm's own DESCRIPTION cannot
            // overwrite the to-do's.
            in_alarm = true;
        } else if (current && in_alarm) {
            if (equals_ascii_nocase(line, "END:VALARM")) in_alarm = false;
            else read_alarm_line(current->alarms.back(), line);
        } else if (current) {
            if (auto content = split_content_line(line)) set_field(*current, *content);
        } else if (auto content = split_content_line(line); content && content->name == "X-WR-CALNAME") {
            out.calendar_name = list_name_of(content->value);
        }
    }
    return out;
}

std::string first_line(std::string_view text) {
    std::string_view line = text.substr(0, text.find('\n'));
    if (line.ends_with('\r')) line.remove_suffix(1);
    return std::string(line);
}

bool is_done_status(const std::optional<std::string>& s) {
    return s && (*s == "COMPLETED" || *s == "CANCELLED" || *s == "CANCELED");
}

// The lines wait here until read_apple_reminders knows whether the record becomes a task or a
// step; the two ids decide that.
struct Converted {
    ImportedTask imported;
    NoteLines lines;
    std::optional<std::string> uid, parent_uid;
};

// Gives nothing for a record with neither summary nor description. The record is not const because
// its categories are moved out, so convert it once.
std::optional<Converted> convert(VtodoRecord& r, const std::optional<std::string>& calendar_name,
                                 const ImportOptions& options, const ImportLocaleHints& hints) {
    const auto* zone = options.zone;
    std::string summary = r.summary ? trimmed_string(*r.summary) : std::string();
    std::string description = r.description ? trimmed_string(*r.description) : std::string();
    // A description that supplies the title is still kept in full as notes, so its later lines are
    // not lost.
    std::string title = !summary.empty() ? first_line(summary) : !description.empty() ? first_line(description) : "";
    if (summary.empty() && description.empty()) return std::nullopt;

    Converted c{new_imported_task(std::move(title), kAppleRemindersImporter, options.now), {}, r.uid, r.parent_uid};
    domain::Task& task = c.imported.task;
    std::string notes = description;
    if (std::string url = r.url ? trimmed_string(*r.url) : std::string(); !url.empty())
        notes += (notes.empty() ? "" : "\n") + ("[Reference Link](" + url + ")");
    if (!notes.empty()) task.description = std::move(notes);
    if (r.location) push_note_line(c.lines, "", *r.location);

    // A plain date sets the day, a date with a time also the scheduled time. An unreadable value
    // is kept as a note line, as it is for the due date and the repeat rule below.
    if (r.start) {
        auto v = read_ical_date(r.start->head, r.start->value, zone, hints);
        if (const auto* d = std::get_if<CivilDate>(&v)) {
            task.do_date = *d;
        } else if (const auto* dt = std::get_if<IcalDateTime>(&v)) {
            task.do_date = dt->local_date;
            task.scheduled_time = dt->local_time;
        } else {
            push_note_line(c.lines, "DTSTART", r.start->value);
        }
    }
    if (r.due) {
        auto v = read_ical_date(r.due->head, r.due->value, zone, hints);
        if (const auto* dt = std::get_if<IcalDateTime>(&v)) {
            task.due_date = dt->instant;
            // The start's time wins. With a start of plain 3 May and a due of 5 May 17:00, the
            // task is planned for 3 May at 17:00.
            if (!task.scheduled_time) task.scheduled_time = dt->local_time;
        } else if (const auto* d = std::get_if<CivilDate>(&v)) {
            // A due date without a time runs to the last second of that day in the import zone.
            task.due_date = instant_from_local({*d, *domain::new_civil_time(23, 59, 59)}, zone);
        } else {
            push_note_line(c.lines, "DUE", r.due->value);
        }
    }
    if (r.rrule) {
        // Needs both dates set first: the rule is anchored on the start day, or on the local day
        // of the due date when there is no start.
        std::optional<CivilDate> anchor = task.do_date ? task.do_date : local_due_date(task, zone);
        if (auto rule = parse_rrule(*r.rrule, anchor, hints)) task.recurrence_rule = std::move(*rule);
        else push_note_line(c.lines, "RRULE", *r.rrule);
    }
    if (!r.completed && !is_done_status(r.status)) {
        std::vector<AlarmTrigger> triggers;
        for (const auto& alarm : r.alarms) {
            const bool titled = alarm.location_title && !trimmed_string(*alarm.location_title).empty() &&
                                !equals_ascii_nocase(trimmed_string(*alarm.location_title), "none");
            // An alarm tied to a place becomes a note, even if it has a trigger too. Title "Home"
            // with proximity "ARRIVE" gives "Home ARRIVE"; a title of "none" counts as no title.
            if (alarm.proximity || titled) {
                std::string where = titled ? trimmed_string(*alarm.location_title) : std::string();
                if (alarm.proximity) where += (where.empty() ? "" : " ") + trimmed_string(*alarm.proximity);
                push_note_line(c.lines, "VALARM", where);
            } else if (alarm.trigger) {
                auto trigger = parse_alarm_trigger(alarm.trigger->first, alarm.trigger->second, zone);
                if (std::holds_alternative<AlarmTrigger::None>(trigger.value))
                    push_note_line(c.lines, "VALARM", alarm.trigger->second);
                else
                    triggers.push_back(trigger);
            }
        }
        apply_alarm_reminders(task, triggers, "VALARM", zone, c.lines);
    }
    // Depends on the dates set above. A dated task leaves the inbox, while any other horizon stays
    // as it is.
    if (task.horizon == domain::Horizon::inbox && (task.do_date || task.due_date))
        task.horizon = domain::Horizon::upcoming;
    // In iCalendar 1 is the highest priority and 9 the lowest. 0 means undefined and, like a value
    // out of range, leaves the weight untouched.
    if (r.priority) {
        if (*r.priority >= 1 && *r.priority <= 4) task.emotional_weight = domain::EmotionalWeight::high_energy;
        else if (*r.priority == 5) task.emotional_weight = domain::EmotionalWeight::medium_energy;
        else if (*r.priority >= 6 && *r.priority <= 9) task.emotional_weight = domain::EmotionalWeight::low_energy;
    }
    std::optional<domain::Timestamp> done_at;
    if (r.completed) {
        // A completion given as a plain date is put at noon UTC, which falls on that same date in
        // zones from UTC-12 to just short of UTC+12.
        auto v = read_ical_date(r.completed->head, r.completed->value, zone, hints);
        if (const auto* dt = std::get_if<IcalDateTime>(&v)) done_at = dt->instant;
        else if (const auto* d = std::get_if<CivilDate>(&v))
            done_at = domain::timestamp_from_civil({*d, *domain::new_civil_time(12, 0, 0)}, 0);
    }
    // The status outranks the completion stamp, which then supplies the time: CANCELLED with a
    // stamp is let go at that stamp. Without a readable stamp the import time is used. With no
    // done status, a readable stamp alone completes the task.
    if (r.status == "COMPLETED") {
        task.status = domain::TaskStatus::completed;
        task.completed_at = done_at.value_or(options.now);
    } else if (r.status == "CANCELLED" || r.status == "CANCELED") {
        task.status = domain::TaskStatus::let_go;
        task.let_go_at = done_at.value_or(options.now);
    } else if (done_at) {
        task.status = domain::TaskStatus::completed;
        task.completed_at = done_at;
    }
    c.imported.list_name = r.list_name ? r.list_name : calendar_name;
    c.imported.tag_names = std::move(r.categories);
    return c;
}

}  // namespace

// Blank input gives an empty result, while text with neither a calendar nor a to-do marker is an
// error.
base::Result<ReaderOutput, ImportError> read_apple_reminders(std::string_view content, const ImportOptions& options,
                                                             const ImportLocaleHints& hints) {
    ReaderOutput out;
    // text is a view into this string, so the string has to outlive it.
    const std::string decoded = decode_import_bytes(content);
    std::string_view text = trim_text(decoded);
    if (text.empty()) return out;
    std::string upper = base::to_upper(text);
    if (upper.find("BEGIN:VCALENDAR") == std::string::npos && upper.find("BEGIN:VTODO") == std::string::npos)
        return std::unexpected(
            ImportError::invalid_format(std::string(kRemindersFormatName), std::string(kRemindersFormatDetail)));

    Read read = read_records(text);
    std::vector<Converted> converted;
    for (auto& r : read.records)
        if (auto c = convert(r, read.calendar_name, options, hints)) converted.push_back(std::move(*c));

    // Built from converted records, so a child of a dropped record becomes a task of its own. For
    // a repeated uid the last record's parent counts.
    std::map<std::string, std::optional<std::string>> parents;
    for (const auto& c : converted)
        if (c.uid) parents[*c.uid] = c.parent_uid;
    auto valid_parent = [&](const std::string& uid) -> std::optional<std::string> {
        auto it = parents.find(uid);
        if (it == parents.end() || !it->second || *it->second == uid || !parents.contains(*it->second))
            return std::nullopt;
        return it->second;
    };
    // The top-most ancestor, or none for a top-level record (a cycle too).
    auto root_of = [&](const Converted& c) -> std::optional<std::string> {
        if (!c.uid || !valid_parent(*c.uid)) return std::nullopt;
        // With A under B and B under C, A gives C. With A under B and B under A, the walk meets A
        // again and gives none, so both stay tasks.
        std::set<std::string> passed{*c.uid};
        std::string at = *valid_parent(*c.uid);
        for (;;) {
            if (!passed.insert(at).second) return std::nullopt;
            auto up = valid_parent(at);
            if (!up) return at;
            at = *up;
        }
    };

    std::vector<std::optional<std::string>> roots;
    std::map<std::string, std::size_t> top_by_uid;
    for (std::size_t i = 0; i < converted.size(); ++i) {
        roots.push_back(root_of(converted[i]));
        // For a repeated uid emplace keeps the first record, and steps gather under that one.
        if (!roots.back() && converted[i].uid) top_by_uid.emplace(*converted[i].uid, i);
    }
    for (std::size_t i = 0; i < converted.size(); ++i) {
        if (!roots[i]) continue;
        auto top = top_by_uid.find(*roots[i]);
        if (top == top_by_uid.end()) continue;
        Converted& step = converted[i];
        Converted& root = converted[top->second];
        // The step's own lines go into its task first, so the task handed to keep_details_in_notes
        // already has them.
        append_note_lines(step.lines, step.imported.task);
        keep_details_in_notes(root.lines, step.imported.task, step.imported.tag_names, options.zone);
        // Nesting is flattened: a grandchild becomes a direct subtask of the top-most task.
        auto& steps = root.imported.task.subtasks;
        domain::Subtask s;
        s.id = *base::Uuid::new_v4();
        s.task_id = root.imported.task.id;
        s.title = step.imported.task.title;
        s.is_completed = step.imported.task.status == domain::TaskStatus::completed;
        s.order_index = static_cast<std::int32_t>(steps.size());
        s.created_at = step.imported.task.created_at;
        s.completed_at = step.imported.task.completed_at;
        steps.push_back(std::move(s));
    }
    // Must follow the loop above, because steps add to their root's lines and this loop writes
    // those lines out and moves the tasks away. Its test mirrors the one above, so a record ends
    // up as a step or as a task, not both.
    for (std::size_t i = 0; i < converted.size(); ++i) {
        if (roots[i] && top_by_uid.contains(*roots[i])) continue;
        if (append_note_lines(converted[i].lines, converted[i].imported.task)) ++out.kept_in_notes;
        out.tasks.push_back(std::move(converted[i].imported));
    }
    return out;
}

}  // namespace orvane::archive
