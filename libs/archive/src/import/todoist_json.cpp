#include <algorithm>
#include <limits>
#include <map>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "json_members.hpp"
#include "orvane/archive/import/todoist.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/json/value.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::archive {
namespace {

using nlohmann::json;

using namespace json_members;

// Entries lacking an id or a name are left out, and a repeated id keeps its last name. A missing
// or non-array key gives an empty map, so lookups simply find nothing.
std::map<std::string, std::string> names_by_id(const json& root, const char* key) {
    std::map<std::string, std::string> out;
    const json* array = member(root, key);
    if (!array || !array->is_array()) return out;
    for (const auto& e : *array) {
        auto id = json_id_text(member(e, "id"));
        auto name = text_of(member(e, "name"));
        if (id && name) out[*id] = *name;
    }
    return out;
}

// Here 4 is the heaviest, the reverse of the CSV column, where 1 is. A missing or out-of-range
// priority gives no weight.
std::optional<domain::EmotionalWeight> weight_of(const json* priority) {
    switch (whole_number(priority).value_or(0)) {
        case 1: return domain::EmotionalWeight::low_energy;
        case 2: return domain::EmotionalWeight::medium_energy;
        case 3: return domain::EmotionalWeight::high_energy;
        case 4: return domain::EmotionalWeight::heavy_admin;
        default: return std::nullopt;
    }
}

// An item between being read and being placed: `id` and `parent` decide where it goes, and `order`
// only sorts sub-items among themselves.
struct Item {
    ImportedTask imported;
    NoteLines lines;
    std::optional<std::string> id, parent;
    std::int32_t order = 0;
};

// Accepts `due` as a string or as an object. In an object the date is read before the repeat text,
// so read_due_string works on a task that already has any date found there.
void read_due(const json& due, Item& item, const ImportReading& reading, const DueReaders& readers) {
    domain::Task& task = item.imported.task;
    if (auto text = text_of(&due)) {
        if (reading.repeat_text(*text, std::nullopt))
            read_due_string(reading.zone_day(), task, "due", *text, "", item.lines, readers);
        else
            read_todoist_due(readers, task, item.lines, *text);
        return;
    }
    if (!due.is_object()) return;
    // "datetime" is preferred, and "date" is consulted only when it yields no text.
    if (auto date = text_of(member(due, "datetime")); date) read_todoist_due(readers, task, item.lines, *date);
    else if (auto d = text_of(member(due, "date"))) read_todoist_due(readers, task, item.lines, *d);
    // Three states matter: true reads the string as a repeat, an absent flag lets repeat_text
    // judge the string, and an explicit false leaves the string unread.
    std::optional<bool> recurring;
    if (const json* flag = member(due, "is_recurring"); flag && flag->is_boolean()) recurring = flag->get<bool>();
    if (auto string = text_of(member(due, "string"))) {
        if (recurring == true || (!recurring && reading.repeat_text(*string, std::nullopt))) {
            std::string language = text_of(member(due, "lang")).value_or("");
            read_due_string(reading.zone_day(), task, "due", *string, language, item.lines, readers);
        }
    } else if (recurring == true) {
        // Flagged as recurring but with no wording to read, so the task repeats daily. The display
        // text has to agree with the pattern set here.
        domain::RecurrenceRule rule;
        rule.mode.value = domain::FixedScheduleMode{domain::SchedulePattern{domain::PatternDaily{1}}};
        rule.display_text = "Every day";
        task.recurrence_rule = std::move(rule);
    }
}

}  // namespace

