/*
 * Turns a Things JSON export into imported tasks. read_things decodes and parses the bytes and
 * picks the top-level array, then read_things_item walks its entries. Areas, projects and headings
 * are opened up and hand their names down in a ThingsContext, while other objects go to read_task,
 * which builds a task and appends it to the output shared through Walk. Inside read_task the order
 * counts: dates come before the reminder and the horizon, which depend on them, and the collected
 * note lines are written last. Bad JSON or a wrong top-level shape fails the import, but an entry
 * that is not an object is just skipped.
 */
#include <algorithm>
#include <array>
#include <limits>

#include "json_members.hpp"
#include "orvane/archive/import/dates.hpp"
#include "orvane/archive/import/other_apps.hpp"
#include "orvane/archive/import/text_decoding.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/json/value.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::archive {
namespace {

using namespace json_members;

// Names inherited from the enclosing containers. An entry's own list name beats the inherited
// list, but an inherited heading beats the entry's own heading_title.
struct ThingsContext {
    std::optional<std::string> list, heading;
};

// Holds references, so the reading and the output must outlive the walk. Both are locals of
// read_things, declared before it.
struct Walk {
    const ImportReading& reading;
    domain::Timestamp now;
    ReaderOutput& out;
};

// A packed Things date, a whole UTC day of Unix seconds, or an instant.
using NumberDate = std::variant<std::monostate, domain::CivilDate, domain::Timestamp>;

NumberDate json_number_date(std::int64_t n) {
    // Packed form: year from bit 16 up, month in bits 12 to 15, day in bits 7 to 11, low seven
    // bits zero. 132,659,072 is 2024 * 65,536 + 3 * 4,096 + 15 * 128, so it gives 2024-03-15. The
    // bounds keep the year within 1 to 9999. A number whose month or day is impossible falls
    // through and is tried as Unix seconds.
    if (n >= 65'536 && n <= 655'359'999 && (n & 0x7F) == 0) {
        if (auto d = domain::new_civil_date(static_cast<std::int32_t>(n >> 16), static_cast<std::int32_t>((n >> 12) & 0xF),
                                            static_cast<std::int32_t>((n >> 7) & 0x1F)))
            return *d;
    }
    if (n > 253'402'207'200 || n <= 0) return {};
    // Midnight UTC stands for a calendar day and stays one: 1,710,460,800 / 86,400 is day 19,797,
    // or 2024-03-15. Treated as an instant, it would become 14 March in a zone west of UTC.
    if (n % 86'400 == 0) {
        if (auto d = domain::civil_date_from_day_number(n / 86'400)) return *d;
        return {};
    }
    if (auto t = domain::Timestamp::from_unix(n)) return *t;
    return {};
}

// Accepts a plain string or an object that carries its name under "title" or, failing that,
// "name". Any other JSON type gives no name, so callers can move on to their next source.
std::optional<std::string> json_name_text(const json* v) {
    if (!v) return std::nullopt;
    if (v->is_string()) return text_of(v);
    if (v->is_object()) {
        const json* name = member(*v, "title");
        if (!name) name = member(*v, "name");
        return text_of(name);
    }
    return std::nullopt;
}

// Compares exactly, so callers pass text through lower_trimmed first. An unknown word gives
// nullopt, which lets read_task go on to try the text as a date.
std::optional<domain::Horizon> horizon_keyword(std::string_view word) {
    if (word == "today" || word == "evening") return domain::Horizon::today;
    if (word == "upcoming") return domain::Horizon::upcoming;
    if (word == "anytime" || word == "later") return domain::Horizon::later;
    if (word == "someday") return domain::Horizon::someday;
    if (word == "inbox") return domain::Horizon::inbox;
    return std::nullopt;
}

std::string lower_trimmed(std::string_view s) { return base::to_lower(trim_text(s)); }

void read_task(const json& e, const ThingsContext& context, Walk& walk) {
    const auto& reading = walk.reading;
    const auto* zone = reading.zone;
    const ImportLocaleHints& hints = reading.hints;
    std::optional<std::string> notes = text_of(member(e, "notes"));
    if (!notes) notes = text_of(member(e, "description"));
    std::optional<std::string> title = text_of(member(e, "title"));
    if (!title) title = text_of(member(e, "name"));
    // An entry without a title borrows the first line of its notes, less a trailing carriage
    // return: "Call Ann\r\nabout rent" is titled "Call Ann". The notes stay whole in the
    // description. With neither title nor notes no task is made.
    if (!title && notes) {
        std::string_view first = std::string_view(*notes).substr(0, notes->find('\n'));
        if (first.ends_with('\r')) first.remove_suffix(1);
        title = std::string(first);
    }
    if (!title) return;
    ImportedTask imported = new_imported_task(*title, kThingsImporter, walk.now);
    domain::Task& task = imported.task;
    task.description = notes;
    NoteLines lines;

    std::optional<domain::Timestamp> done_at;
    const json* stop = nullptr;
    // The first key present settles the stop time, even if its value can't be read. done_at is
    // then empty and the import time stands in for it below.
    for (const char* key : {"stop_date", "stopDate", "completed_at", "completion_date"})
        if ((stop = member(e, key))) break;
    if (stop) {
        if (auto n = whole_number(stop)) done_at = domain::Timestamp::from_unix(*n);
        else if (const std::string* s = string_of(stop)) done_at = parse_import_datetime(*s, hints, zone);
    }
    // A "status" member outranks the canceled and completed flags, which are looked at only when
    // it is absent. An unknown word or another non-negative number counts as active; a negative
    // number leaves the status that new_imported_task gave.
    std::optional<domain::TaskStatus> status;
    if (const json* s = member(e, "status")) {
        if (auto n = whole_number(s)) {
            if (*n == 3) status = domain::TaskStatus::completed;
            else if (*n == 2) status = domain::TaskStatus::let_go;
            else if (*n >= 0) status = domain::TaskStatus::active;
        } else if (const std::string* word = string_of(s)) {
            std::string w = lower_trimmed(*word);
            if (w == "done" || w == "completed" || w == "logged") status = domain::TaskStatus::completed;
            else if (w == "let_go" || w == "trashed" || w == "canceled" || w == "cancelled")
                status = domain::TaskStatus::let_go;
            else status = domain::TaskStatus::active;
        }
    } else if (is_true(member(e, "canceled"))) {
        status = domain::TaskStatus::let_go;
    } else if (is_true(member(e, "completed"))) {
        status = domain::TaskStatus::completed;
    }
    if (status) {
        task.status = *status;
        if (*status == domain::TaskStatus::completed) task.completed_at = done_at.value_or(walk.now);
        if (*status == domain::TaskStatus::let_go) task.let_go_at = done_at.value_or(walk.now);
    }

    std::optional<domain::Horizon> keyword;
    // No break here: the keys are read in turn, and a later readable date replaces an earlier one.
    // A horizon word such as "someday" is remembered apart and sets no date.
    for (const char* key : {"when", "start_date", "startDate"}) {
        const json* v = member(e, key);
        if (!v) continue;
        if (const std::string* s = string_of(v)) {
            if (auto h = horizon_keyword(lower_trimmed(*s))) {
                keyword = h;
                continue;
            }
            std::string_view whole = *s, date_text = whole;
            std::optional<std::string> at_time;
            bool at_unread = false;
            // "2024-03-15@14:30" is cut at the '@' into a date and a time, which is written back
            // as two-digit hours and minutes. A time that can't be read sends the whole original
            // text to the notes instead.
            if (auto at = whole.find('@'); at != std::string_view::npos) {
                date_text = whole.substr(0, at);
                if (auto t = parse_time_of_day(trim_text(whole.substr(at + 1)))) {
                    char buf[24];
                    std::snprintf(buf, sizeof buf, "%02u:%02u", t->hour(), t->minute());
                    at_time = buf;
                } else {
                    at_unread = true;
                }
            }
            if (auto local = split_local_date_time(date_text, hints, zone)) {
                task.do_date = local->date;
                std::optional<std::string> time;
                // Midnight counts as a date without a time, and a zoned date-time gives its local
                // date but no scheduled time. A time after '@' is explicit, so it wins even when
                // it is 00:00.
                if (local->time_of_day && *local->time_of_day != "00:00" && !parse_zoned_datetime(date_text))
                    time = local->time_of_day;
                if (at_time) time = at_time;
                if (time) task.scheduled_time = time;
            }
            bool has_at = whole.find('@') != std::string_view::npos;
            if (has_at ? at_unread : !is_plain_date_text(whole, hints)) push_note_line(lines, key, whole);
        } else if (auto n = whole_number(v)) {
            NumberDate d = json_number_date(*n);
            // A calendar day is taken as it stands, while an instant first has to be placed in the
            // import's zone to learn its local date.
            if (auto* day = std::get_if<domain::CivilDate>(&d)) task.do_date = *day;
            else if (auto* t = std::get_if<domain::Timestamp>(&d)) task.do_date = domain::civil_in_zone(*t, zone).date;
        }
    }
    for (const char* key : {"deadline", "due_date", "dueDate"}) {
        const json* v = member(e, key);
        if (!v) continue;
        if (const std::string* s = string_of(v)) {
            if (auto due = parse_import_datetime(*s, hints, zone)) task.due_date = due;
            if (!is_plain_date_text(*s, hints)) push_note_line(lines, key, *s);
        } else if (auto n = whole_number(v)) {
            NumberDate d = json_number_date(*n);
            if (auto* day = std::get_if<domain::CivilDate>(&d)) {
                // due_date is an instant, so a bare day is stretched to its end in the import's
                // zone. An instant is stored unchanged.
                if (auto due = end_of_day(*day, zone)) task.due_date = due;
            } else if (auto* t = std::get_if<domain::Timestamp>(&d)) {
                task.due_date = *t;
            }
        }
    }
    if (const std::string* r = string_of(member(e, "reminder_time"))) {
        auto t = parse_time_of_day(trim_text(*r));
        // A reminder needs a day to fall on, which is why this runs after the do-date keys. It
        // replaces any time found there, and a lead of zero minutes puts the reminder at that
        // time. Without a do date, or with an unreadable time, the text is kept in the notes.
        if (t && task.do_date) {
            char buf[24];
            std::snprintf(buf, sizeof buf, "%02u:%02u", t->hour(), t->minute());
            task.scheduled_time = buf;
            task.reminder_lead_minutes = 0;
        } else {
            push_note_line(lines, "reminder_time", *r);
        }
    }

    std::optional<domain::Horizon> decided;
    const json* horizon_value = nullptr;
    for (const char* key : {"schedule", "horizon", "start"})
        if ((horizon_value = member(e, key))) break;
    if (horizon_value) {
        if (const std::string* s = string_of(horizon_value)) {
            decided = horizon_keyword(lower_trimmed(*s));
        } else if (auto n = whole_number(horizon_value)) {
            if (*n == 1) decided = domain::Horizon::later;
            else if (*n == 2) decided = domain::Horizon::someday;
            else if (*n >= 0) decided = domain::Horizon::inbox;
        }
        // A dated task can't stay in later or someday, so its date decides. With today at
        // 2024-03-15, a start value of 1 and a do date of 2024-03-10 give today, while 2024-03-20
        // gives upcoming.
        if (decided && (*decided == domain::Horizon::later || *decided == domain::Horizon::someday) && task.do_date) {
            const domain::CivilDate today = domain::civil_in_zone(walk.now, zone).date;
            decided = *task.do_date <= today ? domain::Horizon::today : domain::Horizon::upcoming;
        }
    }
    // An explicit horizon outranks a word found among the date keys. With neither, a do date of
    // any age means upcoming and no do date means inbox.
    if (decided) task.horizon = *decided;
    else if (keyword) task.horizon = *keyword;
    else task.horizon = task.do_date ? domain::Horizon::upcoming : domain::Horizon::inbox;

    std::optional<std::string> list;
    // Unlike the key searches above, this one goes on past a member that is present but yields no
    // name.
    for (const char* key : {"project", "project_title", "area", "area_title", "list"})
        if ((list = json_name_text(member(e, key)))) break;
    if (!list) list = context.list;
    if (list) imported.list_name = list_name_of(*list);

    std::optional<std::string> heading = context.heading;
    if (!heading) heading = json_name_text(member(e, "heading_title"));
    if (heading) imported.tag_names.push_back("section/" + *heading);
    if (const json* tags = member(e, "tags")) {
        if (tags->is_array()) {
            for (const auto& t : *tags)
                if (auto name = t.is_string() ? std::optional<std::string>(t.get<std::string>()) : json_name_text(&t))
                    add_tag_name(imported.tag_names, *name);
        } else if (const std::string* s = string_of(tags)) {
            add_tag_names(imported.tag_names, *s);
        }
    }

    const json* steps = member(e, "checklist");
    if (!steps) steps = member(e, "checklist_items");
    if (!steps) steps = member(e, "subtasks");
    if (steps && steps->is_array()) {
        std::size_t p = 0;
        for (const auto& s : *steps) {
            // The position is counted before untitled steps are skipped, so the source order
            // survives with gaps: "A", an untitled step and "C" give order 0 and 2.
            const std::size_t order = p++;
            std::optional<std::string> step_title;
            bool done = false;
            if (s.is_string()) {
                step_title = text_of(&s);
            } else if (s.is_object()) {
                const json* t = member(s, "title");
                if (!t) t = member(s, "name");
                step_title = text_of(t);
                const json* flag = member(s, "completed");
                if (!flag) flag = member(s, "is_completed");
                // A real boolean flag decides. Otherwise the status does, as "done" or "completed"
                // in any case, or as 3. A status that is no whole number gives an empty optional,
                // which never equals 3.
                if (flag && flag->is_boolean()) {
                    done = flag->get<bool>();
                } else {
                    const json* st = member(s, "status");
                    const std::string* word = string_of(st);
                    done = (word && (same_ascii_case_blind(*word, "done") || same_ascii_case_blind(*word, "completed"))) ||
                           whole_number(st) == 3;
                }
            }
            if (!step_title) continue;
            domain::Subtask step;
            step.id = *base::Uuid::new_v4();
            step.task_id = task.id;
            step.title = *step_title;
            step.is_completed = done;
            step.created_at = walk.now;
            if (done) step.completed_at = walk.now;
            step.order_index = static_cast<std::int32_t>(std::min<std::size_t>(order, std::numeric_limits<std::int32_t>::max()));
            task.subtasks.push_back(std::move(step));
        }
    }
    // Has to follow the last push_note_line and come before the move, because task refers into
    // imported. The counter goes up once per task, however many lines it keeps.
    if (append_note_lines(lines, task)) ++walk.out.kept_in_notes;
    walk.out.tasks.push_back(std::move(imported));
}

// Tells whether an area or project with items also holds content of its own and so deserves a task
// beside its children. Blank text, numbers of zero or less, empty arrays and the bare words inbox,
// anytime and someday don't count.
bool carries_task_content(const json& e) {
    for (const char* key : {"notes", "description", "deadline", "due_date", "dueDate", "when", "start_date",
                            "startDate", "checklist", "checklist_items"}) {
        const json* v = member(e, key);
        if (!v) continue;
        if (v->is_array() && !v->empty()) return true;
        if (v->is_number()) {
            if (v->is_number_float() ? v->get<double>() > 0 : (v->is_number_unsigned() ? v->get<std::uint64_t>() > 0
                                                                                         : v->get<std::int64_t>() > 0))
                return true;
        }
        if (const std::string* s = string_of(v)) {
            std::string w = lower_trimmed(*s);
            if (!w.empty() && w != "inbox" && w != "anytime" && w != "someday") return true;
        }
    }
    return false;
}

void read_things_item(const json& e, ThingsContext& context, Walk& walk) {
    if (!e.is_object()) return;
    // A trashed container is dropped here with everything below it, since its items are never
    // visited.
    if (const json* trashed = member(e, "trashed"); is_true(trashed) || whole_number(trashed) == 1)
        return;
    const std::string* type = string_of(member(e, "type"));
    const bool heading = type && same_ascii_case_blind(*type, "heading");
    const bool container = heading || (type && (same_ascii_case_blind(*type, "area") || same_ascii_case_blind(*type, "project")));
    if (!container) {
        read_task(e, context, walk);
        return;
    }
    const json* name_value = member(e, "title");
    if (!name_value) name_value = member(e, "name");
    std::optional<std::string> name = text_of(name_value);
    const json* items = nullptr;
    for (const char* key : {"items", "tasks", "todos"})
        if ((items = member(e, key))) break;
    const bool has_items = items && items->is_array();
    if (heading) {
        if (!has_items) return;
        // A heading keeps the inherited list and replaces the heading name; an area or project
        // below replaces the list and clears the heading. A task in heading "Spring" of project
        // "Garden" in area "Home" thus lands in list "Garden" with the tag "section/Spring".
        for (const auto& item : *items) {
            ThingsContext inner{context.list, name ? name : context.heading};
            read_things_item(item, inner, walk);
        }
        return;
    }
    // A container without an items array is read as an ordinary task in the surrounding context.
    // An empty array still counts as having items.
    if (!has_items) {
        read_task(e, context, walk);
        return;
    }
    for (const auto& item : *items) {
        ThingsContext inner{name ? name : context.list, std::nullopt};
        read_things_item(item, inner, walk);
    }
    if (carries_task_content(e)) {
        // This writes to the caller's context. The callers make a new one for each item, so the
        // change does not reach siblings. The container's own task joins the list named after it
        // and follows its children in the output.
        context = ThingsContext{name ? name : context.list, std::nullopt};
        read_task(e, context, walk);
    }
}

}  // namespace

base::Result<ReaderOutput, ImportError> read_things(i18n::Localisation& texts, std::string_view raw,
                                                    const ImportOptions& options) {
    const std::string text = decode_import_bytes(raw);
    auto parsed = base::json::parse_value(text);
    if (!parsed) return std::unexpected(ImportError::json(std::move(parsed.error())));
    const json& root = *parsed;
    const json* items = nullptr;
    if (root.is_array()) {
        items = &root;
    } else if (root.is_object()) {
        // The first key present is the one used. If it holds something other than an array, the
        // import fails even when a later key has one.
        for (const char* key : {"tasks", "items", "todos", "areas", "projects"})
            if ((items = member(root, key))) break;
    }
    if (!items || !items->is_array())
        return std::unexpected(ImportError::invalid_format(
            std::string(kThingsFormat), "Expected JSON array or object with 'tasks' or 'items' array"));
    const ImportReading reading = import_reading(texts, options);
    ReaderOutput out;
    Walk walk{reading, options.now, out};
    for (const auto& e : *items) {
        ThingsContext context;
        read_things_item(e, context, walk);
    }
    return out;
}

}  // namespace orvane::archive
