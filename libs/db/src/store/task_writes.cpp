/*
 * Writes tasks, their steps and their tag links with SQLite statements, and hands each created or
 * updated task to the change recorder. The two entry points, create_task and
 * update_task_and_record, capture the task's state before they touch its rows, pass its clock
 * through observe_hlc, write the row with its children, and emit the changes under that same
 * clock. The row writers beneath them work on a bare connection and record nothing, so calling one
 * directly leaves the change out of the record. Insert and update share one positional list of
 * values, so a new column has to be added to the list and to both statements. Nothing here begins
 * or commits a transaction; an error returns at once and leaves earlier statements for the caller
 * to undo.
 */
#include "store/task_writes.hpp"

#include <algorithm>
#include <chrono>
#include <limits>

#include "orvane/base/clock.hpp"
#include "orvane/base/debug_text.hpp"
#include "orvane/base/unicode.hpp"
#include "capture/change_recorder.hpp"
#include "clock/clock_service.hpp"
#include "store/order_key.hpp"
#include "store/task_children.hpp"
#include "store/task_rows.hpp"
#include "capture/share_scope.hpp"
#include "orvane/domain/hlc.hpp"
#include "orvane/domain/recurrence.hpp"
#include "repeat/series.hpp"
#include "store/row_values.hpp"

