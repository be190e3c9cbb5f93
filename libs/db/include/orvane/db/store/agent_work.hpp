// What one agent bridge request does to the database, inside one unit of
// work: the activity rows it writes (each change's undo record, and the
// request key a retried call is recognised by), the requests it leaves
// waiting for the user, and the task store calls its operations make.
// An AgentWork lives only inside Database::agent_work and is used by the
// thread running that call.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/uuid.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/domain/list.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/domain/task_records.hpp"
#include "orvane/db/store/import_write.hpp"

namespace orvane::db {

// One api_activity row as stored; `at` is the request's instant text.
struct ApiActivity {
    std::int64_t id = 0;
    std::string client_id;
    std::optional<std::string> batch_id;
    std::optional<std::string> request_key;
    std::string action;
    std::optional<std::string> entity;
    std::optional<std::string> entity_id;
    std::string result_code;
    std::optional<std::string> undo_json;
    std::optional<std::string> undone_at;
    std::string at;
    friend bool operator==(const ApiActivity&, const ApiActivity&) = default;
};

struct NewApiActivity {
    std::string client_id;
    std::optional<std::string> batch_id;
    std::optional<std::string> request_key;
    std::string action;
    std::optional<std::string> entity;
    std::optional<std::string> entity_id;
    std::string result_code;
    std::optional<std::string> undo_json;
    domain::Timestamp at;
};

// The text an activity row's `at` holds for an instant.
std::string activity_instant_text(domain::Timestamp at);

inline constexpr std::string_view kRequestKeyTaken = "this request id was already used by this client";
inline constexpr int kConfirmationsPerClient = 20;

struct AgentConfirmation {
    std::string id;
    std::string client_id;
    std::string operation;
    std::optional<std::string> payload_json;
    std::string status;  // pending, done, denied, expired
    std::optional<std::string> result_json;
    domain::Timestamp created_at;
    std::optional<domain::Timestamp> decided_at;
    domain::Timestamp expires_at;
};

// What queueing gave: the request stored (or the identical one already
// waiting), or the refusal because `waiting` requests of the client wait.
struct QueuedConfirmation {
    std::optional<AgentConfirmation> request;
    bool reused = false;
    std::int64_t waiting = 0;
};

// A client's list allow-list; none lets every list through. A task without
// a list counts as an Inbox task.
using AgentLists = std::optional<std::vector<base::Uuid>>;

// A search_tasks page: the filters, the position after which it starts (the
// created_at and id texts of the last task of the page before), its size.
struct AgentTaskSearch {
    std::optional<std::string> text;
    std::optional<std::vector<base::Uuid>> list_ids;
    std::optional<domain::Horizon> horizon;
    std::optional<domain::TaskStatus> status;
    std::optional<std::vector<base::Uuid>> tag_ids;
    std::optional<domain::Timestamp> due_before;
    std::optional<domain::CivilDate> do_date_from;
    std::optional<domain::CivilDate> do_date_to;
    std::optional<domain::Timestamp> updated_since;
    std::optional<std::pair<std::string, std::string>> after;
    std::uint32_t limit = 100;
};
struct AgentTaskPage {
    std::vector<domain::Task> tasks;  // newest first
    std::optional<std::pair<std::string, std::string>> next;
};

class AgentWork {
public:
    struct Impl;
    explicit AgentWork(Impl& impl) : impl_(&impl) {}

    // --- activity -------------------------------------------------------
    // Clears the client's same key on rows 24 hours old or older first; a
    // key still in use is the validation error kRequestKeyTaken. The new id.
    DbResult<std::int64_t> record_activity(const NewApiActivity& row);
    // The client's first row with that key written within 24 hours of `now`.
    DbResult<std::optional<ApiActivity>> find_replayed_activity(std::string_view client_id, std::string_view key,
                                                                domain::Timestamp now);
    DbResult<void> forget_request_key(std::string_view client_id, std::string_view key);
    DbResult<std::vector<ApiActivity>> batch_activity(std::string_view batch_id);
    // Each stored client's newest connection entry, in client id order.
    DbResult<std::vector<ApiActivity>> last_connections();
    // The rows with these ids, in id order.
    DbResult<std::vector<ApiActivity>> activity_rows(std::span<const std::int64_t> ids);
    DbResult<std::int64_t> count_recent_actions(std::string_view client_id, std::string_view action,
                                                std::string_view result_code, domain::Timestamp since);

