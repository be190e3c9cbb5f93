#include "feed/task_changes.hpp"

namespace orvane::db {
namespace {

// Ids that are no UUID text are left out; a column that is not text ends the read.
DbResult<std::vector<base::Uuid>> read_ids(Statement& st) {
    std::vector<base::Uuid> out;
    while (TRY(st.step())) {
        // Read in place: the live id list is every task, and a copy each costs more than the parse.
        if (auto id = base::Uuid::parse(TRY(st.text_view(0)))) out.push_back(*id);
    }
    return out;
}

}  // namespace

DbResult<std::int64_t> latest_task_change_seq(Connection& conn) {
    return conn.query_int64("SELECT COALESCE(MAX(seq), 0) FROM task_changes");
}

DbResult<std::vector<base::Uuid>> removed_task_ids_since(Connection& conn, std::int64_t since) {
    auto st = TRY(conn.prepare(
        "SELECT c.task_id FROM task_changes c WHERE c.seq > ?1 AND NOT EXISTS "
        "(SELECT 1 FROM tasks t WHERE t.id = c.task_id AND t.is_deleted = 0) ORDER BY c.seq"));
    TRY(st.bind_all(since));
    return read_ids(st);
}

DbResult<std::vector<base::Uuid>> query_id_list(Connection& conn, std::string_view sql) {
    auto st = TRY(conn.prepare(sql));
    TRY(st.check_parameter_count(0));
    return read_ids(st);
}

}  // namespace orvane::db