namespace orvane::db {

using domain::Task;

std::int64_t now_millis(const DbEnv& env) { return now_instant(env).unix_millis(); }

// The clock in the environment wins; the system clock is used only when none is set.
domain::Timestamp now_instant(const DbEnv& env) {
    return domain::Timestamp::from_time_point(env.clock ? env.clock->now() : std::chrono::system_clock::now());
}

std::string stored_instant_text(domain::Timestamp t) { return instant_text(t); }

DbError task_not_found(const base::Uuid& id) {
    return DbError::not_found("Task with id " + id.to_string() + " not found");
}

namespace {

// Gives back the clock text without its outer blanks, once it parses as an HLC. The row writers
// call this before their first write, so a task with an unusable clock fails with no row changed.
// The error quotes the text as given, blanks included.
DbResult<std::string> checked_clock(const Task& t) {
    const auto trimmed = base::trim_ascii_space(t.hlc_timestamp);
    if (!domain::parse_hlc(trimmed))
        return std::unexpected(DbError::validation("Task " + t.id.to_string() + " has no clock value (hlc_timestamp " +
                                                   base::debug_quote(t.hlc_timestamp) + "); it can't be written"));
    return std::string(trimmed);
}

// The enum's numeric value is the index into its word table, with no range check: the words must
// stand in the order of the enumerators, and a new enumerator needs its word at the same place.
template <class E>
std::optional<std::string> word(const std::optional<E>& v) {
    if (!v) return std::nullopt;
    return std::string(domain::EnumWords<E>::words[static_cast<std::size_t>(*v)]);
}
template <class E>
std::string word(E v) {
    return std::string(domain::EnumWords<E>::words[static_cast<std::size_t>(v)]);
}

// An absent text becomes monostate, while an empty text stays an empty text, so the two remain
// distinct in the row.
SqlValue opt(const std::optional<std::string>& v) {
    if (!v) return std::monostate{};
    return *v;
}
SqlValue opt_int(const auto& v) {
    if (!v) return std::monostate{};
    return static_cast<std::int64_t>(*v);
}
std::int64_t flag(bool b) { return b ? 1 : 0; }

// The 40 column values in insert order (parameter n is element n-1).
std::vector<SqlValue> task_values(const Task& t, std::string order_key, std::string clock) {
    std::vector<SqlValue> v;
    v.reserve(40);
    v.emplace_back(t.id.to_string());
    // A task without a list is stored under the Inbox's id. create_task uses the same fallback
    // when it asks for the share scope, and the two have to agree.
    v.emplace_back(t.list_id ? t.list_id->to_string() : std::string(kInboxListIdText));
    v.emplace_back(t.title);
    v.emplace_back(opt(t.description));
    v.emplace_back(word(t.status));
    v.emplace_back(word(t.horizon));
    v.emplace_back(opt(date_text(t.do_date)));
    v.emplace_back(opt(instant_text(t.due_date)));
    v.emplace_back(opt(t.scheduled_time));
    v.emplace_back(opt_int(t.estimated_minutes));
    v.emplace_back(static_cast<std::int64_t>(t.deferred_count));
    v.emplace_back(opt(word(t.emotional_weight)));
    v.emplace_back(flag(t.is_pinned));
    v.emplace_back(opt(instant_text(t.reminder_at)));
    v.emplace_back(flag(t.is_urgent_alarm));
    v.emplace_back(t.recurrence_rule ? SqlValue(domain::recurrence_rule_to_json(*t.recurrence_rule)) : SqlValue{});
    v.emplace_back(opt(date_text(t.recurrence_metadata.missed_occurrence_date)));
    v.emplace_back(opt(date_text(t.recurrence_metadata.base_schedule_date)));
    v.emplace_back(static_cast<std::int64_t>(t.recurrence_metadata.roll_forward_count));
    // The key comes in as an argument instead of from the task, because insert_task_row may have
    // replaced it.
    v.emplace_back(std::move(order_key));
    v.emplace_back(opt(t.assigned_to));
    v.emplace_back(opt(t.completed_by));
    v.emplace_back(opt(t.import_batch_id));
    v.emplace_back(instant_text(t.created_at));
    v.emplace_back(instant_text(t.updated_at));
    v.emplace_back(opt(instant_text(t.completed_at)));
    v.emplace_back(opt(instant_text(t.let_go_at)));
    v.emplace_back(opt(instant_text(t.archived_at)));
    v.emplace_back(std::move(clock));
    v.emplace_back(t.device_id);
    // The version is unsigned but the column value is a signed 64-bit integer. A larger value is
    // held at the signed maximum, where a plain cast would turn it negative: 9223372036854775808
    // is stored as 9223372036854775807.
    v.emplace_back(static_cast<std::int64_t>(
        std::min<std::uint64_t>(t.version, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))));
    v.emplace_back(flag(t.is_deleted));
    v.emplace_back(opt(local_text(t.due_local)));
    v.emplace_back(opt(local_text(t.reminder_local)));
    v.emplace_back(opt(t.time_zone));
    v.emplace_back(flag(t.is_locked));
    v.emplace_back(opt_int(t.reminder_lead_minutes));
    v.emplace_back(flag(t.is_private));
    v.emplace_back(opt(domain::series_mark_to_json(t.series_mark)));
    v.emplace_back(opt(domain::day_mark_to_json(t.day_mark)));
    return v;
}

constexpr std::string_view kInsertTask =
    "INSERT INTO tasks (id, list_id, title, description, status, horizon, do_date, due_date, scheduled_time, "
    "estimated_minutes, deferred_count, emotional_weight, is_pinned, reminder_at, is_urgent_alarm, "
    "recurrence_rule_json, missed_occurrence_date, base_schedule_date, roll_forward_count, order_key, assigned_to, "
    "completed_by, import_batch_id, created_at, updated_at, completed_at, let_go_at, archived_at, hlc_timestamp, "
    "device_id, version, is_deleted, due_local, reminder_local, time_zone, is_locked, reminder_lead_minutes, "
    "is_private, series_mark, day_mark) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
    "?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31, ?32, ?33, ?34, ?35, ?36, ?37, "
    "?38, ?39, ?40)";

// Same numbering as the insert; created_at (?24) is never written.
constexpr std::string_view kUpdateTask =
    "UPDATE tasks SET list_id = ?2, title = ?3, description = ?4, status = ?5, horizon = ?6, do_date = ?7, "
    "due_date = ?8, scheduled_time = ?9, estimated_minutes = ?10, deferred_count = ?11, emotional_weight = ?12, "
    "is_pinned = ?13, reminder_at = ?14, is_urgent_alarm = ?15, recurrence_rule_json = ?16, "
    "missed_occurrence_date = ?17, base_schedule_date = ?18, roll_forward_count = ?19, order_key = ?20, "
    "assigned_to = ?21, completed_by = ?22, import_batch_id = ?23, updated_at = ?25, completed_at = ?26, "
    "let_go_at = ?27, archived_at = ?28, hlc_timestamp = ?29, device_id = ?30, version = ?31, is_deleted = ?32, "
    "due_local = ?33, reminder_local = ?34, time_zone = ?35, is_locked = ?36, reminder_lead_minutes = ?37, "
    "is_private = ?38, series_mark = ?39, day_mark = ?40 WHERE id = ?1 AND ?24 IS ?24";

// New links carry the task's clock from the start: stamping them after
// would fire the link table's update trigger once more per task. One
// statement for all of them, in the order given: a statement per link
// copies the pages the link triggers touch once for each.
DbResult<void> insert_links_now(Connection& conn, std::string_view task_id, std::span<const base::Uuid> tag_ids,
                                const std::string& now, const std::string& clock) {
    if (tag_ids.empty()) return {};
    // The ids travel as one JSON array, and t.key is the position in it, which keeps the given
    // order. The EXISTS test silently drops ids that have no tag row; OR IGNORE would not do that,
    // as it does not cover foreign keys. What OR IGNORE does cover is a link that breaks a
    // uniqueness rule: the row already there stays as it is, with its own assigned_at and clock.
    TRY(conn.execute("INSERT OR IGNORE INTO task_tags (task_id, tag_id, assigned_at, hlc_timestamp) "
                     "SELECT ?1, t.value, ?3, ?4 FROM json_each(?2) t "
                     "WHERE EXISTS (SELECT 1 FROM tags WHERE id = t.value) ORDER BY t.key",
                     std::string(task_id), uuid_array_json(tag_ids), now, clock));
    return {};
}

// Moves the two elements one by one, since building the vector from an initializer list would copy
// them.
std::vector<EntityChange> as_vector(std::array<EntityChange, 2>&& a) {
    std::vector<EntityChange> v;
    v.push_back(std::move(a[0]));
    v.push_back(std::move(a[1]));
    return v;
}

}  // namespace

