/*
 * Lets an agent read and change tasks, lists, tags and its activity log, and holds the two entry
 * points that open such work. Database::agent_work begins a unit of work, runs the caller's body
 * with an AgentWork and commits only if the body returns true. Database::agent_read runs the body
 * in a plain transaction with no unit of work, and that null pointer is what the writing methods
 * test before they refuse. The methods mostly pass the shared connection or unit on to store
 * functions, so what one body does is kept or lost as a whole, with savepoints for undoing just a
 * part.
 */
#include "orvane/db/store/agent_work.hpp"

#include <algorithm>

#include "orvane/domain/time/time_format.hpp"

#include <algorithm>

#include "orvane/domain/time/time_format.hpp"

#include "agent/agent_activity.hpp"
#include "agent/agent_confirmations.hpp"
#include "agent/agent_work_impl.hpp"
#include "core/transaction.hpp"
#include "database_access.hpp"
#include "repeat/repeat_moves.hpp"
#include "settings/settings_store.hpp"
#include "settings/settings_store.hpp"
#include "store/list_repo.hpp"
#include "store/tag_repo.hpp"
#include "store/task_children.hpp"
#include "store/task_lifecycle.hpp"
#include "store/task_queries.hpp"
#include "store/task_reads.hpp"
#include "store/task_writes.hpp"

