// Database: the one way into the encrypted task database. open_database
// (database_files.hpp) keys the file, takes the pre-migration backup,
// migrates and builds the connection pool; every member after that is safe to call from any thread
// at once. Each call takes a pooled connection for itself; writes run in a
// unit of work of their own (writers queue on the database's write lock)
// and block the caller, so async code calls them through offload.
// Copies are cheap and share one database, which closes with the last copy.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvane/base/secret.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/db/capture/actor.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/db/feed/task_change_records.hpp"
#include "orvane/db/open_options.hpp"
#include "orvane/db/settings/app_settings.hpp"
#include "orvane/db/settings/secret_records.hpp"
#include "orvane/db/store/live_tasks_parts.hpp"
#include "orvane/db/share/group_share_holds.hpp"
#include "orvane/db/share/share_work.hpp"
#include "orvane/db/store/agent_clients.hpp"
#include "orvane/db/store/agent_work.hpp"
#include "orvane/db/store/conflict_choice.hpp"
#include "orvane/db/store/import_write.hpp"
#include "orvane/db/store/store_records.hpp"
#include "orvane/db/sync/pulled_ops.hpp"
#include "orvane/db/sync/push_ops.hpp"
#include "orvane/db/upkeep/upkeep_records.hpp"
#include "orvane/domain/list.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/domain/task_records.hpp"

namespace orvane::db {

struct DbHandle;  // what the library's own code works on

class Database {
public:
    // The same database, its changes recorded as made by `actor` (an agent
    // bridge client, say). The actor travels with each unit of work, whatever
    // thread runs it.
    Database acting_as(Actor actor) const;
    // The same database, its units of work undoing an agent's logged action:
    // list moves then follow the agent's rules, not the user's.
    Database undoing_agent_action() const;
    // The one after-commit callback, called after a commit that wrote outbox
    // rows; replaces any earlier one. Quick and never blocking.
    void set_commit_hook(CommitHook hook) const;

    // Settings, the local user and activity.
    DbResult<AppSettings> load_settings() const;
    DbResult<void> store_settings(const AppSettings& settings) const;
    // Read, change, write in one immediate transaction; gives the record as
    // it was before the change.
    DbResult<AppSettings> update_settings(const std::function<void(AppSettings&)>& change) const;
    // Moves a legacy AI key out of the settings into the secrets.
    DbResult<bool> upgrade_settings() const;
    DbResult<base::Uuid> local_user_id() const;

    // Secrets and meta, stored inside the encrypted file.
    DbResult<std::optional<base::SecretBuffer>> get_secret(std::string_view name) const;
    DbResult<void> put_secret(std::string_view name, std::span<const std::uint8_t> value) const;
    DbResult<void> delete_secret(std::string_view name) const;
    DbResult<void> save_ai_key(const AiKeySecret& secret) const;
    // None when nothing is stored or the stored value does not read.
    DbResult<std::optional<AiKeySecret>> load_ai_key() const;
    DbResult<std::vector<ListKeyRow>> list_keys() const;
    DbResult<std::int64_t> delete_all_list_keys() const;
    // The wrapped bytes of one list key, none when this computer has none.
    DbResult<std::optional<std::vector<std::uint8_t>>> get_list_key(std::string_view list_id,
                                                                   std::int64_t epoch) const;
    DbResult<void> put_list_key(std::string_view list_id, std::int64_t epoch,
                                std::span<const std::uint8_t> wrapped) const;
    DbResult<std::optional<std::string>> get_meta(std::string_view key) const;
    DbResult<void> set_meta(std::string_view key, std::string_view value) const;
    // A new device id, so a new clock node, and this computer's sync keys
    // dropped: for a database that took another's place.
    DbResult<void> renew_install_node() const;