// The step's clock is not among these columns. The task writers fill it afterwards, by looking for
// steps whose hlc_timestamp is still ''.
DbResult<void> insert_step_row(Connection& conn, const domain::Subtask& s) {
    auto cols = domain::subtask_source_columns(s.source);
    TRY(conn.execute("INSERT INTO subtasks (id, task_id, title, is_completed, source_type, source_metadata_json, "
                 "order_index, created_at, completed_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                 s.id.to_string(), s.task_id.to_string(), s.title, flag(s.is_completed), std::string(cols.source_type),
                 cols.source_metadata_json, static_cast<std::int64_t>(s.order_index), instant_text(s.created_at),
                 instant_text(s.completed_at)));
    return {};
}

// Inserts a step nobody has, updates one this task owns, and inserts a copy when the id belongs to
// another task. The id returned is the one really stored and may differ from s.id, so the caller
// must carry on with the result.
DbResult<base::Uuid> upsert_step_row(Connection& conn, const domain::Subtask& s) {
    const auto owner = TRY(conn.query_optional_text("SELECT task_id FROM subtasks WHERE id = ?1", s.id.to_string()));
    if (!owner) {
        TRY(insert_step_row(conn, s));
        return s.id;
    }
    if (*owner != s.task_id.to_string()) {
        // The id is another task's step: keep the user's step under a new id.
        domain::Subtask fresh = s;
        auto id = base::Uuid::new_v4();
        if (!id) return std::unexpected(DbError::internal("no random source for a step id"));
        fresh.id = *id;
        TRY(insert_step_row(conn, fresh));
        return fresh.id;
    }
    auto cols = domain::subtask_source_columns(s.source);
    // task_id and created_at are left out on purpose of an update: the owner was just found equal,
    // and the stored creation time stays even if the given step carries another.
    TRY(conn.execute("UPDATE subtasks SET title = ?2, is_completed = ?3, source_type = ?4, source_metadata_json = ?5, "
                     "order_index = ?6, completed_at = ?7 WHERE id = ?1",
                     s.id.to_string(), s.title, flag(s.is_completed), std::string(cols.source_type),
                     cols.source_metadata_json, static_cast<std::int64_t>(s.order_index), instant_text(s.completed_at)));
    return s.id;
}