base::Result<ReaderOutput, ImportError> read_todoist_json(std::string_view text, const ImportReading& reading,
                                                          domain::Timestamp now) {
    auto parsed = base::json::parse_value(text);
    if (!parsed) return std::unexpected(ImportError::json(std::move(parsed.error())));
    const json& root = *parsed;
    const json* items = nullptr;
    if (root.is_array()) {
        items = &root;
    } else if (root.is_object() && (root.contains("items") || root.contains("tasks"))) {
        // The const operator[] of nlohmann::json requires the key to exist, so the contains()
        // tests must come first. "items" wins when both keys are present.
        items = root.contains("items") ? &root["items"] : &root["tasks"];
    } else {
        return std::unexpected(ImportError::invalid_format(
            std::string(kTodoistJsonFormat), "Expected JSON array of tasks or object containing 'items' array"));
    }
    ReaderOutput out;
    // A non-array "items" gives an empty but successful result; only a root of the wrong shape is
    // an error.
    if (!items->is_array()) return out;

    const auto projects = names_by_id(root, "projects");
    const auto sections = names_by_id(root, "sections");
    // Comment texts by the id of the item they belong to, in file order, with those under "notes"
    // ahead of those under "comments".
    std::unordered_map<std::string, std::vector<std::string>> comments;
    for (const char* key : {"notes", "comments"}) {
        const json* array = member(root, key);
        if (!array || !array->is_array()) continue;
        for (const auto& c : *array) {
            const json* owner = member(c, "item_id");
            if (!owner) owner = member(c, "task_id");
            auto id = json_id_text(owner);
            auto content = text_of(member(c, "content"));
            if (id && content) comments[*id].push_back(*content);
        }
    }

    const DueReaders readers = reading.due_readers();
    const auto* zone = reading.zone;
    std::vector<Item> read;
    // Holds every read item that has an id, with nullopt for those without a parent, so contains()
    // answers whether an id belongs to a read item at all.
    std::unordered_map<std::string, std::optional<std::string>> parents;
    std::size_t index = 0;
    for (const auto& e : *items) {
        // Counted before the title check, so skipped items still take up a position and the
        // fallback order matches the array.
        const std::size_t position = index++;
        const json* content = member(e, "content");
        if (!content) content = member(e, "title");
        auto title = text_of(content);
        // An untitled item never enters `parents`, so its children do not count as sub-items and
        // become top-level tasks.
        if (!title) continue;
        Item item{new_imported_task(*title, kTodoistJsonImporter, now), {}, {}, {}, 0};
        domain::Task& task = item.imported.task;
        if (auto d = text_of(member(e, "description"))) task.description = *d;

        const json* project = member(e, "project_name");
        if (!project) project = member(e, "project");
        std::optional<std::string> list;
        if (project) {
            if (project->is_string()) list = std::string(trim_text(project->get_ref<const std::string&>()));
        }
        // Reached when the project member is missing or not a string. A blank string still counts
        // as a given name and keeps project_id from being looked up.
        if (!list)
            if (auto pid = json_id_text(member(e, "project_id")))
                if (auto it = projects.find(*pid); it != projects.end()) list = it->second;
        if (list) item.imported.list_name = list_name_of(*list);

        if (const json* labels = member(e, "labels")) {
            if (labels->is_array()) {
                for (const auto& l : *labels)
                    if (l.is_string()) add_tag_name(item.imported.tag_names, l.get_ref<const std::string&>());
            } else if (labels->is_string()) {
                add_tag_names(item.imported.tag_names, labels->get_ref<const std::string&>());
            }
        }
        std::optional<std::string> section = text_of(member(e, "section_name"));
        // Tests the raw member rather than `section`, so the id lookup is used only when
        // section_name is not a string.
        if (const json* s = member(e, "section_name"); !(s && s->is_string()))
            if (auto sid = json_id_text(member(e, "section_id")))
                if (auto it = sections.find(*sid); it != sections.end()) section = it->second;
        if (section) add_tag_name(item.imported.tag_names, "section/" + *section, "");

        task.emotional_weight = weight_of(member(e, "priority"));
        for (const char* key : {"date_added", "added_at", "created_at"}) {
            const json* v = member(e, key);
            if (!v) continue;
            if (v->is_string())
                if (auto at = parse_import_datetime(v->get_ref<const std::string&>(), reading.hints, zone))
                    task.created_at = *at;
            // The first key present decides, even if its value cannot be parsed; created_at then
            // keeps what new_imported_task gave it.
            break;
        }

        std::optional<bool> done;
        if (const json* checked = member(e, "checked"); checked && checked->is_boolean()) done = checked->get<bool>();
        else if (auto n = whole_number(checked)) done = *n == 1;
        else if (const json* c = member(e, "is_completed"); c && c->is_boolean()) done = c->get<bool>();
        if (done == true) {
            task.status = domain::TaskStatus::completed;
            // The import time stands in unless a completion time below can be parsed.
            task.completed_at = now;
            for (const char* key : {"completed_at", "date_completed"}) {
                const json* v = member(e, key);
                if (!v) continue;
                if (v->is_string())
                    if (auto at = parse_import_datetime(v->get_ref<const std::string&>(), reading.hints, zone))
                        task.completed_at = *at;
                break;
            }
        }

        if (const json* due = member(e, "due")) read_due(*due, item, reading, readers);

        if (const json* duration = member(e, "duration"); duration && duration->is_object()) {
            const json* amount = member(*duration, "amount");
            const json* unit = member(*duration, "unit");
            auto n = whole_number(amount);
            // The range test must precede the cast, which would wrap -5 or 4294967296 into a wrong
            // estimate. An amount of 90 with "minute" gives 90 minutes, while 2 with "day" becomes
            // the note "2 day".
            if (n && *n >= 0 && *n <= std::numeric_limits<std::uint32_t>::max() && unit && unit->is_string()) {
                const auto& u = unit->get_ref<const std::string&>();
                if (u == "minute") task.estimated_minutes = static_cast<std::uint32_t>(*n);
                else push_note_line(item.lines, "duration", std::to_string(*n) + " " + u);
            }
        }

        const json* deadline = member(e, "deadline");
        // Unwraps the object form, so the string test below serves both shapes.
        if (deadline && deadline->is_object() && deadline->contains("date")) deadline = &(*deadline)["date"];
        if (deadline && deadline->is_string()) {
            const auto& d = deadline->get_ref<const std::string&>();
            auto day = parse_import_date(d, reading.hints);
            // Read after `due`, so a readable deadline replaces the due_date set there; an
            // unreadable one becomes a note line.
            if (auto due = day ? end_of_day(day->date, zone) : std::nullopt) task.due_date = due;
            else push_note_line(item.lines, "deadline", d);
        }

        if (task.horizon == domain::Horizon::inbox && (task.do_date || task.due_date))
            task.horizon = domain::Horizon::upcoming;

        item.id = json_id_text(member(e, "id"));
        item.parent = json_id_text(member(e, "parent_id"));
        if (item.id)
            if (auto it = comments.find(*item.id); it != comments.end()) {
                for (const auto& c : it->second) push_note_line(item.lines, "", c);
                // Erased once used, so a second item with the same id does not get the same
                // comments again.
                comments.erase(it);
            }
        const json* order = member(e, "child_order");
        if (!order) order = member(e, "order");
        // Clamped because the order is stored in 32 bits. Without a whole number the item's
        // position in the array is used.
        if (auto n = whole_number(order))
            item.order = static_cast<std::int32_t>(std::clamp<std::int64_t>(
                *n, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
        else
            item.order = static_cast<std::int32_t>(
                std::min<std::size_t>(position, std::numeric_limits<std::int32_t>::max()));
        if (item.id) parents[*item.id] = item.parent;
        read.push_back(std::move(item));
    }

    // Sub-items join the top-level task their parents lead to; a walk that
    // meets a cycle, or goes further than 32 links, stops on a sub-item.
    auto is_sub = [&](const Item& item) { return item.parent && parents.contains(*item.parent); };
    std::vector<Item> top;
    // Holds indices rather than pointers, since `top` can still grow and reallocate while
    // sub-items are placed.
    std::unordered_map<std::string, std::size_t> top_position;
    std::vector<Item> subs;
    for (auto& item : read) {
        if (is_sub(item)) {
            subs.push_back(std::move(item));
            continue;
        }
        if (item.id) top_position[*item.id] = top.size();
        top.push_back(std::move(item));
    }
    // Sorted before folding so that steps are added to their owner in order; equal orders keep the
    // order they were read in.
    std::stable_sort(subs.begin(), subs.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    for (auto& sub : subs) {
        std::string ancestor = *sub.parent;
        // The first link was taken above, so 31 moves make up the 32. If c's parent is b and b's
        // is a, the walk starts at b, moves to a and stops there, and c becomes a step of a.
        for (int moves = 0; moves < 31; ++moves) {
            auto it = parents.find(ancestor);
            if (it == parents.end() || !it->second || !parents.contains(*it->second)) break;
            ancestor = *it->second;
        }
        auto it = top_position.find(ancestor);
        if (it == top_position.end()) {
            // The walk ended on another sub-item, so this one is kept as a task of its own. Two
            // items naming each other as parent both end up here.
            top.push_back(std::move(sub));
            continue;
        }
        Item& parent = top[it->second];
        fold_into_step(parent.imported, parent.lines, std::move(sub.imported), std::move(sub.lines), zone);
    }
    for (auto& item : top) {
        if (append_note_lines(item.lines, item.imported.task)) ++out.kept_in_notes;
        out.tasks.push_back(std::move(item.imported));
    }
    return out;
}

}  // namespace orvane::archive