    // Tasks.
    DbResult<std::optional<domain::Task>> load_task(const base::Uuid& task_id) const;
    DbResult<void> delete_task(const base::Uuid& task_id) const;
    DbResult<void> let_go_task(const base::Uuid& task_id, const std::optional<std::string>& reflection_note) const;
    DbResult<domain::Task> restore_task(const base::Uuid& task_id, domain::CivilDate today) const;
    DbResult<domain::Task> skip_repeat_cycle(const base::Uuid& task_id, domain::CivilDate today) const;
    // Locked and private tasks included; no list filter.
    DbResult<std::vector<domain::Task>> today_tasks(domain::CivilDate today) const;
    DbResult<std::vector<domain::Task>> live_tasks() const;
    // What live_tasks gives, in two parts under one read on one connection:
    // the open tasks go to `open` first, then the completed ones are read
    // and answered with their places. `open` may read through other calls.
    DbResult<CompletedInPlace> live_tasks_open_first(const OpenTasksTaker& open) const;
    // Without tags and steps; earliest reminder (else deadline) first.
    DbResult<std::vector<domain::Task>> tasks_with_reminders() const;
    // Active tasks with a reminder, in the task list's order; without tags and steps.
    DbResult<std::vector<domain::Task>> active_tasks_with_reminder() const;
    // The ids of the live tasks that are locked.
    DbResult<std::vector<base::Uuid>> locked_task_ids() const;
    // Newest first; unreadable rows skipped with a warning.
    DbResult<std::vector<domain::CompletionLogEntry>> completion_log(std::uint64_t limit) const;
    // Brings every repeat series whose day has passed up to date at `now` in
    // the computer's zone; the number moved.
    DbResult<std::size_t> run_repeat_sweep(domain::Timestamp now) const;

    // Tags, lists, members and list groups.
    DbResult<std::vector<domain::Tag>> tags() const;
    DbResult<std::vector<domain::List>> active_lists() const;  // archived ones left out
    DbResult<std::vector<domain::List>> lists() const;
    DbResult<std::optional<domain::List>> get_list(const base::Uuid& id) const;
    DbResult<domain::List> update_list(const domain::List& list) const;
    // Its tasks move to the Inbox first.
    DbResult<void> delete_list(const base::Uuid& list_id) const;
    // For a deleted list: how many tasks still name it. None when the list is
    // live or not here.
    DbResult<std::optional<std::int64_t>> tasks_of_deleted_list(const base::Uuid& list_id) const;
    // The lists deleted after the one deleted at `at` with id `id` (as these
    // answer them; both empty for all), in that order: (list id, deletion time).
    DbResult<std::vector<std::pair<std::string, std::string>>> lists_deleted_after(std::string_view at,
                                                                                  std::string_view id) const;
    DbResult<std::vector<std::pair<base::Uuid, domain::ListMember>>> list_members(
        std::span<const base::Uuid> list_ids) const;
    DbResult<std::vector<domain::ListGroup>> list_groups() const;
    DbResult<std::uint32_t> set_lists_group(std::span<const base::Uuid> list_ids,
                                            const std::optional<base::Uuid>& group_id) const;
    DbResult<domain::ListGroup> create_list_group(std::string_view name, std::span<const base::Uuid> list_ids) const;
    DbResult<void> remove_list_group(const base::Uuid& group_id) const;
    // Whether this account's share `stream_id` of the group is to end: the
    // group is deleted here, or was deleted here while that share was live.
    DbResult<bool> group_share_ends(const base::Uuid& group_id, std::string_view stream_id) const;
    DbResult<domain::ListGroup> rename_list_group(const base::Uuid& group_id, std::string_view name) const;