// Fills in only clocks that are still ''. A step or link that already has a clock keeps it, so
// after an update the children of one task may carry different clocks.
DbResult<void> stamp_child_clocks(Connection& conn, std::string_view task_id, std::string_view clock) {
    TRY(conn.execute("UPDATE subtasks SET hlc_timestamp = ?2 WHERE task_id = ?1 AND hlc_timestamp = ''",
                     std::string(task_id), std::string(clock)));
    TRY(conn.execute("UPDATE task_tags SET hlc_timestamp = ?2 WHERE task_id = ?1 AND hlc_timestamp = ''",
                     std::string(task_id), std::string(clock)));
    return {};
}

// Writes the row first, then its links and steps, which refer to it by id. The task is const here,
// so the order key made below goes into the row but not into the caller's task.
DbResult<void> insert_task_row(Connection& conn, const Task& task, const DbEnv& env) {
    const std::string clock = TRY(checked_clock(task));
    std::string key = task.order_key;
    const auto trimmed = base::trim_ascii_space(key);
    // These three values count as "no position yet", and the task goes behind the largest key
    // among tasks not deleted. The trimmed text serves for this test only: " m " is replaced,
    // while any other key is stored as given, blanks included.
    if (trimmed.empty() || trimmed == "m" || trimmed == "0|hzzzzz:") {
        const auto largest = TRY(conn.query_optional_text("SELECT MAX(order_key) FROM tasks WHERE is_deleted = 0"));
        // With no such task there is no largest key, and order_key_after gets nullopt.
        key = order_key_after(largest ? std::optional<std::string_view>(*largest) : std::nullopt);
    }
    const auto values = task_values(task, std::move(key), clock);
    auto st = TRY(conn.prepare(kInsertTask));
    TRY(st.bind_values(values));
    TRY(st.run());
    const std::string id = task.id.to_string();
    TRY(insert_links_now(conn, id, task.tag_ids, instant_text(now_instant(env)), clock));
    // Copied by value because the task is const; the copy gets this task's id, whatever owner the
    // given step named.
    for (auto s : task.subtasks) {
        s.task_id = task.id;
        TRY(insert_step_row(conn, s));
    }
    // The links went in with the clock; only new steps still want theirs.
    if (task.subtasks.empty()) return {};
    TRY(conn.execute("UPDATE subtasks SET hlc_timestamp = ?2 WHERE task_id = ?1 AND hlc_timestamp = ''", id, clock));
    return {};
}

