#include "store/task_children.hpp"

#include <algorithm>
#include <limits>
#include <tuple>
#include <unordered_set>

#include "store/task_rows.hpp"
#include "store/row_values.hpp"

namespace orvane::db {

using domain::Subtask;

std::vector<std::string> uuid_texts(std::span<const base::Uuid> ids) {
    std::vector<std::string> out;
    out.reserve(ids.size());
    for (const auto& id : ids) out.push_back(id.to_string());
    return out;
}

std::string uuid_array_json(std::span<const base::Uuid> ids) {
    std::string out = "[";
    out.reserve(ids.size() * 39 + 2);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) out += ',';
        out += '"';
        out += ids[i].to_string();
        out += '"';
    }
    out += ']';
    return out;
}

bool contains_text(std::string_view needle, std::string_view haystack) {
    return haystack.find(needle) != std::string_view::npos;
}

namespace {

DbError conversion(std::string msg, int column) {
    return DbError::sql_layer(SqlDetail::conversion, std::move(msg), column);
}

}  // namespace

DbResult<Subtask> map_step_row(const Statement& st) {
    const std::string id = TRY(st.text(0));
    const std::string task_id = TRY(st.text(1));
    Subtask s;
    s.title = TRY(st.text(2));
    s.is_completed = TRY(st.int64(3)) != 0;
    const std::string source_type = TRY(st.text(4));
    const auto meta = TRY(st.optional_text(5));
    const auto order = TRY(st.int64(6));
    const std::string created = TRY(st.text(7));
    const auto completed = TRY(st.optional_text(8));
    if (order < std::numeric_limits<std::int32_t>::min() || order > std::numeric_limits<std::int32_t>::max())
        return std::unexpected(DbError::sql_layer(SqlDetail::out_of_range, "order_index out of range", 6));
    s.order_index = static_cast<std::int32_t>(order);
    auto pid = base::Uuid::parse(id);
    if (!pid) return std::unexpected(conversion("step id is not a UUID", 0));
    s.id = *pid;
    auto ptask = base::Uuid::parse(task_id);
    if (!ptask) return std::unexpected(conversion("step task_id is not a UUID", 1));
    s.task_id = *ptask;
    auto c = parse_stored_instant(created);
    if (!c) return std::unexpected(conversion("step created_at is not an instant", 7));
    s.created_at = *c;
    if (completed) {
        auto d = parse_stored_instant(*completed);
        if (!d) return std::unexpected(conversion("step completed_at is not an instant", 8));
        s.completed_at = *d;
    }
    s.source = domain::subtask_source_from_columns(source_type, meta);
    return s;
}

DbResult<std::vector<Subtask>> read_step_rows(Statement& st, const DbEnv& env) {
    std::vector<Subtask> out;
    while (TRY(st.step())) {
        auto s = map_step_row(st);
        if (s) {
            out.push_back(std::move(*s));
            continue;
        }
        if (!is_skippable_row_error(s.error())) return std::unexpected(std::move(s.error()));
        warn_skipped_row(env, "subtask", s.error());
    }
    return out;
}

