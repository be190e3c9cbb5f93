/*
 * Gives the rest of the program one object for the encrypted database and passes each request to
 * the function that does the work. A `Database` holds a shared pointer to a handle; `owning`
 * completes that handle once after opening, and `acting_as` and `undoing_agent_action` make
 * changed copies that still share the hook slot, the memo and the group holds. Most methods hand
 * over the whole handle, while a few borrow a connection and run their statements on it. Errors
 * travel back through TRY as the method's own result, so a failed borrow looks to the caller like
 * a failed query.
 */
#include "orvane/db/database.hpp"
#include "orvane/db/database_files.hpp"

#include "database_access.hpp"
#include "capture/outbox_queue.hpp"
#include "capture/sync_seeding.hpp"
#include "clock/clock_service.hpp"
#include "feed/task_changes.hpp"
#include "open/engine.hpp"
#include "open/file_checks.hpp"
#include "repeat/series_store.hpp"
#include "repeat/sweep.hpp"
#include "settings/meta_store.hpp"
#include "settings/settings_entry_points.hpp"
#include "settings/secrets_store.hpp"
#include "store/calendar_blocks.hpp"
#include "store/capture_learning.hpp"
#include "store/group_repo.hpp"
#include "store/import_batches.hpp"
#include "store/import_store.hpp"
#include "store/store_list_ops.hpp"
#include "store/sweep_history.hpp"
#include "store/agent_clients.hpp"
#include "store/client_lookups.hpp"
#include "store/sync_conflicts.hpp"
#include "store/task_commands.hpp"
#include "upkeep/retention.hpp"
#include "upkeep/retime.hpp"
#include "upkeep/user_data.hpp"

