#include "store/row_lookups.hpp"

#include "core/first_row.hpp"

namespace orvane::db {

DbResult<std::optional<std::string>> first_list_order_key(Connection& conn, std::string_view list_ids_json) {
    auto st = TRY(first_row(conn,
                            "SELECT order_key FROM lists WHERE id IN (SELECT value FROM json_each(?1)) "
                            "ORDER BY order_key ASC, created_at ASC LIMIT 1",
                            list_ids_json));
    return st.optional_text(0);
}

DbResult<bool> group_has_live_lists(Connection& conn, std::string_view group_id) {
    auto st = TRY(first_row(conn, "SELECT EXISTS (SELECT 1 FROM lists WHERE group_id = ?1 AND is_deleted = 0)", group_id));
    return st.boolean(0);
}

DbResult<std::int64_t> count_live_tasks_in_list(Connection& conn, std::string_view list_id) {
    auto st = TRY(first_row(conn, "SELECT COUNT(*) FROM tasks WHERE list_id = ?1 AND is_deleted = 0", list_id));
    return st.int64(0);
}

DbResult<TitleAndNotes> task_title_and_notes(Connection& conn, std::string_view task_id) {
    auto st = TRY(first_row(conn, "SELECT title, description FROM tasks WHERE id = ?1", task_id));
    return TitleAndNotes{TRY(st.text(0)), TRY(st.optional_text(1))};
}

DbResult<std::string> list_of_step(Connection& conn, std::string_view step_id) {
    auto st = TRY(first_row(conn, "SELECT t.list_id FROM subtasks s JOIN tasks t ON t.id = s.task_id WHERE s.id = ?1",
                            step_id));
    return st.text(0);
}

DbResult<bool> tag_has_live_assignments(Connection& conn, std::string_view tag_id) {
    auto st = TRY(first_row(conn, "SELECT EXISTS (SELECT 1 FROM task_tags WHERE tag_id = ?1 AND deleted_at IS NULL)",
                            tag_id));
    return st.boolean(0);
}

DbResult<std::string> task_field_clock(Connection& conn, std::string_view task_id, std::string_view field) {
    auto st = TRY(first_row(
        conn, "SELECT hlc FROM field_clocks WHERE entity = 'task' AND entity_id = ?1 AND field = ?2", task_id, field));
    return st.text(0);
}

DbResult<void> row_exists(Connection& conn, std::string_view sql, const SqlValue& value) {
    TRY(first_row(conn, sql, value));
    return {};
}

}  // namespace orvane::db