    // Calendar busy blocks, import batches, sync conflicts, sweeps.
    DbResult<void> replace_calendar_blocks(std::span<const domain::CalendarBlock> blocks) const;
    // One day's blocks by start, or every block by day then start.
    DbResult<std::vector<domain::CalendarBlock>> calendar_blocks(std::optional<domain::CivilDate> day) const;
    // One import in one unit of work: a bad row is skipped, any other
    // failure leaves nothing of it.
    DbResult<BatchWriteOutcome> commit_import_batch(const ImportBatchWrite& write) const;
    // What the batch made and nobody changed since goes; refused after 24
    // hours. The number of tasks removed.
    DbResult<std::uint64_t> undo_import_batch(std::string_view batch_id) const;
    DbResult<std::vector<SyncConflict>> sync_conflicts() const;
    // Settles an open conflict of a live task by the page's word
    // (is_conflict_choice): an unknown word is the validation error, a
    // conflict or task that is gone the not-found error.
    DbResult<SettledConflict> settle_sync_conflict(std::string_view conflict_id, std::string_view choice) const;
    DbResult<std::vector<FreshStartSnapshot>> latest_sweeps(std::uint64_t count) const;
    // Undoes the newest sweep not undone yet; none when there is none.
    DbResult<std::optional<std::uint32_t>> revert_latest_sweep() const;

    // What quick capture learned.
    DbResult<std::vector<CaptureSignal>> capture_learning(std::span<const std::string> features) const;
    // Every row, by feature, then field, then accepted count from high to low.
    DbResult<std::vector<CaptureSignal>> capture_signals() const;
    DbResult<void> record_capture_signal(std::span<const std::string> features, std::string_view field,
                                         std::string_view value, std::uint32_t accepted, std::uint32_t rejected) const;
    DbResult<void> forget_capture_signal(std::string_view feature, std::string_view field,
                                         std::string_view value) const;
    DbResult<void> delete_capture_signals() const;

    // The change feed and the sync outbox.
    DbResult<TaskChangesAnswer> task_changes_since(std::int64_t seq) const;
    // Turns sync capture on and seeds the outbox; the operations written (0
    // when it was on already). `after_restore`: for a server that lost what
    // it was given, the rows of the shares this computer owns go to their
    // streams too, and every deletion goes again, the server's seen ones too.
    DbResult<std::int64_t> enable_sync_capture(bool after_restore = false) const;
    // The same, unless the user has switched sync off: then none, and capture stays off.
    DbResult<std::optional<std::int64_t>> enable_sync_capture_unless_switched_off() const;
    DbResult<std::int64_t> count_outbox_ops() const;
    DbResult<std::int64_t> bump_outbox_attempts(const std::vector<std::string>& op_ids) const;
    // Parks operations the server will never take, until the next set-up.
    DbResult<std::int64_t> park_outbox_ops(const std::vector<std::string>& op_ids) const;
    DbResult<std::int64_t> reset_outbox_attempts() const;
    DbResult<void> save_sync_cursor(std::int64_t position) const;
    // The seq of the last pulled row applied; 0 when unset or unreadable.
    DbResult<std::int64_t> sync_cursor() const;
    DbResult<bool> sync_cursors_unset() const;
    // Merges one pulled page of the account's own stream with its new
    // cursor, in units of a few hundred operations, each all or nothing with
    // the cursor up to it, so that no unit holds the write lock long.
    // `now_ms`: Unix milliseconds.
    PullResult apply_own_pull(std::span<const RemoteOp> ops, std::int64_t new_cursor, std::int64_t now_ms) const;
    // Pulled operations the database refused, kept; tried again after an update.
    DbResult<ApplyReport> retry_refused_ops(std::int64_t now_ms) const;
    // The next push batch of a stream (none: the account's own), in clock
    // order; one item's operations of one clock are never split, unless
    // `split_items` (an edit the server refused as too large). Only reads.
    DbResult<std::vector<PushOp>> outbox_batch(const std::optional<std::string>& stream_id, std::size_t size,
                                               bool split_items = false) const;
    // The batch after those `ahead` (read and not acknowledged yet): none of
    // their rows again, ending before a row of an item they carry (empty when
    // that is its first).
    DbResult<std::vector<PushOp>> outbox_batch_after(const std::optional<std::string>& stream_id, std::size_t size,
                                                     const BatchesAhead& ahead, bool split_items = false) const;
    // After the server took the batch: shared bases move on, rows leave the
    // outbox, all or nothing; the number of rows deleted.
    DbResult<std::int64_t> acknowledge_pushed_ops(std::span<const PushOp> ops) const;
    // Rows refused kPushAttemptLimit times and no longer pushed.
    DbResult<std::int64_t> count_parked_outbox_ops() const;
    // Parked field rows whose field has a newer value the server holds (its
    // base moved past the row's clock): what they would say is said. The
    // number dropped.
    DbResult<std::int64_t> drop_superseded_parked_ops() const;
    // The title of the task (a step's task, a list's or group's name) the
    // oldest parked row changes; none when nothing is parked or it has none.
    DbResult<std::optional<std::string>> parked_item_name() const;
    // The store's part of the sync status in one read, on a connection that
    // is idle at once: never waits for one, nor for the write lock. None
    // while every connection is lent.
    DbResult<std::optional<SyncStoreFacts>> sync_store_facts_now() const;
    // An operation of a share stream still waits to be pushed (not parked).
    DbResult<bool> has_pending_shared_ops() const;
    // Merges one pulled page of a share stream with the stream's new last
    // sequence number and the page's task authors (stamped `authors_at`), all
    // or nothing: only what the share carries is taken, and items the owner
    // withdrew leave this computer unless `is_owner`.
    PullResult apply_share_pull(std::string_view stream_id, std::span<const RemoteOp> ops, std::int64_t new_last_seq,
                                std::int64_t now_ms, bool is_owner, std::span<const PulledAuthor> authors = {},
                                std::string_view authors_at = {}) const;