// Makes the stored row, links and steps match the task in full, so the caller must pass a complete
// task: empty tag_ids or subtasks remove the stored ones. The task is not const because the owner
// and id of its steps may be rewritten here.
DbResult<void> update_task_row(Connection& conn, Task& task, const DbEnv& env) {
    const std::string clock = TRY(checked_clock(task));
    // Unlike the insert, the order key is written exactly as given, with no replacement for the
    // "no position yet" values.
    const auto values = task_values(task, task.order_key, clock);
    // The statement binds the same 40 values as the insert. Its `?24 IS ?24` is true for every
    // value, NULL too, so created_at can stay in the list without being written or narrowing the
    // match.
    auto st = TRY(conn.prepare(kUpdateTask));
    TRY(st.bind_values(values));
    // No row matched the id. Returning here keeps links and steps from being written for a task
    // that does not exist.
    if (TRY(st.run()) == 0) return std::unexpected(task_not_found(task.id));
    const std::string id = task.id.to_string();
    // Only links no longer wanted go; those that stay keep their row and assigned_at. For an empty
    // array NOT IN is true for each row, so all links of the task are deleted.
    TRY(conn.execute("DELETE FROM task_tags WHERE task_id = ?1 AND tag_id NOT IN (SELECT value FROM json_each(?2))", id,
                     uuid_array_json(task.tag_ids)));
    TRY(insert_links_now(conn, id, task.tag_ids, instant_text(now_instant(env)), clock));
    if (task.subtasks.empty()) {
        TRY(conn.execute("DELETE FROM subtasks WHERE task_id = ?1", id));
    } else {
        std::vector<base::Uuid> kept;
        for (auto& s : task.subtasks) {
            s.task_id = task.id;
            // The stored id goes back into the task and into `kept`. Say task A is saved with step
            // S, but S belongs to task B: the step is stored under a new id N, `kept` holds N, and
            // B's S is untouched. With S in `kept` instead, the delete below would remove N again.
            s.id = TRY(upsert_step_row(conn, s));
            kept.push_back(s.id);
        }
        TRY(conn.execute("DELETE FROM subtasks WHERE task_id = ?1 AND id NOT IN (SELECT value FROM json_each(?2))", id,
                         uuid_array_json(kept)));
    }
    // Comes last so that it reaches the steps just inserted, and any links that set_task_tags
    // added before this call.
    return stamp_child_clocks(conn, id, clock);
}

// Replaces the task's links with exactly the given set. New links get no clock here; in
// update_task_and_record the row update that follows gives it to them.
DbResult<void> set_task_tags(Connection& conn, std::string_view task_id, std::span<const base::Uuid> tag_ids,
                             const DbEnv& env) {
    TRY(conn.execute("DELETE FROM task_tags WHERE task_id = ?1 AND tag_id NOT IN (SELECT value FROM json_each(?2))",
                     std::string(task_id), uuid_array_json(tag_ids)));
    // Unlike the row writers, an unknown tag here is the caller's error (foreign key).
    auto st = TRY(conn.prepare("INSERT OR IGNORE INTO task_tags (task_id, tag_id, assigned_at) VALUES (?1, ?2, ?3)"));
    // Read once, so all links added by this call share one assigned_at.
    const std::string now = instant_text(now_instant(env));
    for (const auto& tag : tag_ids) {
        // A statement that has run must be reset before SQLite accepts new bindings for it.
        st.reset();
        TRY(st.bind_all(std::string(task_id), tag.to_string(), now));
        TRY(st.run());
    }
    return {};
}

namespace {

// A task saved into a list deleted meanwhile (by another computer, while
// the page still showed it) lands in the Inbox, as the list's own tasks did.
// A deleted list whose share is still live here keeps it until the share's
// stop hands it over.
DbResult<void> leave_deleted_list(Connection& conn, Task& task) {
    // No list already means the Inbox when the row is written.
    if (!task.list_id) return {};
    // Both parts must hold: the list is marked deleted, and no share of it is 'active' or
    // 'pending_key'. A deleted list with an 'active' share keeps the task; with a share in another
    // status, or none, the task moves. A list id without any row counts as not deleted and stays.
    const bool deleted = TRY(conn.query_int64(
                             "SELECT EXISTS (SELECT 1 FROM lists WHERE id = ?1 AND is_deleted = 1) AND NOT EXISTS "
                             "(SELECT 1 FROM share_state WHERE kind = 'list' AND local_id = ?1 AND "
                             "status IN ('active', 'pending_key'))",
                             task.list_id->to_string())) != 0;
    if (deleted) task.list_id = inbox_list_id();
    return {};
}

}  // namespace

