/*
 * Reads Google Tasks JSON given as a bare array of tasks, an object whose items are tasks, or an
 * object whose items are lists of tasks. Each list goes through read_items, which turns entries
 * into Item values, finds the topmost ancestor of each subtask and folds the subtask into that
 * task as a step. Deeper nesting is thereby flattened to one level. Notes are written and tasks
 * handed to the output only after folding, and parent ids are looked up only within the list being
 * read.
 */
#include <algorithm>
#include <unordered_map>

#include "json_members.hpp"
#include "orvane/archive/import/other_apps.hpp"
#include "orvane/archive/import/text_decoding.hpp"
#include "orvane/base/json/value.hpp"

namespace orvane::archive {
namespace {

using namespace json_members;

// Holds a task until its place is known. Its note lines stay apart from the task because folding
// needs them too, and index, the entry's place in the file, settles ties between equal positions.
struct Item {
    ImportedTask imported;
    NoteLines lines;
    std::string position;
    std::optional<std::string> id, parent;
    std::size_t index = 0;
};

bool kind_is(const json& v, std::string_view want) {
    const std::string* kind = string_of(member(v, "kind"));
    return kind && same_ascii_case_blind(*kind, want);
}

void read_items(const json& items, std::optional<std::string> list_name, const ImportReading& reading,
                domain::Timestamp now, ReaderOutput& out) {
    const auto* zone = reading.zone;
    std::optional<std::string> list = list_name ? list_name_of(*list_name) : std::nullopt;
    std::vector<Item> read;
    std::unordered_map<std::string, std::optional<std::string>> parents;
    std::size_t index = 0;
    for (const auto& e : items) {
        const std::size_t position = index++;
        // A deleted entry never gets into parents, so its children are treated as having no parent
        // and become tasks themselves. It still uses up an index, which does no harm as only the
        // order counts.
        if (!e.is_object() || is_true(member(e, "deleted"))) continue;
        std::optional<std::string> notes = text_of(member(e, "notes"));
        if (!notes) notes = text_of(member(e, "description"));
        std::optional<std::string> title = text_of(member(e, "title"));
        // The first line of the notes serves as a missing title, and the notes stay whole in the
        // description: "Buy milk\r\nTwo litres" is titled "Buy milk". An entry with neither is
        // dropped.
        if (!title && notes) {
            std::string_view first = std::string_view(*notes).substr(0, notes->find('\n'));
            if (first.ends_with('\r')) first.remove_suffix(1);
            title = std::string(first);
        }
        if (!title) continue;
        Item item{new_imported_task(*title, kGoogleTasksImporter, now), {}, {}, {}, {}, position};
        domain::Task& task = item.imported.task;
        item.imported.list_name = list;
        task.description = notes;

        if (const json* links = member(e, "links"); links && links->is_array())
            for (const auto& l : *links) {
                if (!l.is_object()) continue;
                std::string description = text_of(member(l, "description")).value_or("");
                std::string link = text_of(member(l, "link")).value_or("");
                if (!link.empty()) push_note_line(item.lines, description, link);
            }
        if (auto due = text_of(member(e, "due"))) {
            // If a day can be read, it becomes the do date and the task is due at the end of that
            // day in the zone. Otherwise the text is tried as an instant, which sets no do date.
            if (auto day = parse_import_date(*due, reading.hints)) {
                task.do_date = day->date;
                task.due_date = end_of_day(day->date, zone);
            } else {
                task.due_date = parse_import_datetime(*due, reading.hints, zone);
            }
            if (!task.due_date) push_note_line(item.lines, "due", *due);
            if ((task.do_date || task.due_date) && task.horizon == domain::Horizon::inbox)
                task.horizon = domain::Horizon::upcoming;
        }
        if (const std::string* status = string_of(member(e, "status")); status && same_ascii_case_blind(*status, "completed")) {
            task.status = domain::TaskStatus::completed;
            // Stands when the completion time is missing or cannot be read, so a completed task
            // has a time either way.
            task.completed_at = now;
            if (const std::string* at = string_of(member(e, "completed")))
                if (auto t = parse_import_datetime(*at, reading.hints, zone)) task.completed_at = t;
        }
        if (const std::string* at = string_of(member(e, "updated")))
            if (auto t = parse_import_datetime(*at, reading.hints, zone)) task.updated_at = *t;
        item.id = text_of(member(e, "id"));
        item.parent = text_of(member(e, "parent"));
        if (const std::string* p = string_of(member(e, "position"))) item.position = *p;
        // If an id occurs twice, the later entry's parent is the one used. Entries without an id
        // cannot be a parent and are left out.
        if (item.id) parents[*item.id] = item.parent;
        read.push_back(std::move(item));
    }

    // The top ancestor of each parent id, or none when the walk goes round
    // a cycle. Walks share what earlier walks found, so a long chain of
    // parents is climbed once, not once per item.
    std::unordered_map<std::string, std::optional<std::string>> top_of;
    // The id passed in must be a key of parents, or at() throws; the caller checks this. For c
    // under b under a, the walk from b visits b and a, finds a, and stores a as the answer for
    // both.
    auto top_ancestor = [&](const std::string& parent) -> std::optional<std::string> {
        std::vector<std::string> path;
        std::unordered_map<std::string, std::size_t> on_path;
        std::string current = parent;
        std::optional<std::string> found;
        while (true) {
            if (auto known = top_of.find(current); known != top_of.end()) {
                found = known->second;
                break;
            }
            if (!on_path.emplace(current, path.size()).second) break;  // a cycle: none
            path.push_back(current);
            const auto& up = parents.at(current);
            // A parent id that is not in this list ends the climb, and the entry reached counts as
            // the top.
            if (!up || !parents.contains(*up)) {
                found = current;
                break;
            }
            current = *up;
        }
        // An empty answer is stored too, so ids on a cycle, or leading into one, are not walked
        // again.
        for (const auto& id : path) top_of[id] = found;
        return found;
    };
    std::vector<Item> top;
    std::unordered_map<std::string, std::size_t> top_position;
    std::vector<std::pair<Item, std::optional<std::string>>> subs;
    for (auto& item : read) {
        std::optional<std::string> ancestor;
        bool sub = item.parent && parents.contains(*item.parent);
        if (sub) ancestor = top_ancestor(*item.parent);
        // An item whose climb ended in a cycle has no owner to fold into, so it is kept as a task
        // of its own.
        if (sub && ancestor) {
            subs.emplace_back(std::move(item), std::move(ancestor));
            continue;
        }
        // Taken before the push, so the size is the index this item is about to get.
        if (item.id) top_position[*item.id] = top.size();
        top.push_back(std::move(item));
    }
    // Positions compare as text, and an item without one has an empty text and comes first. Steps
    // are added to their owner in this order.
    std::stable_sort(subs.begin(), subs.end(), [](const auto& a, const auto& b) {
        return a.first.position != b.first.position ? a.first.position < b.first.position
                                                    : a.first.index < b.first.index;
    });
    const std::size_t top_count = top.size();
    for (auto& [sub, ancestor] : subs) {
        auto it = top_position.find(*ancestor);
        // A subtask whose top task cannot be found is kept as a task rather than lost.
        if (it == top_position.end() || it->second >= top_count) {
            top.push_back(std::move(sub));
            continue;
        }
        // Looked up afresh for each subtask, because the push_back above may move the vector's
        // elements.
        Item& owner = top[it->second];
        fold_into_step(owner.imported, owner.lines, std::move(sub.imported), std::move(sub.lines), zone);
    }
    for (auto& item : top) {
        if (append_note_lines(item.lines, item.imported.task)) ++out.kept_in_notes;
        out.tasks.push_back(std::move(item.imported));
    }
}

void read_task_lists(const json& lists, const ImportReading& reading, domain::Timestamp now, ReaderOutput& out) {
    for (const auto& l : lists) {
        if (!l.is_object()) continue;
        const json* items = member(l, "items");
        // A list without an items array adds nothing and raises no error, so the lists after it
        // are still read.
        if (!items || !items->is_array()) continue;
        std::optional<std::string> name;
        if (const std::string* t = string_of(member(l, "title"))) name = *t;
        read_items(*items, name, reading, now, out);
    }
}

}  // namespace

base::Result<ReaderOutput, ImportError> read_google_tasks(i18n::Localisation& texts, std::string_view raw,
                                                          const ImportOptions& options) {
    const std::string text = decode_import_bytes(raw);
    auto parsed = base::json::parse_value(text);
    if (!parsed) return std::unexpected(ImportError::json(std::move(parsed.error())));
    const json& root = *parsed;
    const ImportReading reading = import_reading(texts, options);
    ReaderOutput out;
    if (root.is_array()) {
        // A bare array carries no list title, so its tasks get no list name.
        read_items(root, std::nullopt, reading, options.now, out);
        return out;
    }
    const json* items = member(root, "items");
    // An empty items array passes this test and gives an empty result; a missing one, or an items
    // value of another type, is an error.
    if (!root.is_object() || root.empty() || !items || !items->is_array())
        return std::unexpected(ImportError::invalid_format(
            std::string(kGoogleTasksFormat), "Expected JSON array or object containing an 'items' array"));
    // One entry that looks like a list is enough for the whole array to be read as lists. The
    // inner items array is tested as well as kind, so a file without kind fields is still
    // recognised.
    const bool lists =
        kind_is(root, "tasks#tasklists") || std::any_of(items->begin(), items->end(), [](const json& e) {
            const json* inner = member(e, "items");
            return (inner && inner->is_array()) || kind_is(e, "tasks#tasklist") || kind_is(e, "tasks#tasks");
        });
    if (lists) {
        read_task_lists(*items, reading, options.now, out);
    } else {
        std::optional<std::string> name;
        if (const std::string* t = string_of(member(root, "title"))) name = *t;
        read_items(*items, name, reading, options.now, out);
    }
    return out;
}

}  // namespace orvane::archive