    // --- requests waiting for the user ------------------------------------
    // Expires the client's requests whose day has passed, gives back an
    // identical waiting one, refuses at kConfirmationsPerClient waiting,
    // else stores a new one expiring 24 hours after `now`.
    DbResult<QueuedConfirmation> queue_confirmation(std::string_view client_id, std::string_view operation,
                                                    std::string_view payload_json, domain::Timestamp now);

    // --- answering requests (agent_decisions.cpp) -------------------------
    // The request, expired first when its day has passed; its payload only
    // when asked for.
    DbResult<std::optional<AgentConfirmation>> load_confirmation(std::string_view id, bool with_payload,
                                                                 domain::Timestamp now);
    // Expires what is due, then every waiting request oldest first, each
    // payload without its member "content".
    DbResult<std::vector<AgentConfirmation>> waiting_confirmations(domain::Timestamp now);
    // Ends a pending, unexpired request as "done" or "denied" with the result
    // text given; false when it was answered, expired or past its day.
    DbResult<bool> decide_confirmation(std::string_view id, std::string_view status,
                                       const std::optional<std::string>& result_json, domain::Timestamp now);
    // Replaces a done request's result; false when no done row is there.
    DbResult<bool> store_confirmation_result(std::string_view id, std::string_view result_json);
    // Replaces a done request's result only while it equals `expected`.
    DbResult<bool> swap_confirmation_result(std::string_view id, const nlohmann::json& expected,
                                            std::string_view replacement);
    // Every done result still saying it runs becomes `result_json`; the count.
    DbResult<std::int64_t> settle_running_results(std::string_view result_json);

    // --- the user's Undo of agent changes (agent_undo_store.cpp) ----------
    DbResult<std::vector<ApiActivity>> activity_page(const std::optional<std::string>& client_id,
                                                     std::optional<std::int64_t> before, std::int64_t limit);
    // Sets undone_at once; false when it was set already or the row is gone.
    DbResult<bool> mark_activity_undone(std::int64_t id, domain::Timestamp now);
    // The stored task, deleted ones included; none when it is gone for good.
    DbResult<std::optional<domain::Task>> stored_task(const base::Uuid& id);
    DbResult<domain::Task> restore_deleted_task(const base::Uuid& id);
    // Writes `task` (the undo's merge of `before` and `after`, the task
    // before and after the agent's action) over the stored one, the tag
    // links too when given; a repeating task's day, deadline or reminder put
    // back gets back the occurrence it belonged to.
    DbResult<domain::Task> save_restored_task(const domain::Task& before, const domain::Task& after,
                                              const domain::Task& task,
                                              const std::optional<std::vector<base::Uuid>>& tag_ids);
    // Removes the task's newest completion-log entry at or after `since`.
    DbResult<bool> undo_completion_entry(const base::Uuid& task_id, domain::Timestamp since);
    // Live lists count tasks not deleted; a tag counts the links of live tasks.
    DbResult<std::int64_t> live_tasks_in_list(const base::Uuid& list_id);
    DbResult<std::int64_t> live_links_of_tag(const base::Uuid& tag_id);
    DbResult<void> remove_list(const base::Uuid& list_id);
    DbResult<void> remove_tag(const base::Uuid& tag_id);

    // --- savepoints -------------------------------------------------------
    DbResult<void> savepoint(std::string_view name);
    DbResult<void> release(std::string_view name);
    // Undoes what was written since the savepoint and releases it.
    DbResult<void> roll_back_to(std::string_view name);

    // --- tasks ------------------------------------------------------------
    // Live, unlocked, inside the lists.
    DbResult<std::optional<domain::Task>> visible_task(const base::Uuid& id, const AgentLists& lists);
    DbResult<std::optional<domain::Task>> live_task(const base::Uuid& id);
    DbResult<domain::Task> create_task(const domain::Task& task, const std::optional<std::vector<base::Uuid>>& tag_ids);
    DbResult<domain::Task> complete_task(const base::Uuid& id, domain::Timestamp now, domain::CivilDate today);
    DbResult<domain::Task> reopen_task(const base::Uuid& id, domain::CivilDate today);
    DbResult<domain::Task> let_go_task(const base::Uuid& id, const std::optional<std::string>& reason);
    DbResult<domain::Task> skip_repeat(const base::Uuid& id, domain::CivilDate today);
    DbResult<void> delete_task(const base::Uuid& id);
    // Live, unlocked tasks matching every filter given.
    DbResult<AgentTaskPage> search_tasks(const AgentTaskSearch& search);
    // Live, pinned and active, oldest first (locked ones included).
    DbResult<std::vector<domain::Task>> pinned_tasks();
    DbResult<std::vector<domain::Task>> today_tasks(domain::CivilDate today, const AgentLists& lists);
    // The settings' daily capacity (0: unset) and the minutes of the day's
    // busy blocks.
    struct DayCapacity {
        std::uint32_t daily_minutes = 0;
        std::uint32_t busy_minutes = 0;
    };
    DbResult<DayCapacity> day_capacity(domain::CivilDate day);
    // Open tasks of the list (list-less ones count as Inbox), oldest first.
    DbResult<std::vector<std::pair<base::Uuid, std::string>>> open_task_titles(const base::Uuid& list_id);