namespace orvane::db {

// Adds the parts that every later copy of the handle shares. This has to happen before the handle
// is wrapped as const, and once per opened database: a second call on a copied handle would give
// it a separate memo and separate holds, so holds taken through one would not be seen through the
// other.
Database DatabaseAccess::owning(DbHandle handle) {
    // A slot that is already there is kept, so a hook set on it still gets called. Without this
    // line a handle lacking one would make `set_commit_hook` dereference null.
    if (!handle.uow.hook) handle.uow.hook = std::make_shared<CommitHookSlot>();
    // Units of work receive this through their context, which lets them bring a repeating task's
    // series fields up to date without the unit code depending on the repeat engine.
    handle.uow.refresh_series = repeat_engine::refresh_task_series;
    handle.retime_memo = std::make_shared<RetimeMemo>();
    handle.group_holds = std::make_shared<GroupShareHolds>();
    return Database(std::make_shared<const DbHandle>(std::move(handle)));
}

DbResult<Database> open_database(const std::filesystem::path& path, const DataKey& key, ProgressSink& progress,
                                 const OpenOptions& options) {
    EngineOptions engine_options;
    // Assigning through the base class replaces only the `OpenOptions` part; whatever
    // `EngineOptions` adds keeps its default value.
    static_cast<OpenOptions&>(engine_options) = options;
    // A failed open returns here, before any shared part is made, so a `Database` exists only for
    // a file that was opened.
    return DatabaseAccess::owning(TRY(db::open_encrypted(path, key, progress, engine_options)));
}

Database Database::acting_as(Actor actor) const {
    // The same pool, hook slot and memo: only the actor differs.
    auto handle = std::make_shared<DbHandle>(*handle_);
    // Only the copy is changed, so the object this was called on keeps its own actor. Calls do not
    // stack: `acting_as(a).acting_as(b)` acts as b.
    handle->uow.actor = std::move(actor);
    return Database(std::move(handle));
}

// Copies the handle with its actor, so the mark and the actor combine in either order:
// `acting_as(a).undoing_agent_action()` and `undoing_agent_action().acting_as(a)` carry the same
// two values. The mark stays on the returned object and its copies; there is no call that takes it
// off, so keep the original for ordinary work.
Database Database::undoing_agent_action() const {
    auto handle = std::make_shared<DbHandle>(*handle_);
    handle->uow.undoing_agent_action = true;
    return Database(std::move(handle));
}

// Passes the shared pointer itself rather than a reference to the holds. Copies made by
// `acting_as` point at the same holds, so a hold taken through one of them shows in
// `held_group_shares` of the others.
GroupShareHolds::Hold Database::hold_group_share(std::string_view group_id) const {
    return GroupShareHolds::hold(handle_->group_holds, group_id);
}

// A handle without holds answers with an empty set, the same as one where nothing is held.
std::set<std::string> Database::held_group_shares() const {
    return handle_->group_holds ? handle_->group_holds->held() : std::set<std::string>{};
}

// Const because it changes the shared slot, not the handle; the new hook therefore applies to
// every copy of this database. A commit that fetched the earlier hook just before may still be
// running it after this returns.
void Database::set_commit_hook(CommitHook hook) const { handle_->uow.hook->set(std::move(hook)); }

// Settings, secrets and meta.
DbResult<AppSettings> Database::load_settings() const { return db::load_settings(*handle_); }
// The `db::` prefix is needed here and in the methods below that share a name with a free
// function: inside the class the bare name finds the member, which hides the free function and
// does not accept a handle.
DbResult<void> Database::store_settings(const AppSettings& settings) const {
    return db::store_settings(*handle_, settings);
}
DbResult<AppSettings> Database::update_settings(const std::function<void(AppSettings&)>& change) const {
    return db::update_settings(*handle_, change);
}
DbResult<bool> Database::upgrade_settings() const { return db::upgrade_settings(*handle_); }
DbResult<base::Uuid> Database::local_user_id() const { return db::store_local_user_id(*handle_); }
// The answer has two layers. An error means the read failed, while an empty optional is a
// successful answer without a value, so test the result before the optional.
DbResult<std::optional<base::SecretBuffer>> Database::get_secret(std::string_view name) const {
    return db::store_get_secret(*handle_, name);
}
DbResult<void> Database::put_secret(std::string_view name, std::span<const std::uint8_t> value) const {
    return db::store_put_secret(*handle_, name, value);
}
DbResult<void> Database::delete_secret(std::string_view name) const { return db::store_delete_secret(*handle_, name); }
DbResult<void> Database::save_ai_key(const AiKeySecret& secret) const {
    return save_ai_key_secret(*handle_, secret);
}
DbResult<std::optional<AiKeySecret>> Database::load_ai_key() const {
    return load_ai_key_secret(*handle_);
}
DbResult<std::vector<ListKeyRow>> Database::list_keys() const { return list_all_list_keys(*handle_); }
DbResult<std::int64_t> Database::delete_all_list_keys() const { return db::delete_all_list_keys(*handle_); }
DbResult<std::optional<std::vector<std::uint8_t>>> Database::get_list_key(std::string_view list_id,
                                                                          std::int64_t epoch) const {
    // `conn` has to stay in scope until the call below has finished, as the function works on the
    // connection it refers to.
    auto conn = TRY(handle_->connection());
    return db::get_list_key(*conn, list_id, epoch);
}
// Each call borrows its own connection and no transaction spans several calls, so when a series of
// keys is stored and a later one fails, the earlier ones stay.
DbResult<void> Database::put_list_key(std::string_view list_id, std::int64_t epoch,
                                      std::span<const std::uint8_t> wrapped) const {
    auto conn = TRY(handle_->connection());
    return db::put_list_key(*conn, list_id, epoch, wrapped, handle_->env());
}
DbResult<std::optional<std::string>> Database::get_meta(std::string_view key) const {
    return db::store_get_meta(*handle_, key);
}
DbResult<void> Database::set_meta(std::string_view key, std::string_view value) const {
    return db::store_set_meta(*handle_, key, value);
}
DbResult<void> Database::renew_install_node() const {
    auto conn = TRY(handle_->connection());
    // Only success or failure is passed on: TRY returns the error, and a value from a successful
    // renewal is dropped.
    TRY(db::renew_install_node(*conn, handle_->env()));
    return {};
}

// Tasks.
DbResult<std::optional<domain::Task>> Database::load_task(const base::Uuid& task_id) const {
    return load_task_pooled(*handle_, task_id);
}
DbResult<void> Database::delete_task(const base::Uuid& task_id) const {
    return delete_task_in_transaction(*handle_, task_id);
}
DbResult<void> Database::let_go_task(const base::Uuid& task_id, const std::optional<std::string>& note) const {
    return let_go_task_in_transaction(*handle_, task_id, note);
}
// The civil day comes from the caller and is not worked out here, because it depends on a time
// zone that this call does not receive.
DbResult<domain::Task> Database::restore_task(const base::Uuid& task_id, domain::CivilDate today) const {
    return restore_task_in_transaction(*handle_, task_id, today);
}
DbResult<domain::Task> Database::skip_repeat_cycle(const base::Uuid& task_id, domain::CivilDate today) const {
    return skip_repeat_cycle_in_transaction(*handle_, task_id, today);
}
DbResult<std::vector<domain::Task>> Database::today_tasks(domain::CivilDate today) const {
    return load_today_tasks_pooled(*handle_, today);
}
DbResult<std::vector<domain::Task>> Database::live_tasks() const {
    return load_live_tasks_pooled(*handle_);
}
DbResult<CompletedInPlace> Database::live_tasks_open_first(const OpenTasksTaker& open) const {
    return load_live_tasks_open_first_pooled(*handle_, open);
}
DbResult<std::vector<domain::Task>> Database::tasks_with_reminders() const {
    return list_tasks_with_reminders(*handle_);
}

DbResult<std::vector<domain::Task>> Database::active_tasks_with_reminder() const {
    return list_active_tasks_with_reminder(*handle_);
}

DbResult<std::vector<base::Uuid>> Database::locked_task_ids() const { return list_locked_task_ids(*handle_); }
DbResult<std::vector<domain::CompletionLogEntry>> Database::completion_log(std::uint64_t limit) const {
    return list_completion_log(*handle_, limit);
}
// The sweep's clock is built from the given instant and the computer's zone, so the caller decides
// the moment and the zone decides which day it falls on. For example, 23:30 UTC is already 01:30
// of the next day in a zone two hours ahead.
DbResult<std::size_t> Database::run_repeat_sweep(domain::Timestamp now) const {
    return repeat_engine::run_repeat_sweep(*handle_, repeat_engine::repeat_clock_at(now, computer_zone(*handle_)));
}

// Tags, lists and groups.
DbResult<std::vector<domain::Tag>> Database::tags() const { return store_list_tags(*handle_); }
DbResult<std::vector<domain::List>> Database::active_lists() const {
    return store_list_active_lists(*handle_);
}
DbResult<std::vector<domain::List>> Database::lists() const { return store_list_lists(*handle_); }
DbResult<std::optional<domain::List>> Database::get_list(const base::Uuid& id) const {
    return store_get_list(*handle_, id);
}
DbResult<domain::List> Database::update_list(const domain::List& list) const {
    return store_update_list(*handle_, list);
}
DbResult<void> Database::delete_list(const base::Uuid& list_id) const {
    return delete_list_in_transaction(*handle_, list_id, false);
}

// Tells three cases apart. A list that is missing or not deleted gives an empty optional, a
// deleted list without tasks gives 0, and a deleted list with three task rows gives 3. The count
// has no condition besides the list, so completed or deleted tasks are included as long as their
// rows exist.
DbResult<std::optional<std::int64_t>> Database::tasks_of_deleted_list(const base::Uuid& list_id) const {
    auto conn = TRY(handle_->connection());
    // The outer query picks the list row and the inner one counts, so no row comes back unless the
    // list is deleted; a plain count over `tasks` would answer 0 for an unknown list as well. `?1`
    // stands in two places but is bound once.
    auto st = TRY(conn->prepare("SELECT (SELECT count(*) FROM tasks WHERE list_id = ?1) FROM lists "
                                "WHERE id = ?1 AND is_deleted = 1"));
    TRY(st.bind_all(list_id.to_string()));
    // No row means the list is not a deleted one, which is an answer and not an error.
    if (!TRY(st.step())) return std::optional<std::int64_t>{};
    return std::optional<std::int64_t>(TRY(st.int64(0)));
}
// Reads onward from a known position: the caller passes the time and id of the last row it has
// seen. The id settles ties, so lists deleted at the same moment are neither skipped nor repeated.
// With rows (t1, a), (t1, b) and (t2, a), passing (t1, a) returns (t1, b) and (t2, a).
DbResult<std::vector<std::pair<std::string, std::string>>> Database::lists_deleted_after(std::string_view at,
                                                                                        std::string_view id) const {
    auto conn = TRY(handle_->connection());
    // The ORDER BY must keep the same two columns in the same order as the comparison, or the last
    // row returned would no longer be the right place to go on from. Times are compared as stored,
    // so they need one format that sorts by time.
    auto st = TRY(conn->prepare("SELECT id, deleted_at FROM lists WHERE is_deleted = 1 AND deleted_at IS NOT NULL "
                                "AND (deleted_at, id) > (?1, ?2) ORDER BY deleted_at, id"));
    TRY(st.bind_all(std::string(at), std::string(id)));
    // Filled without a limit on rows. If a step or a column read fails, the error is returned and
    // the rows gathered so far are dropped.
    std::vector<std::pair<std::string, std::string>> out;
    while (TRY(st.step())) out.emplace_back(TRY(st.text(0)), TRY(st.text(1)));
    return out;
}
DbResult<std::vector<std::pair<base::Uuid, domain::ListMember>>> Database::list_members(
    std::span<const base::Uuid> list_ids) const {
    return store_list_members(*handle_, list_ids);
}
DbResult<std::vector<domain::ListGroup>> Database::list_groups() const {
    return store_list_list_groups(*handle_);
}
DbResult<std::uint32_t> Database::set_lists_group(std::span<const base::Uuid> list_ids,
                                                  const std::optional<base::Uuid>& group_id) const {
    return store_set_lists_group(*handle_, list_ids, group_id);
}
DbResult<domain::ListGroup> Database::create_list_group(std::string_view name,
                                                        std::span<const base::Uuid> list_ids) const {
    return store_create_list_group(*handle_, name, list_ids);
}
DbResult<void> Database::remove_list_group(const base::Uuid& group_id) const {
    return store_remove_list_group(*handle_, group_id);
}
DbResult<bool> Database::group_share_ends(const base::Uuid& group_id, std::string_view stream_id) const {
    // No transaction is begun here, so the answer holds for the moment of the read; another
    // connection may change the group before the caller acts on it.
    auto conn = TRY(handle_->connection());
    return db::group_share_ends(*conn, group_id, stream_id);
}
DbResult<domain::ListGroup> Database::rename_list_group(const base::Uuid& group_id, std::string_view name) const {
    return store_rename_list_group(*handle_, group_id, name);
}

// Calendar, imports, conflicts, sweeps.
DbResult<void> Database::replace_calendar_blocks(std::span<const domain::CalendarBlock> blocks) const {
    return db::replace_calendar_blocks(*handle_, blocks);
}
DbResult<std::vector<domain::CalendarBlock>> Database::calendar_blocks(std::optional<domain::CivilDate> day) const {
    return list_calendar_blocks(*handle_, day);
}
DbResult<std::optional<ApiClient>> Database::get_api_client(std::string_view id) const {
    return db::get_api_client(*handle_, id);
}
DbResult<std::optional<ApiClient>> Database::find_api_client_by_token_hash(const TokenHash& hash) const {
    return db::find_api_client_by_token_hash(*handle_, hash);
}
// Borrows no connection itself and returns no error. An empty answer does not prove that the token
// is unknown, since a handle without `client_lookups` gives it too;
// `find_api_client_by_token_hash` is the call to ask then.
std::optional<ApiClient> Database::kept_api_client(const TokenHash& hash) const {
    if (!handle_->client_lookups) return std::nullopt;
    return handle_->client_lookups->kept_now(hash);
}
DbResult<std::vector<ApiClient>> Database::list_api_clients() const { return db::list_api_clients(*handle_); }
DbResult<void> Database::insert_api_client(const ApiClient& client) const {
    return db::insert_api_client(*handle_, client);
}
DbResult<bool> Database::touch_api_client(std::string_view id, domain::Timestamp at) const {
    return db::touch_api_client(*handle_, id, at);
}
DbResult<bool> Database::set_client_scopes(std::string_view id, const std::set<AgentScope>& scopes) const {
    return db::set_client_scopes(*handle_, id, scopes);
}
// No list set and an empty list set are different values and are both passed on unchanged, so do
// not fold one into the other on the way.
DbResult<bool> Database::set_client_lists(std::string_view id,
                                          const std::optional<std::vector<base::Uuid>>& lists) const {
    return db::set_client_lists(*handle_, id, lists);
}
DbResult<bool> Database::resume_api_client(std::string_view id) const { return db::resume_api_client(*handle_, id); }
DbResult<std::int64_t> Database::suspend_all_api_clients(std::string_view reason, domain::Timestamp at) const {
    return db::suspend_all_api_clients(*handle_, reason, at);
}
DbResult<bool> Database::delete_api_client(std::string_view id) const { return db::delete_api_client(*handle_, id); }
DbResult<ClearedAgentStore> Database::clear_agent_store() const { return db::clear_agent_store(*handle_); }

DbResult<BatchWriteOutcome> Database::commit_import_batch(const ImportBatchWrite& write) const {
    return db::commit_import_batch(*handle_, write);
}

DbResult<std::uint64_t> Database::undo_import_batch(std::string_view batch_id) const {
    // The step that takes the batch back is handed in as a function, which keeps the batch
    // bookkeeping separate from the code that reverses the imported rows.
    return db::undo_import_batch(*handle_, batch_id, roll_back_import_batch);
}
DbResult<std::vector<SyncConflict>> Database::sync_conflicts() const {
    return list_sync_conflicts(*handle_);
}
DbResult<std::vector<FreshStartSnapshot>> Database::latest_sweeps(std::uint64_t count) const {
    return load_latest_sweeps(*handle_, count);
}
DbResult<std::optional<std::uint32_t>> Database::revert_latest_sweep() const {
    return revert_newest_unreverted_sweep(*handle_);
}

// Capture learning.
DbResult<std::vector<CaptureSignal>> Database::capture_learning(std::span<const std::string> features) const {
    return load_capture_learning(*handle_, features);
}
DbResult<std::vector<CaptureSignal>> Database::capture_signals() const {
    return load_all_capture_signals(*handle_);
}
DbResult<void> Database::record_capture_signal(std::span<const std::string> features, std::string_view field,
                                               std::string_view value, std::uint32_t accepted,
                                               std::uint32_t rejected) const {
    return store_record_capture_signal(*handle_, features, field, value, accepted, rejected);
}
DbResult<void> Database::forget_capture_signal(std::string_view feature, std::string_view field,
                                               std::string_view value) const {
    return store_forget_capture_signal(*handle_, feature, field, value);
}
DbResult<void> Database::delete_capture_signals() const { return db::delete_capture_signals(*handle_); }

// The change feed and the outbox.
DbResult<TaskChangesAnswer> Database::task_changes_since(std::int64_t seq) const {
    return task_changes::since(*handle_, seq);
}
DbResult<std::int64_t> Database::enable_sync_capture(bool after_restore) const {
    return enable_sync_capture_seeded(*handle_, after_restore);
}
// Uses a different function from `enable_sync_capture`, and its result can be empty on success.
// Callers must handle that case and not read it as a position.
DbResult<std::optional<std::int64_t>> Database::enable_sync_capture_unless_switched_off() const {
    return enable_sync_capture_pooled(*handle_, true);
}
DbResult<std::int64_t> Database::count_outbox_ops() const { return db::count_outbox_ops(*handle_); }
DbResult<std::int64_t> Database::park_outbox_ops(const std::vector<std::string>& op_ids) const {
    return db::park_outbox_ops(*handle_, op_ids);
}
DbResult<std::int64_t> Database::bump_outbox_attempts(const std::vector<std::string>& op_ids) const {
    return db::bump_outbox_attempts(*handle_, op_ids);
}
DbResult<std::int64_t> Database::reset_outbox_attempts() const { return db::reset_outbox_attempts(*handle_); }
DbResult<void> Database::save_sync_cursor(std::int64_t position) const {
    return db::save_sync_cursor(*handle_, position);
}
DbResult<std::int64_t> Database::sync_cursor() const {
    auto conn = TRY(handle_->connection());
    return read_sync_cursor(*conn);
}
DbResult<bool> Database::sync_cursors_unset() const { return db::sync_cursors_unset(*handle_); }

// Task command writes.
DbResult<std::optional<domain::Task>> Database::write_task(const base::Uuid& id, std::string_view tag_color,
                                                           const TaskEditStep& edit) const {
    return db::write_task(*handle_, id, tag_color, edit);
}
// `now` and `today` are passed on separately and not compared, so the caller should take both from
// one reading of the clock. Two readings around midnight could pair an instant with the wrong day.
DbResult<std::optional<domain::Task>> Database::toggle_task(const base::Uuid& id,
                                                            std::optional<std::int32_t> actual_minutes,
                                                            domain::Timestamp now, domain::CivilDate today) const {
    return db::toggle_task(*handle_, id, actual_minutes, now, today);
}
DbResult<domain::Task> Database::undelete_task(const base::Uuid& id) const { return db::undelete_task(*handle_, id); }
DbResult<void> Database::replace_task_steps(const base::Uuid& task_id, const StepMerge& merge) const {
    return db::replace_task_steps(*handle_, task_id, merge);
}
DbResult<std::uint32_t> Database::fresh_start_sweep(domain::CivilDate today, domain::Timestamp now) const {
    return db::fresh_start_sweep(*handle_, today, now);
}
DbResult<std::int64_t> Database::latest_task_change_seq() const { return db::latest_task_change_seq(*handle_); }
DbResult<domain::List> Database::add_list(const domain::List& list) const { return db::add_list(*handle_, list); }
DbResult<domain::Task> Database::create_task_in_named_list(std::string_view list_name, std::string_view list_color,
                                                           std::string_view tag_color, const TaskInList& make) const {
    return db::create_task_in_named_list(*handle_, list_name, list_color, tag_color, make);
}

// Upkeep.
DbResult<RetentionReport> Database::run_retention_purge(domain::Timestamp now,
                                                        const std::optional<std::filesystem::path>& quarantine) const {
    return db::run_retention_purge(*handle_, now, quarantine);
}
DbResult<bool> Database::holds_user_data() const {
    auto conn = TRY(handle_->connection());
    return database_holds_user_data(*conn);
}
// Works with the handle's time zones when it has them and with UTC alone otherwise, so a handle
// without zones still gets an answer.
DbResult<RetimeOutcome> Database::retime_floating_tasks(const std::optional<std::string>& zone_key) const {
    // Static because `zones` below may refer to it, and built once, on the first call; C++ makes
    // that first construction happen only once even when several threads arrive together.
    static const base::FixedTimeZoneProvider utc{std::string("UTC")};
    const base::TimeZoneProvider& zones = handle_->zones ? *handle_->zones : utc;
    return db::retime_floating_tasks(*handle_, zone_key, tz_zone_conversions(zones));
}
DbResult<std::string> Database::cipher_version() const {
    // Asked on a pooled connection, so the answer comes from a connection that the program really
    // uses for its queries.
    auto conn = TRY(handle_->connection());
    return read_cipher_version(*conn);
}

}  // namespace orvane::db
