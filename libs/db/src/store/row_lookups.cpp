/*
 * Answers whether a group or tag is still in use and how many live tasks a list holds. EXISTS and
 * COUNT yield a row even when nothing matches, so an unknown id reads as false or 0, not as a
 * missing row.
 */
#include "store/row_lookups.hpp"

#include "core/first_row.hpp"

namespace orvane::db {

DbResult<bool> group_has_live_lists(Connection& conn, std::string_view group_id) {
    auto st = TRY(first_row(conn, "SELECT EXISTS (SELECT 1 FROM lists WHERE group_id = ?1 AND is_deleted = 0)", group_id));
    return st.boolean(0);
}

DbResult<std::int64_t> count_live_tasks_in_list(Connection& conn, std::string_view list_id) {
    auto st = TRY(first_row(conn, "SELECT COUNT(*) FROM tasks WHERE list_id = ?1 AND is_deleted = 0", list_id));
    return st.int64(0);
}

DbResult<bool> tag_has_live_assignments(Connection& conn, std::string_view tag_id) {
    auto st = TRY(first_row(conn, "SELECT EXISTS (SELECT 1 FROM task_tags WHERE tag_id = ?1 AND deleted_at IS NULL)",
                            tag_id));
    return st.boolean(0);
}

}  // namespace orvane::db