    // The share store. `body` gives true to commit, false to roll back.
    DbResult<bool> share_work(const std::function<DbResult<bool>(ShareWork&)>& body) const;
    // Under one read transaction; the recorded list writes are refused.
    DbResult<void> share_read(const std::function<DbResult<void>(ShareWork&)>& body) const;
    // While the hold lasts the group counts as shared: its share is being set up.
    GroupShareHolds::Hold hold_group_share(std::string_view group_id) const;
    std::set<std::string> held_group_shares() const;

    // Task command writes, each one unit of work. `edit` sees the live row
    // (none when missing or deleted) and gives what to store, or none to roll
    // back (the call then gives none). The reminder is derived in the task's
    // zone before the write; tag names are trimmed, blanks skipped, and found
    // or made with `tag_color`, linked in their order (none: links stay).
    // A list by name puts the task in the live list of that (trimmed) name,
    // made with its colour when there is none, in the same unit of work.
    struct NamedList {
        std::string name;
        std::string color;
    };
    struct TaskWrite {
        domain::Task task;
        std::optional<std::vector<std::string>> tag_names;
        std::optional<NamedList> list_by_name;
    };
    using TaskEditStep = std::function<std::optional<TaskWrite>(const std::optional<domain::Task>& live)>;
    DbResult<std::optional<domain::Task>> write_task(const base::Uuid& id, std::string_view tag_color,
                                                     const TaskEditStep& edit) const;
    // Completes an active task (a repeat moves on), reopens any other; none
    // when there is no live task with the id.
    DbResult<std::optional<domain::Task>> toggle_task(const base::Uuid& id, std::optional<std::int32_t> actual_minutes,
                                                      domain::Timestamp now, domain::CivilDate today) const;
    DbResult<domain::Task> undelete_task(const base::Uuid& id) const;
    // `merge` gets the stored steps (stored order) and gives the new list;
    // a missing or deleted task is the not-found error.
    using StepMerge = std::function<std::vector<domain::Subtask>(const std::vector<domain::Subtask>& stored)>;
    DbResult<void> replace_task_steps(const base::Uuid& task_id, const StepMerge& merge) const;
    // Moves overdue planned tasks to Later; the number moved.
    DbResult<std::uint32_t> fresh_start_sweep(domain::CivilDate today, domain::Timestamp now) const;
    // The highest change sequence number, 0 when there is none.
    DbResult<std::int64_t> latest_task_change_seq() const;
    // A new list under the record's id (order key and clock given by the store).
    DbResult<domain::List> add_list(const domain::List& list) const;
    // A new task in the live list of that (trimmed) name, made with
    // `list_color` when there is none, written with its tags in the same
    // unit of work: a task that cannot be stored leaves no new list behind.
    // A blank name is refused. `make` gets the list and gives the task.
    using TaskInList = std::function<TaskWrite(const domain::List& list)>;
    DbResult<domain::Task> create_task_in_named_list(std::string_view list_name, std::string_view list_color,
                                                     std::string_view tag_color, const TaskInList& make) const;

