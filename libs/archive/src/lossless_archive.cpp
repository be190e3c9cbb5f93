#include "orvane/archive/lossless_archive.hpp"

#include <map>
#include <optional>
#include <set>

#include "document.hpp"
#include "orvane/archive/records.hpp"
#include "orvane/base/json/document.hpp"
#include "orvane/base/json/reader.hpp"
#include "orvane/domain/json_encodings.hpp"

namespace orvane::archive {
namespace {

namespace json = base::json;

template <class T, class F>
void write_array(json::Writer& w, std::string_view key, const std::vector<T>& items, F write) {
    w.key(key).begin_array();
    for (const auto& item : items) write(w, item);
    w.end_array();
}

ImportError not_an_archive(std::string_view detail) {
    return ImportError::invalid_format(std::string(archive_format_name), std::string(detail));
}

// Where the value the reader stands at begins, as a position for an error.
json::JsonError value_start(json::Reader& r) {
    auto at = r.locate(json::JsonError{});
    if (at.has_position()) ++at.column;
    return at;
}

// The archive object's bad fields, the first in byte order of their keys
// reported. A record's reader knows no place in the text, so each fault
// names its field and where the bad value (or list element) begins.
struct Faults {
    std::map<std::string, json::JsonError, std::less<>> by_key;

    bool has(std::string_view k) const { return by_key.find(k) != by_key.end(); }
    // A repeated key's later value replaces the earlier one, faults and all.
    void forget(std::string_view k) {
        if (auto it = by_key.find(k); it != by_key.end()) by_key.erase(it);
    }
    void offer(std::string_view k, const json::JsonError& at, json::JsonError e) {
        if (has(k)) return;
        e.message += " in `" + std::string(k) + "`";
        e.line = at.line;
        e.column = at.column;
        by_key.emplace(std::string(k), std::move(e));
    }
    const json::JsonError* first() const { return by_key.empty() ? nullptr : &by_key.begin()->second; }
};

// Reads the value at `r` into the document and hands that to `read`.
template <class T, class F>
json::ReadResult<void> read_field(json::Reader& r, std::string_view key, Faults& faults, json::Document& doc, T& into,
                                  F read) {
    TRY(r.peek());
    const auto at = value_start(r);
    TRY(doc.read(r));
    json::DocumentReader in(doc);
    auto v = read(static_cast<json::Reader&>(in));
    if (!v) faults.offer(key, at, std::move(v).error());
    else into = std::move(*v);
    return {};
}

// A list of records, one element at a time, so that only one record's
// document is held at once.
template <class T, class F>
json::ReadResult<void> read_records(json::Reader& r, std::string_view key, Faults& faults, json::Document& doc,
                                    std::vector<T>& into, F read_element) {
    into.clear();
    if (TRY(r.peek()) != json::Kind::array)
        return read_field(r, key, faults, doc, into, [&](json::Reader& in) { return json::read_list(in, read_element); });
    TRY(r.begin_array("a sequence"));
    for (;;) {
        if (!TRY(r.next_element())) return {};
        if (faults.has(key)) {
            TRY(check_document_value(r));
            continue;
        }
        TRY(r.peek());
        const auto at = value_start(r);
        TRY(doc.read(r));
        json::DocumentReader in(doc);
        auto v = read_element(static_cast<json::Reader&>(in));
        if (!v) {
            faults.offer(key, at, std::move(v).error());
            into.clear();
        } else {
            into.push_back(std::move(*v));
        }
    }
}

struct Seen {
    bool schema_version = false, exported_at = false, app_version = false, tasks = false;
};

json::ReadResult<void> read_archive_members(json::Reader& r, LosslessArchive& out, Seen& seen, Faults& fault,
                                            std::size_t task_count) {
    TRY(r.begin_object("a map"));
    std::set<std::string, std::less<>> keys;
    json::Document doc;
    for (;;) {
        auto key_view = TRY(r.next_key());
        if (!key_view) return {};
        const std::string key(*key_view);
        // The user's own file: a repeated key counts with its later value.
        if (!keys.insert(key).second) fault.forget(key);
        if (key == "schema_version") {
            seen.schema_version = true;
            TRY(read_field(r, key, fault, doc, out.schema_version, json::read_string));
        } else if (key == "app_version") {
            seen.app_version = true;
            TRY(read_field(r, key, fault, doc, out.app_version, json::read_string));
        } else if (key == "exported_at") {
            seen.exported_at = true;
            TRY(read_field(r, key, fault, doc, out.exported_at, domain::read_timestamp));
        } else if (key == "tasks") {
            seen.tasks = true;
            out.tasks.reserve(task_count);
            TRY(read_records(r, key, fault, doc, out.tasks, domain::read_task));
        } else if (key == "lists") {
            TRY(read_records(r, key, fault, doc, out.lists, domain::read_list));
        } else if (key == "tags") {
            TRY(read_records(r, key, fault, doc, out.tags, domain::read_tag));
        } else if (key == "completion_log") {
            TRY(read_records(r, key, fault, doc, out.completion_log, domain::read_completion_log_entry));
        } else if (key == "members") {
            TRY(read_records(r, key, fault, doc, out.members, domain::read_list_member));
        } else if (key == "list_groups") {
            TRY(read_records(r, key, fault, doc, out.list_groups, domain::read_list_group));
        } else {
            TRY(check_document_value(r));
        }
    }
}

// How many elements the root object's "tasks" array holds, by a plain scan
// of the text (0 when there is no such array): the task list is the bulk
// of an archive, and growing it step by step would hold it twice over.
std::size_t count_tasks(std::string_view text) {
    std::size_t depth = 0, count = 0;
    bool in_string = false, escaped = false, counting = false, after_value = false;
    std::size_t string_start = 0;
    std::string_view last_string;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') {
                in_string = false;
                if (depth == 1) last_string = text.substr(string_start, i - string_start);
            }
            continue;
        }
        switch (c) {
            case '"':
                in_string = true;
                string_start = i + 1;
                if (counting && depth == 2) after_value = true;
                break;
            case '[':
            case '{':
                if (counting && depth == 2 && !after_value) ++count, after_value = true;
                if (depth == 1 && c == '[' && last_string == "tasks") counting = true, after_value = false;
                ++depth;
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                if (counting && depth == 1) return count;
                break;
            case ',':
                if (counting && depth == 2) after_value = false;
                break;
            case ' ': case '\t': case '\n': case '\r':
                break;
            default:
                if (counting && depth == 2) after_value = true;
        }
    }
    return count;
}