// Works on a copy and returns it, so the caller sees the list, clock, marks and tags chosen here.
// When `tag_ids` is given it replaces the task's own tags; nullopt leaves those in force.
DbResult<Task> create_task(UnitOfWork& uow, const Task& given, const std::optional<std::vector<base::Uuid>>& tag_ids) {
    Task task = given;
    auto& conn = uow.connection();
    // Has to run before the share scope is asked for and the row is written, so that both see the
    // list the task really lands in.
    TRY(leave_deleted_list(conn, task));
    const std::string id = task.id.to_string();
    // Taken before the insert, so the recorder has the state from before this write to work from.
    auto captured = as_vector(TRY(capture_task_state(uow, id)));
    // From here on the observed clock replaces the given one; the row, its links and the emitted
    // changes all have to carry this same value.
    task.hlc_timestamp = TRY(observe_hlc(conn, task.hlc_timestamp, now_millis(uow.env()), uow.env()));

    // A mark is made only for a repeating task that has none yet, and only when it is neither
    // private nor locked and this unit of work shares. The scope check below further requires a
    // stream and no privacy or lock from the list's side.
    if (!task.is_private && !task.is_locked && uow.sharing() && task.recurrence_rule && !task.series_mark) {
        // The snapshot holds only the list id, not the whole task.
        Snapshot row = Snapshot::object();
        row["sync_list_id"] = task.list_id ? task.list_id->to_string() : std::string(kInboxListIdText);
        const auto scope = TRY(share_scope_of_change(conn, Entity::task, row));
        if (scope.stream && !scope.list_private && !scope.is_private && !scope.locked) {
            repeat_engine::MarkBasis basis;
            // The do date decides the occurrence, and the local due date stands in when there is
            // none. A task with no do date that is due locally on 4 March gets 4 March as series
            // occurrence and deadline base, while its day occurrence and reminder base stay empty.
            basis.series_occurrence = task.do_date ? task.do_date
                                                   : (task.due_local ? std::optional(task.due_local->date) : std::nullopt);
            basis.deadline_base = basis.series_occurrence;
            basis.day_occurrence = task.do_date;
            basis.reminder_base = task.do_date;
            basis.role = ShareRole::collaborator;
            task.series_mark = repeat_engine::make_series_mark(basis, task);
            repeat_engine::make_day_mark(basis, task);
        }
    }
    // The marks are columns of the row, so they must be set before this insert.
    TRY(insert_task_row(conn, task, uow.env()));
    if (tag_ids) {
        TRY(set_task_tags(conn, id, *tag_ids, uow.env()));
        task.tag_ids = *tag_ids;
    }
    TRY(emit_changes(uow, std::move(captured), task.hlc_timestamp));
    return task;
}

DbResult<Task> update_task_and_record(UnitOfWork& uow, const Task& given,
                                      const std::optional<std::vector<base::Uuid>>& tag_ids) {
    Task task = given;
    auto& conn = uow.connection();
    const std::string id = task.id.to_string();
    // Must come before set_task_tags, which already changes stored links; captured later, the old
    // tags would be lost from the earlier state.
    auto captured = as_vector(TRY(capture_task_state(uow, id)));
    TRY(leave_deleted_list(conn, task));
    if (tag_ids) {
        TRY(set_task_tags(conn, id, *tag_ids, uow.env()));
        // update_task_row deletes links that are not in task.tag_ids, so without this assignment
        // it would remove the ones just added.
        task.tag_ids = *tag_ids;
    }
    task.hlc_timestamp = TRY(observe_hlc(conn, task.hlc_timestamp, now_millis(uow.env()), uow.env()));
    // May change step ids in `task`; the copy returned below therefore names the steps as they are
    // stored.
    TRY(update_task_row(conn, task, uow.env()));
    TRY(emit_changes(uow, std::move(captured), task.hlc_timestamp));
    return task;
}

}  // namespace orvane::db