    // Agent clients. Writes answer true when exactly one row changed.
    DbResult<std::optional<ApiClient>> get_api_client(std::string_view id) const;
    DbResult<std::optional<ApiClient>> find_api_client_by_token_hash(const TokenHash& hash) const;
    // Never opens a connection: the client as last found by the hash, its
    // row read again if anything was committed since; none says nothing
    // about it.
    std::optional<ApiClient> kept_api_client(const TokenHash& hash) const;
    DbResult<std::vector<ApiClient>> list_api_clients() const;  // oldest first
    // An id or token digest already there is the validation error.
    DbResult<void> insert_api_client(const ApiClient& client) const;
    DbResult<bool> touch_api_client(std::string_view id, domain::Timestamp at) const;
    DbResult<bool> set_client_scopes(std::string_view id, const std::set<AgentScope>& scopes) const;
    DbResult<bool> set_client_lists(std::string_view id, const std::optional<std::vector<base::Uuid>>& lists) const;
    DbResult<bool> resume_api_client(std::string_view id) const;
    // Every client not yet suspended gets `reason` and `at`; answers how many.
    DbResult<std::int64_t> suspend_all_api_clients(std::string_view reason, domain::Timestamp at) const;
    // Its confirmations go with it; its activity stays.
    DbResult<bool> delete_api_client(std::string_view id) const;
    // Clients, activity and confirmations, all or nothing.
    DbResult<ClearedAgentStore> clear_agent_store() const;
    // One agent request's write in one unit of work whose changes are made
    // by `actor` (none: the user's own): `body` gives true to commit, false
    // to roll back.
    DbResult<bool> agent_work(const std::optional<Actor>& actor,
                              const std::function<DbResult<bool>(AgentWork&)>& body) const;
    // One agent request's read, under one snapshot; writes are refused.
    DbResult<void> agent_read(const std::function<DbResult<void>(AgentWork&)>& body) const;

    // Upkeep.
    DbResult<RetentionReport> run_retention_purge(domain::Timestamp now,
                                                  const std::optional<std::filesystem::path>& quarantine) const;
    // Re-derives the instants of floating timed tasks after a change of zone;
    // skipped when nothing changed since the last run for that zone.
    DbResult<RetimeOutcome> retime_floating_tasks(const std::optional<std::string>& zone_key) const;
    // Whether anything the user made is here, beyond what every new
    // database holds (schema, settings, the Inbox, install bookkeeping).
    DbResult<bool> holds_user_data() const;
    // What the cipher library says of itself ("4.5.5 community").
    DbResult<std::string> cipher_version() const;

    // Backups (the files that need no open database are in
    // database_files.hpp).
    //
    // A copy under the database's key written to "<name>.tmp", flushed and
    // verified, then renamed into `folder`; retention runs after it and its
    // failure is reported in the result, never as a failed backup.
    DbResult<BackupWrite> write_backup(const std::filesystem::path& folder, const BackupTarget& target,
                                       domain::CivilDate today) const;
    // Page check then quick check of the live file: true when healthy.
    DbResult<bool> check_live_integrity() const;

private:
    explicit Database(std::shared_ptr<const DbHandle> handle) : handle_(std::move(handle)) {}
    friend struct DatabaseAccess;

    // The open database (shared by copies) with this copy's actor.
    std::shared_ptr<const DbHandle> handle_;
};

}  // namespace orvane::db