    // --- task edits and steps (agent_work_steps.cpp) ------------------------
    // The whole task as given, with exactly these tags when some are given.
    DbResult<domain::Task> update_task(const domain::Task& task, const std::optional<std::vector<base::Uuid>>& tag_ids);
    // Adds or overwrites one step of a live task.
    DbResult<void> save_step(const domain::Subtask& step);
    DbResult<void> remove_step(const base::Uuid& step_id);
    // order_index = position, for each listed step of the task.
    DbResult<void> order_steps(const base::Uuid& task_id, std::span<const base::Uuid> step_ids);
    // Each step's clock text, its revision.
    DbResult<std::vector<std::pair<base::Uuid, std::string>>> step_clocks(const base::Uuid& task_id);
    // Steps in step order: id and title.
    DbResult<std::vector<std::pair<base::Uuid, std::string>>> step_titles(const base::Uuid& task_id);
    // Active, live, unlocked tasks filed in Upcoming, or in Inbox or Later
    // with a do date or a due date, inside the lists; in order-key order.
    DbResult<std::vector<domain::Task>> dated_tasks(const AgentLists& lists);
    // Every tag row with the name's key, deleted ones too, oldest first.
    DbResult<std::vector<domain::Tag>> tag_rows_named(std::string_view name);

    // --- read counts (agent_reads.cpp) -------------------------------------
    // Adds `count` to the client's newest "read" row of that day ("%Y-%m-%d"),
    // stamped `now`, or writes the day's first.
    DbResult<void> add_read_count(std::string_view client_id, std::string_view day, std::uint64_t count,
                                  domain::Timestamp now);

    // --- lists and tags ---------------------------------------------------
    DbResult<std::vector<domain::List>> lists();
    DbResult<std::vector<domain::List>> lists_named(std::string_view name);
    DbResult<domain::List> create_list(std::string_view name, std::string_view color);
    DbResult<std::vector<domain::Tag>> tags();
    // Names of just these lists or tags (live ones), for the views of a few tasks.
    enum class Named { lists, tags };
    DbResult<std::vector<std::pair<base::Uuid, std::string>>> names_of(Named what, std::span<const base::Uuid> ids);
    // Tags no live task uses, or that a live unlocked task in the lists uses.
    DbResult<std::vector<domain::Tag>> visible_tags(const AgentLists& lists);
    DbResult<domain::Tag> ensure_tag(std::string_view name, std::string_view color);

    // What an agent's export holds: the live tasks in the lists (list-less
    // ones under the Inbox), locked ones left out and counted, those lists,
    // the tags no live task wears or a task shown does, the completion log
    // of those lists but for locked tasks, the lists' members and the
    // groups the lists are in.
    struct AgentExport {
        std::vector<domain::Task> tasks;
        std::vector<domain::List> lists;
        std::vector<domain::Tag> tags;
        std::vector<domain::CompletionLogEntry> completion_log;
        std::vector<domain::ListMember> members;
        std::vector<domain::ListGroup> list_groups;
        std::uint32_t omitted_locked = 0;
    };
    DbResult<AgentExport> export_content(const AgentLists& lists);

    // --- imports (agent_imports.cpp) ---------------------------------------
    // The user's import writer and its undo, on this unit of work: an
    // approved agent import is the same batch, undone the same way.
    DbResult<BatchWriteOutcome> write_import_batch(const ImportBatchWrite& write);
    // The batch's tasks removed; refuses a batch undone already or older
    // than 24 hours.
    DbResult<std::uint64_t> roll_back_import_batch(std::string_view batch_id);
    // Tasks a file must not bring back: deleted here (locked or not), and
    // locked here.
    struct HeldBackTasks {
        std::vector<base::Uuid> deleted, locked;
    };
    DbResult<HeldBackTasks> locked_and_deleted_tasks();

private:
    friend class AgentListWork;
    Impl* impl_;
};

}  // namespace orvane::db