namespace orvane::db {

namespace {

DbError read_only() { return DbError::internal("an agent read can't write"); }

// Savepoint names are identifiers, which SQL can't take as bound parameters, so they are spliced
// into the statement. Limiting them to ASCII letters and underscores keeps quotes, spaces and
// semicolons out; an empty name is refused too.
bool plain_name(std::string_view name) {
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')) return false;
    return !name.empty();
}

}  // namespace

DbResult<std::int64_t> AgentWork::record_activity(const NewApiActivity& row) {
    if (!impl_->uow) return std::unexpected(read_only());
    return record_agent_activity(*impl_->conn, row);
}
// A lookup only, so it works in a read as well, whereas forgetting the key needs a unit of work.
DbResult<std::optional<ApiActivity>> AgentWork::find_replayed_activity(std::string_view client_id, std::string_view key,
                                                                       domain::Timestamp now) {
    return db::find_replayed_activity(*impl_->conn, client_id, key, now);
}
DbResult<void> AgentWork::forget_request_key(std::string_view client_id, std::string_view key) {
    if (!impl_->uow) return std::unexpected(read_only());
    return db::forget_request_key(*impl_->conn, client_id, key);
}
DbResult<std::vector<ApiActivity>> AgentWork::batch_activity(std::string_view batch_id) {
    return list_batch_activity(*impl_->conn, batch_id);
}
DbResult<std::vector<ApiActivity>> AgentWork::last_connections() { return list_last_connections(*impl_->conn); }
DbResult<std::vector<ApiActivity>> AgentWork::activity_rows(std::span<const std::int64_t> ids) {
    return list_activity_rows(*impl_->conn, ids);
}
DbResult<std::int64_t> AgentWork::count_recent_actions(std::string_view client_id, std::string_view action,
                                                       std::string_view result_code, domain::Timestamp since) {
    return count_recent_agent_actions(*impl_->conn, client_id, action, result_code, since);
}

// Written on the unit's connection, so a body that ends with false or an error queues nothing.
DbResult<QueuedConfirmation> AgentWork::queue_confirmation(std::string_view client_id, std::string_view operation,
                                                           std::string_view payload_json, domain::Timestamp now) {
    if (!impl_->uow) return std::unexpected(read_only());
    return queue_agent_confirmation(*impl_->conn, client_id, operation, payload_json, now);
}

// Starts a nested step inside the open transaction. It must be ended under the same name by
// release, which keeps its changes, or by roll_back_to, which drops them.
DbResult<void> AgentWork::savepoint(std::string_view name) {
    if (!plain_name(name)) return std::unexpected(DbError::validation("a savepoint name is letters only"));
    return impl_->conn->execute_batch("SAVEPOINT " + std::string(name));
}
// Keeps the changes only as part of the outer transaction; they are still lost if that one isn't
// committed.
DbResult<void> AgentWork::release(std::string_view name) {
    if (!plain_name(name)) return std::unexpected(DbError::validation("a savepoint name is letters only"));
    return impl_->conn->execute_batch("RELEASE " + std::string(name));
}
DbResult<void> AgentWork::roll_back_to(std::string_view name) {
    if (!plain_name(name)) return std::unexpected(DbError::validation("a savepoint name is letters only"));
    const std::string n(name);
    // In SQLite, ROLLBACK TO undoes the changes but leaves the savepoint open, so the RELEASE is
    // needed to close it. Without it, the name would stay on the stack.
    return impl_->conn->execute_batch("ROLLBACK TO " + n + "; RELEASE " + n);
}

// Takes the agent's list scope into account; live_task below has no such argument, so it doesn't
// narrow the result to the lists an agent may see.
DbResult<std::optional<domain::Task>> AgentWork::visible_task(const base::Uuid& id, const AgentLists& lists) {
    return get_visible_task(*impl_->conn, id, lists, impl_->db->env());
}
DbResult<std::optional<domain::Task>> AgentWork::live_task(const base::Uuid& id) {
    return query_task(*impl_->conn, id, impl_->db->env());
}
DbResult<domain::Task> AgentWork::create_task(const domain::Task& task,
                                              const std::optional<std::vector<base::Uuid>>& tag_ids) {
    if (!impl_->uow) return std::unexpected(read_only());
    return db::create_task(*impl_->uow, task, tag_ids);
}
DbResult<domain::Task> AgentWork::complete_task(const base::Uuid& id, domain::Timestamp now, domain::CivilDate today) {
    if (!impl_->uow) return std::unexpected(read_only());
    // The zone is that of the computer, read from the database handle, while the moment and the
    // civil day come from the caller. The three optional inputs are left empty.
    CompletionInput in{now, today, computer_zone(*impl_->db), std::nullopt, std::nullopt, std::nullopt};
    return mark_task_completed(*impl_->uow, id, in);
}
DbResult<domain::Task> AgentWork::reopen_task(const base::Uuid& id, domain::CivilDate today) {
    if (!impl_->uow) return std::unexpected(read_only());
    return restore_finished_task(*impl_->uow, id, today, computer_zone(*impl_->db));
}
DbResult<domain::Task> AgentWork::let_go_task(const base::Uuid& id, const std::optional<std::string>& reason) {
    if (!impl_->uow) return std::unexpected(read_only());
    return let_go_of_task(*impl_->uow, id, reason);
}
DbResult<domain::Task> AgentWork::skip_repeat(const base::Uuid& id, domain::CivilDate today) {
    if (!impl_->uow) return std::unexpected(read_only());
    return skip_repeat_cycle(*impl_->uow, id, today, computer_zone(*impl_->db));
}
DbResult<void> AgentWork::delete_task(const base::Uuid& id) {
    if (!impl_->uow) return std::unexpected(read_only());
    return soft_delete_task(*impl_->uow, id);
}
// Translates between the agent's search types and the store's query. The page position is a pair
// of creation time and id; the id tells apart tasks made at the same instant.
DbResult<AgentTaskPage> AgentWork::search_tasks(const AgentTaskSearch& search) {
    TaskQuery q;
    q.text = search.text;
    q.list_ids = search.list_ids;
    q.horizon = search.horizon;
    q.status = search.status;
    q.tag_ids = search.tag_ids;
    q.due_before = search.due_before;
    q.do_date_from = search.do_date_from;
    q.do_date_to = search.do_date_to;
    q.updated_since = search.updated_since;
    if (search.after) q.cursor = TaskCursor{search.after->first, search.after->second};
    q.limit = search.limit;
    auto page = TRY(find_tasks(*impl_->conn, q, impl_->db->env()));
    AgentTaskPage out;
    out.tasks = std::move(page.tasks);
    // Set only when the store reports a further page, so an empty next ends the paging. Passing it
    // back as search.after continues from there.
    if (page.next_cursor) out.next = std::pair{page.next_cursor->created_at, page.next_cursor->id};
    return out;
}
DbResult<std::vector<domain::Task>> AgentWork::pinned_tasks() {
    return list_pinned_tasks(*impl_->conn, impl_->db->env());
}
DbResult<std::vector<domain::Task>> AgentWork::today_tasks(domain::CivilDate today, const AgentLists& lists) {
    return list_today_tasks(*impl_->conn, today, lists, impl_->db->env());
}
// Sets the daily minutes from the settings beside the minutes taken by calendar blocks on that
// day; subtracting one from the other is left to the caller.
DbResult<AgentWork::DayCapacity> AgentWork::day_capacity(domain::CivilDate day) {
    DayCapacity out;
    out.daily_minutes = TRY(load_app_settings(*impl_->conn, impl_->db->env())).daily_capacity_minutes;
    // SUM over no rows is NULL in SQL, so COALESCE turns a day without blocks into 0.
    const auto busy = TRY(impl_->conn->query_int64(
        "SELECT COALESCE(SUM(duration_minutes), 0) FROM calendar_busy_blocks WHERE date_local = ?1",
        domain::format_civil_date(day)));
    // Block lengths are simply added, so overlapping ones count twice and the sum can pass a full
    // day. Blocks of 600 and 900 minutes make 1500, which is held to 1440; a negative sum becomes
    // 0.
    out.busy_minutes = static_cast<std::uint32_t>(std::clamp<std::int64_t>(busy, 0, 24 * 60));
    return out;
}
DbResult<std::vector<std::pair<base::Uuid, std::string>>> AgentWork::open_task_titles(const base::Uuid& list_id) {
    return list_open_task_titles(*impl_->conn, list_id);
}

DbResult<std::vector<domain::List>> AgentWork::lists() { return query_lists(*impl_->conn); }
DbResult<std::vector<domain::List>> AgentWork::lists_named(std::string_view name) {
    return find_list_by_name(*impl_->conn, name);
}
DbResult<domain::List> AgentWork::create_list(std::string_view name, std::string_view color) {
    if (!impl_->uow) return std::unexpected(read_only());
    return create_named_list(*impl_->uow, name, color);
}
// Lists live tags without regard to list scope; visible_tags is the one that takes the agent's
// lists. The column order is what tag_from_row reads, and the id settles ties in creation time.
DbResult<std::vector<domain::Tag>> AgentWork::tags() {
    auto st =
        TRY(impl_->conn->prepare("SELECT id, name, color_hex, is_system, created_at FROM tags WHERE "
                                 "deleted_at IS NULL ORDER BY created_at, id"));
    std::vector<domain::Tag> out;
    while (TRY(st.step())) out.push_back(TRY(tag_from_row(st)));
    return out;
}
// Looks up names for live lists or tags only. Ids that are deleted or unknown are missing from the
// result and the query sets no order, so match by id, not by position.
DbResult<std::vector<std::pair<base::Uuid, std::string>>> AgentWork::names_of(Named what,
                                                                               std::span<const base::Uuid> ids) {
    // Any value other than Named::lists falls to the tags query.
    const std::string_view sql =
        what == Named::lists
            ? "SELECT id, name FROM lists WHERE is_deleted = 0 AND id IN (SELECT value FROM json_each(?1))"
            : "SELECT id, name FROM tags WHERE deleted_at IS NULL AND id IN (SELECT value FROM json_each(?1))";
    auto st = TRY(impl_->conn->prepare(sql));
    TRY(st.bind_all(uuid_array_json(ids)));
    std::vector<std::pair<base::Uuid, std::string>> out;
    while (TRY(st.step())) {
        // A stored id that doesn't parse is skipped without failing the other names.
        const auto id = base::Uuid::parse(TRY(st.text_view(0)));
        if (id) out.emplace_back(*id, TRY(st.text(1)));
    }
    return out;
}
// Uses the same store query as AgentListWork::visible_tags but drops the clock text paired with
// each tag.
DbResult<std::vector<domain::Tag>> AgentWork::visible_tags(const AgentLists& lists) {
    auto rows = TRY(list_live_tags(*impl_->conn, lists, impl_->db->env()));
    std::vector<domain::Tag> out;
    out.reserve(rows.size());
    for (auto& [tag, clock] : rows) out.push_back(std::move(tag));
    return out;
}
DbResult<domain::Tag> AgentWork::ensure_tag(std::string_view name, std::string_view color) {
    if (!impl_->uow) return std::unexpected(read_only());
    return db::ensure_tag(*impl_->uow, name, color);
}

// --- the two ways in ---------------------------------------------------------

DbResult<bool> Database::agent_work(const std::optional<Actor>& actor,
                                    const std::function<DbResult<bool>(AgentWork&)>& body) const {
    const auto& db = DatabaseAccess::handle(*this);
    // Held until the function returns, since the unit of work below runs on this connection.
    auto conn = TRY(db.connection());
    UowContext ctx = db.uow;
    ctx.actor = actor;  // held by this unit alone, so nothing is left to restore
    // The transaction opens before the body runs, so its reads and writes see one consistent state
    // of the database.
    auto uow = TRY(begin_unit_of_work(conn.get(), ctx));
    // These are pointers to locals: the AgentWork, and any AgentListWork made from it, must not be
    // kept after the body returns.
    AgentWork::Impl impl{&uow, &uow.connection(), &db};
    AgentWork work(impl);
    // An error from the body leaves here, before the commit, so its writes are dropped just as
    // with false. The difference is what the caller gets: the error itself, or a plain false.
    const bool commit = TRY(body(work));
    if (!commit) return false;  // dropped uncommitted: rolled back
    // The unit is moved in, so it's spent after this. If the commit fails, the caller gets that
    // error and not true.
    TRY(commit_unit_of_work(std::move(uow)));
    return true;
}

// Runs the body for reading. A deferred transaction takes no write lock at the start, so agent
// reads don't queue behind one another.
DbResult<void> Database::agent_read(const std::function<DbResult<void>(AgentWork&)>& body) const {
    const auto& db = DatabaseAccess::handle(*this);
    auto conn = TRY(db.connection());
    // Committed, not rolled back: the agent may write nothing here, but a
    // search may build the store's own search index, which should stay.
    return detail::in_transaction(conn.get(), detail::TxMode::deferred, [&]() -> DbResult<void> {
        // The null unit of work is the whole read-only switch: the connection itself can still
        // write, so a new writing method must test uow as the others do. Savepoints need only the
        // connection and work here too.
        AgentWork::Impl impl{nullptr, &conn.get(), &db};
        AgentWork work(impl);
        return body(work);
    });
}

}  // namespace orvane::db
