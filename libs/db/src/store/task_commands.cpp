/*
 * Turns each task command into reads and writes that succeed or fail together. The longer commands
 * open a unit of work, read the row, let the caller's callback or the row's own status decide the
 * change, store it and commit last; the short ones hand a lambda to in_own_unit_of_work. TRY
 * returns early on an error, so a failed step leaves before the commit and the dropped unit rolls
 * back. An empty optional means that nothing was written, not that something failed.
 */
#include "store/task_commands.hpp"

#include <algorithm>
#include <limits>

#include "orvane/base/unicode.hpp"
#include "orvane/domain/hlc.hpp"
#include "feed/task_changes.hpp"
#include "repeat/reminders.hpp"
#include "store/list_repo.hpp"
#include "store/sweep_repo.hpp"
#include "store/step_writes.hpp"
#include "store/tag_repo.hpp"
#include "store/task_children.hpp"
#include "store/task_lifecycle.hpp"
#include "store/task_queries.hpp"
#include "store/task_saves.hpp"
#include "store/task_texts.hpp"
#include "store/task_writes.hpp"

namespace orvane::db {

DbResult<std::optional<domain::Task>> write_task(const DbHandle& db, const base::Uuid& id, std::string_view tag_color,
                                                           const Database::TaskEditStep& edit) {
    // Declared before the unit of work so that it is destroyed after it: a rollback on an early
    // return still has its connection.
    auto conn = TRY(db.connection());
    auto uow = TRY(begin_unit_of_work(conn.get(), db.uow));
    // One read tells the live row from a deleted one the write may bring back.
    std::optional<domain::Task> live = TRY(query_task_any(uow.connection(), id, uow.env()));
    // The edit sees a deleted task as absent, the same as an id never stored; this flag keeps the
    // two apart for the choice of branch below.
    const bool deleted = live && live->is_deleted;
    if (deleted) live.reset();
    auto write = edit(live);
    if (!write) return std::optional<domain::Task>{};  // dropped uncommitted: rolls back
    // Checked before the list and tag writes, so refused texts cost no writes.
    TRY(check_task_texts(write->task, write->tag_names));
    std::optional<base::Uuid> named_list;
    if (write->list_by_name) {
        const auto name = base::trim_white_space(write->list_by_name->name);
        if (name.empty()) return std::unexpected(DbError::validation("List name cannot be empty"));
        // Looked up under the write lock, so two saves naming one new list make one list.
        auto found = TRY(find_list_by_name(uow.connection(), name));
        named_list = found.empty() ? TRY(create_named_list(uow, name, write->list_by_name->color)).id
                                   : found.front().id;
    }

    // Stays unset when the edit gives no tag names, which differs from a set but empty list, as
    // when every name given is blank. Names "a", " ", "a" end as one id.
    std::optional<std::vector<base::Uuid>> tag_ids;
    if (write->tag_names) {
        tag_ids.emplace();
        for (const auto& name : *write->tag_names) {
            if (base::trim_white_space(name).empty()) continue;
            const auto tag = TRY(ensure_tag(uow, name, tag_color)).id;
            // A task links a tag once, however often its name was given.
            if (std::find(tag_ids->begin(), tag_ids->end(), tag) == tag_ids->end()) tag_ids->push_back(tag);
        }
    }
    // The id asked for and the named list win over whatever the edit put in the task. Reminders
    // are derived after that and before the branches, so all three store the derived task.
    domain::Task task = std::move(write->task);
    task.id = id;
    if (named_list) task.list_id = *named_list;
    reminders::derive(task, StoreZoneResolver(computer_zone(db)), uow.env().log);
    domain::Task saved;
    if (live) {
        saved = TRY(store_task_update(uow, live, task, tag_ids));
    } else if (deleted) {
        // A task deleted here or on another computer comes back under its id:
        // the new one takes the old row's place, its count and clock going on.
        std::optional<domain::Task> back = TRY(restore_deleted_task(uow, id));
        // A restored version of 7 is stored as 8. At the largest value adding one would wrap to 0,
        // so the edit's own version is kept.
        if (back->version != std::numeric_limits<std::uint64_t>::max()) task.version = back->version + 1;
        task.hlc_timestamp = domain::next_hlc_text(back->hlc_timestamp, task.updated_at.unix_millis());
        saved = TRY(store_task_update(uow, back, task, tag_ids));
    } else {
        saved = TRY(create_task(uow, task, tag_ids));
    }
    TRY(commit_unit_of_work(std::move(uow)));
    return std::optional<domain::Task>(std::move(saved));
}

// Any status but active counts as finished and is restored; actual_minutes and now matter only
// when completing.
DbResult<std::optional<domain::Task>> toggle_task(const DbHandle& db, const base::Uuid& id,
                                                            std::optional<std::int32_t> actual_minutes,
                                                            domain::Timestamp now, domain::CivilDate today) {
    auto conn = TRY(db.connection());
    auto uow = TRY(begin_unit_of_work(conn.get(), db.uow));
    auto live = TRY(query_task(uow.connection(), id, uow.env()));
    if (!live) return std::optional<domain::Task>{};
    domain::Task out;
    if (live->status != domain::TaskStatus::active) {
        out = TRY(restore_finished_task(uow, id, today, computer_zone(db)));
    } else {
        CompletionInput in{now, today, computer_zone(db), actual_minutes, std::nullopt, std::nullopt};
        out = TRY(mark_task_completed(uow, id, in));
    }
    TRY(commit_unit_of_work(std::move(uow)));
    return std::optional<domain::Task>(std::move(out));
}

DbResult<domain::Task> undelete_task(const DbHandle& db, const base::Uuid& id) {
    return in_own_unit_of_work(db,
                               [&](UnitOfWork& uow) { return restore_deleted_task(uow, id); });
}

// The merge gets the steps read in the same unit that replaces them, so no other writer's change
// can fall between the read and the replacement.
DbResult<void> replace_task_steps(const DbHandle& db, const base::Uuid& task_id, const Database::StepMerge& merge) {
    return in_own_unit_of_work(db, [&](UnitOfWork& uow) -> DbResult<void> {
        auto stored = TRY(load_task_steps(uow.connection(), task_id, uow.env()));
        const auto steps = merge(stored);
        return replace_steps(uow, task_id, steps);
    });
}

DbResult<std::uint32_t> fresh_start_sweep(const DbHandle& db, domain::CivilDate today, domain::Timestamp now) {
    auto conn = TRY(db.connection());
    auto snapshot = TRY(run_fresh_start_sweep(conn.get(), db.uow, today, now));
    return static_cast<std::uint32_t>(snapshot.swept_task_ids.size());
}

DbResult<std::int64_t> latest_task_change_seq(const DbHandle& db) {
    auto conn = TRY(db.connection());
    // Picks the overload that takes a connection, so this is no recursion; a plain read, it opens
    // no unit of work here.
    return latest_task_change_seq(conn.get());
}

DbResult<domain::List> add_list(const DbHandle& db, const domain::List& list) {
    return in_own_unit_of_work(db,
                               [&](UnitOfWork& uow) { return create_list_record(uow, list); });
}

}  // namespace orvane::db
