#include "share/refused_undo.hpp"

#include "capture/share_scope.hpp"
#include "clock/clock_service.hpp"

#include <algorithm>
#include <set>
#include <tuple>

namespace orvane::db::share {
namespace {

struct Queued {
    std::string entity;
    std::string entity_id;
    std::optional<std::string> field;
};

DbResult<std::optional<std::string>> item_name(Connection& conn, std::string_view entity, std::string_view id) {
    if (entity == "task") return conn.query_optional_text("SELECT title FROM tasks WHERE id = ?1", id);
    if (entity == "subtask")
        return conn.query_optional_text(
            "SELECT t.title FROM subtasks s JOIN tasks t ON t.id = s.task_id WHERE s.id = ?1", id);
    if (entity == "list") return conn.query_optional_text("SELECT name FROM lists WHERE id = ?1", id);
    if (entity == "list_group") return conn.query_optional_text("SELECT name FROM list_groups WHERE id = ?1", id);
    return std::optional<std::string>{};
}

// Whether the stream holds a value of the item: a base of a field the share
// carries is the clock of one. The account's own stream may hold its
// personal fields (a horizon) while the share never got the item.
DbResult<bool> held_by_stream(Connection& conn, std::string_view entity, std::string_view id) {
    const auto kind = parse_entity_kind(entity);
    if (!kind) return true;
    auto st = TRY(conn.prepare("SELECT field FROM field_clocks WHERE entity = ?1 AND entity_id = ?2 AND base_hlc IS NOT NULL"));
    TRY(st.bind_all(entity, id));
    while (TRY(st.step()))
        if (share_field_scope(*kind, TRY(st.text_view(0))) == ShareScope::shared) return true;
    return false;
}

DbResult<void> drop_task(Connection& conn, std::string_view id) {
    // Its personal fields queued for the account's own stream go too: the task is gone.
    TRY(conn.execute("DELETE FROM outbox WHERE (entity = 'task' AND entity_id = ?1) OR (entity = 'subtask' AND "
                     "entity_id IN (SELECT id FROM subtasks WHERE task_id = ?1))",
                     id));
    TRY(conn.execute("DELETE FROM field_clocks WHERE entity = 'subtask' AND entity_id IN "
                     "(SELECT id FROM subtasks WHERE task_id = ?1)",
                     id));
    TRY(conn.execute("DELETE FROM subtasks WHERE task_id = ?1", id));
    for (std::string_view table : {"task_tags", "personal_fields", "share_authors"})
        TRY(conn.execute("DELETE FROM " + std::string(table) + " WHERE task_id = ?1", id));
    TRY(conn.execute("DELETE FROM field_clocks WHERE entity = 'task' AND entity_id = ?1", id));
    TRY(conn.execute("DELETE FROM tasks WHERE id = ?1", id));
    return {};
}

}  // namespace

DbResult<UndoneChanges> undo_stream_outbox(Connection& conn, std::string_view stream_id, std::string_view floor_clock) {
    std::vector<Queued> queued;
    {
        auto st = TRY(conn.prepare("SELECT entity, entity_id, field FROM outbox WHERE stream_id = ?1 ORDER BY rowid"));
        TRY(st.bind_all(stream_id));
        while (TRY(st.step())) queued.push_back({TRY(st.text(0)), TRY(st.text(1)), TRY(st.optional_text(2))});
    }
    UndoneChanges undone;
    std::set<std::tuple<std::string, std::string, std::string>> fields;
    std::set<std::pair<std::string, std::string>> items;
    std::vector<std::pair<std::string, std::string>> in_order;
    for (const auto& q : queued) {
        if (items.emplace(q.entity, q.entity_id).second) in_order.emplace_back(q.entity, q.entity_id);
        fields.emplace(q.entity, q.entity_id, q.field.value_or(""));
    }
    // Counted as the user made them: an item made or changed, however many fields it took.
    undone.changes = static_cast<std::int64_t>(in_order.size());
    for (const auto& [entity, id] : in_order) {
        if (auto name = TRY(item_name(conn, entity, id)); name && !name->empty() &&
                                                          std::ranges::find(undone.names, *name) == undone.names.end())
            undone.names.push_back(std::move(*name));
    }
    for (const auto& [entity, id] : in_order) {
        if (!TRY(held_by_stream(conn, entity, id))) {
            // Made here and never sent: it exists nowhere else.
            if (entity == "task") TRY(drop_task(conn, id));
            else if (entity == "subtask") {
                TRY(conn.execute("DELETE FROM field_clocks WHERE entity = 'subtask' AND entity_id = ?1", id));
                TRY(conn.execute("DELETE FROM subtasks WHERE id = ?1", id));
            }
            continue;
        }
        // The stream's value of each changed field wins when the stream is read again.
        for (const auto& [e, i, field] : fields) {
            if (e != entity || i != id) continue;
            if (field.empty())
                TRY(conn.execute("UPDATE field_clocks SET hlc = ?3 WHERE entity = ?1 AND entity_id = ?2 AND "
                                 "base_hlc IS NOT NULL",
                                 entity, id, floor_clock));
            else
                TRY(conn.execute("UPDATE field_clocks SET hlc = ?4 WHERE entity = ?1 AND entity_id = ?2 AND "
                                 "field = ?3 AND base_hlc IS NOT NULL",
                                 entity, id, field, floor_clock));
        }
    }
    TRY(conn.execute("DELETE FROM outbox WHERE stream_id = ?1", stream_id));
    TRY(conn.execute("UPDATE share_cursors SET last_seq = 0 WHERE stream_id = ?1", stream_id));
    return undone;
}

}  // namespace orvane::db::share