// No task is written in fewer bytes than this, so a text of anything else
// in brackets reserves no more than the text could hold.
constexpr std::size_t smallest_task_bytes = 256;

// The place of the first bracket that opens a 128th level, if any. The text
// route skips unknown values without counting their depth; the limit holds
// for every value all the same.
std::optional<std::pair<std::size_t, std::size_t>> too_deep_at(std::string_view text) {
    std::size_t depth = 0, line = 1, column = 0;
    bool in_string = false, escaped = false;
    for (const char c : text) {
        if (c == '\n') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > json::max_depth) return std::pair{line, column};
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

LosslessArchive new_lossless_archive(std::vector<domain::Task> tasks, std::vector<domain::List> lists,
                                     std::vector<domain::Tag> tags,
                                     std::vector<domain::CompletionLogEntry> completion_log,
                                     std::string app_version, const base::Clock& clock) {
    // The archive keeps time to 100 ns.
    const auto now = std::chrono::floor<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(clock.now());
    return LosslessArchive{
        .schema_version = std::string(archive_schema_version),
        .exported_at = domain::Timestamp::from_time_point(
            std::chrono::time_point_cast<std::chrono::system_clock::duration>(now)),
        .app_version = std::move(app_version),
        .tasks = std::move(tasks),
        .lists = std::move(lists),
        .tags = std::move(tags),
        .completion_log = std::move(completion_log),
        .members = {},
        .list_groups = {},
    };
}

void write_lossless_archive(json::Writer& w, const LosslessArchive& a) {
    w.begin_object();
    w.member("schema_version", a.schema_version);
    w.key("exported_at");
    domain::write_timestamp(w, a.exported_at);
    w.member("app_version", a.app_version);
    write_array(w, "tasks", a.tasks, domain::write_task_object);
    write_array(w, "lists", a.lists, domain::write_list_json);
    write_array(w, "tags", a.tags, domain::write_tag_json);
    write_array(w, "completion_log", a.completion_log, domain::write_completion_log_entry_json);
    write_array(w, "members", a.members, domain::write_list_member_json);
    write_array(w, "list_groups", a.list_groups, domain::write_list_group_json);
    w.end_object();
}

std::string write_lossless_archive(const LosslessArchive& archive) {
    std::string out;
    json::Writer w(out);
    write_lossless_archive(w, archive);
    return out;
}

base::Result<LosslessArchive, ImportError> parse_lossless_archive(std::string_view text) {
    json::TextReader r(text);
    auto root = r.peek();
    if (!root) return std::unexpected(ImportError::json(std::move(root).error()));
    LosslessArchive out;
    Seen seen;
    Faults fault;
    if (*root == json::Kind::object) {
        const std::size_t task_count = std::min(count_tasks(text), text.size() / smallest_task_bytes);
        if (auto m = read_archive_members(r, out, seen, fault, task_count); !m)
            return std::unexpected(ImportError::json(m.error()));
    } else if (auto c = check_document_value(r); !c) {
        return std::unexpected(ImportError::json(c.error()));
    }
    if (auto end = r.finish(); !end) return std::unexpected(ImportError::json(end.error()));
    if (*root != json::Kind::object) return std::unexpected(not_an_archive(archive_not_object_detail));
    if (!seen.schema_version && !seen.tasks) return std::unexpected(not_an_archive(archive_missing_keys_detail));
    if (const auto* first = fault.first()) return std::unexpected(ImportError::json(*first));
    if (!seen.schema_version) return std::unexpected(ImportError::json(json::JsonError::missing_field("schema_version")));
    if (!seen.exported_at) return std::unexpected(ImportError::json(json::JsonError::missing_field("exported_at")));
    if (!seen.app_version) return std::unexpected(ImportError::json(json::JsonError::missing_field("app_version")));
    return out;
}

base::Result<std::vector<domain::Task>, ImportError> read_archive_json(std::string_view text) {
    // Only an object can be an archive, and an object is never the bare
    // array: its own fault, with its field and place, is the one to tell.
    {
        json::TextReader probe(text);
        auto root = probe.peek();
        if (root && *root == json::Kind::object) {
            auto archive = parse_lossless_archive(text);
            if (!archive) return std::unexpected(std::move(archive.error()));
            return std::move(archive->tasks);
        }
    }
    auto tasks = json::read_text(text, [](json::Reader& r) { return tasks_from_json_text(r); });
    if (auto deep = too_deep_at(text)) {
        const bool read_past = tasks || std::pair{tasks.error().line, tasks.error().column} > *deep;
        if (read_past)
            return std::unexpected(
                ImportError::json(json::JsonError::syntax("recursion limit exceeded", deep->first, deep->second)));
    }
    if (!tasks) return std::unexpected(ImportError::json(std::move(tasks).error()));
    return std::move(*tasks);
}

}  // namespace orvane::archive