DbResult<void> attach_tags_and_steps(Connection& conn, std::vector<domain::Task>& tasks, const DbEnv& env) {
    if (tasks.empty()) return {};
    // Each id once: a task listed twice takes its rows on its first copy.
    std::vector<base::Uuid> ids;
    ids.reserve(tasks.size());
    {
        std::unordered_set<base::Uuid> seen;
        for (const auto& t : tasks)
            if (seen.insert(t.id).second) ids.push_back(t.id);
    }
    const std::string array = uuid_array_json(ids);

    // Rows come unsorted and each task's few rows are ordered here: sorting
    // them in SQL costs more than the whole read.
    struct Link {
        std::string assigned_at;
        std::string tag_text;
        base::Uuid tag;
    };
    std::unordered_map<base::Uuid, std::vector<Link>> tags;
    {
        auto st = TRY(conn.prepare(
            "SELECT t.task_id, t.tag_id, t.assigned_at FROM json_each(?1) j JOIN task_tags t ON t.task_id = j.value"));
        TRY(st.bind(1, array));
        while (TRY(st.step())) {
            auto task_id = st.text(0);
            auto tag_id = task_id ? st.text(1) : DbResult<std::string>(std::unexpected(task_id.error()));
            DbResult<base::Uuid> tag = tag_id ? [&]() -> DbResult<base::Uuid> {
                auto u = base::Uuid::parse(*tag_id);
                if (!u) return std::unexpected(conversion("tag id is not a UUID", 1));
                return *u;
            }()
                                              : DbResult<base::Uuid>(std::unexpected(tag_id.error()));
            if (!tag) {
                if (!is_skippable_row_error(tag.error())) return std::unexpected(std::move(tag.error()));
                warn_skipped_row(env, "task tag", tag.error());
                continue;
            }
            auto assigned = TRY(st.text(2));
            // A task id that is no UUID matches no loaded task.
            if (auto owner = base::Uuid::parse(*task_id))
                tags[*owner].push_back(Link{std::move(assigned), std::move(*tag_id), *tag});
        }
    }
    std::unordered_map<base::Uuid, std::vector<Subtask>> steps;
    std::unordered_map<base::Uuid, std::vector<std::string>> step_created;  // stored texts, for the order
    {
        auto st = TRY(conn.prepare(
            "SELECT s.id, s.task_id, s.title, s.is_completed, s.source_type, s.source_metadata_json, s.order_index, "
            "s.created_at, s.completed_at FROM json_each(?1) j JOIN subtasks s ON s.task_id = j.value"));
        TRY(st.bind(1, array));
        while (TRY(st.step())) {
            auto s = map_step_row(st);
            if (!s) {
                if (!is_skippable_row_error(s.error())) return std::unexpected(std::move(s.error()));
                warn_skipped_row(env, "subtask", s.error());
                continue;
            }
            step_created[s->task_id].push_back(TRY(st.text(7)));
            steps[s->task_id].push_back(std::move(*s));
        }
    }
    for (auto& t : tasks) {
        t.tag_ids.clear();
        t.subtasks.clear();
        if (auto it = tags.find(t.id); it != tags.end()) {
            auto& links = it->second;
            std::stable_sort(links.begin(), links.end(), [](const Link& a, const Link& b) {
                return std::tie(a.assigned_at, a.tag_text) < std::tie(b.assigned_at, b.tag_text);
            });
            t.tag_ids.reserve(links.size());
            for (const auto& l : links) t.tag_ids.push_back(l.tag);
            tags.erase(it);
        }
        if (auto it = steps.find(t.id); it != steps.end()) {
            auto& group = it->second;
            const auto& created = step_created[t.id];
            std::vector<std::size_t> order(group.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return std::tie(group[a].order_index, created[a]) < std::tie(group[b].order_index, created[b]);
            });
            t.subtasks.reserve(group.size());
            for (const auto i : order) t.subtasks.push_back(std::move(group[i]));
            steps.erase(it);
        }
    }
    return {};
}

DbResult<std::vector<Subtask>> load_task_steps(Connection& conn, const base::Uuid& task_id, const DbEnv& env) {
    auto st = TRY(conn.prepare("SELECT " + std::string(STEP_COLUMNS) +
                               " FROM subtasks WHERE task_id = ?1 ORDER BY order_index ASC, created_at ASC"));
    TRY(st.bind(1, task_id.to_string()));
    return read_step_rows(st, env);
}

DbResult<std::vector<std::pair<base::Uuid, std::string>>> list_step_titles(Connection& conn,
                                                                           const base::Uuid& task_id) {
    auto st = TRY(conn.prepare(
        "SELECT id, title FROM subtasks WHERE task_id = ?1 ORDER BY order_index ASC, created_at ASC, id ASC"));
    TRY(st.bind(1, task_id.to_string()));
    std::vector<std::pair<base::Uuid, std::string>> out;
    while (TRY(st.step())) {
        auto id = TRY(st.text(0));
        auto title = TRY(st.text(1));
        if (auto u = base::Uuid::parse(id)) out.emplace_back(*u, std::move(title));
    }
    return out;
}

DbResult<std::unordered_map<base::Uuid, std::string>> list_step_clocks(Connection& conn, const base::Uuid& task_id) {
    auto st = TRY(conn.prepare("SELECT id, hlc_timestamp FROM subtasks WHERE task_id = ?1"));
    TRY(st.bind(1, task_id.to_string()));
    std::unordered_map<base::Uuid, std::string> out;
    while (TRY(st.step())) {
        auto id = TRY(st.text(0));
        auto clock = TRY(st.text(1));
        if (auto u = base::Uuid::parse(id)) out.emplace(*u, std::move(clock));
    }
    return out;
}

}  // namespace orvane::db
